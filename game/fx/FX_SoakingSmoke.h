#pragma once
// FX_SoakingSmoke: steam rising from the quench, in the first colour.

#include "game/fx/FX.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/Renderer.h"

namespace Game {

class FX_SoakingSmoke : public FX {
    FORGE_OBJECT_TYPE(FX_SoakingSmoke, FX)
public:
    Ref<ParticleSystem> m_ParticleSystem;
    Ref<Renderer> m_Renderer;

    void Awake() override;
    void Play(const std::shared_ptr<Material>& _Material, const std::vector<Color>& _Colors) override;
    void Stop() override;
};

} // namespace Game
