#pragma once
// FX_ArrowImpact: splinters where an arrow strikes the shield, drawn in the shield's metal. The effect
// starts as its object is switched on.

#include "game/fx/FX.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/Renderer.h"

namespace Game {

class FX_ArrowImpact : public FX {
    FORGE_OBJECT_TYPE(FX_ArrowImpact, FX)
public:
    Ref<ParticleSystem> m_ParticleSystem;
    Ref<Renderer> m_Renderer;

    void Awake() override;
    void Play(const std::shared_ptr<Material>& _Material, const std::vector<Color>& _Colors) override;
    void Stop() override;
};

} // namespace Game
