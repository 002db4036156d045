#pragma once
// Rotate: spins its object about a local axis.

#include "game/core/EngineNames.h"
#include "platform/core/Component.h"
#include "platform/core/TypeInfo.h"
#include "platform/math/MathTypes.h"

namespace Game {

class Rotate : public Component {
    FORGE_OBJECT_TYPE(Rotate, Component)
public:
    Vector3 m_Axis{0.0f};
    float m_Speed = 0.0f; // degrees per second

    void Update() override;
};

} // namespace Game
