#pragma once
// FX_ChestOpening: the burst of light from the opened chest, in the first colour.

#include "game/fx/FX.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/Renderer.h"

namespace Game {

class FX_ChestOpening : public FX {
    FORGE_OBJECT_TYPE(FX_ChestOpening, FX)
public:
    Ref<ParticleSystem> m_ParticleSystem;
    Ref<Renderer> m_Renderer;

    void Awake() override;
    void Play(const std::shared_ptr<Material>& _Material, const std::vector<Color>& _Colors) override;
    void Stop() override;
};

} // namespace Game
