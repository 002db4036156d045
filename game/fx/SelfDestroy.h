#pragma once
// SelfDestroy: removes its whole object once it has lived longer than m_Delay.

#include "game/core/EngineNames.h"
#include "platform/core/Component.h"
#include "platform/core/TypeInfo.h"

namespace Game {

class SelfDestroy : public Component {
    FORGE_OBJECT_TYPE(SelfDestroy, Component)
public:
    float m_Delay = 1.0f; // seconds
    float m_Time = 0.0f;  // engine time at creation

    void Awake() override;
    void Update() override;
};

} // namespace Game
