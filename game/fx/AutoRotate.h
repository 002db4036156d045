#pragma once
// AutoRotate: spins its object about its own x and y axes at the same speed.

#include "game/core/EngineNames.h"
#include "platform/core/Component.h"
#include "platform/core/TypeInfo.h"

namespace Game {

class AutoRotate : public Component {
    FORGE_OBJECT_TYPE(AutoRotate, Component)
public:
    float m_Speed = 30.0f; // degrees per second

    void Update() override;
};

} // namespace Game
