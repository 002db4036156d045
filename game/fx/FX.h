#pragma once
// FX: the base of every pooled effect. An instance is inactive until played, active for
// m_Delay seconds after its last play, then stopped and inactive again.
//
// The kinds find their particle effect and its renderer on their object or below it: the pool
// places an instance with the caller's rotation, and a child lets a template turn its effect
// (a splash that sprays upwards under an unturned instance).

#include "game/core/EngineNames.h"
#include "platform/core/Component.h"
#include "platform/core/TypeInfo.h"
#include "platform/math/MathTypes.h"

#include <memory>
#include <vector>

namespace Engine {
class Material;
}

namespace Engine {
class Material;
} // namespace Engine

namespace Game {

class FX : public Component {
    FORGE_OBJECT_TYPE(FX, Component)
public:
    float m_Delay = 0.0f;    // lifetime of one play, seconds
    float m_PlayTime = 0.0f; // engine time of the current play

    // Every kind records the play time first.
    virtual void Play(const std::shared_ptr<Material>& _Material, const std::vector<Color>& _Colors);
    virtual void Stop() {}
    void Update() override;
};

} // namespace Game
