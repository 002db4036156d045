#pragma once
// FX_CutSpark: the sparks of the cutting tool, in the colours of their template.

#include "game/fx/FX.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/Renderer.h"

namespace Game {

class FX_CutSpark : public FX {
    FORGE_OBJECT_TYPE(FX_CutSpark, FX)
public:
    Ref<ParticleSystem> m_ParticleSystem;
    Ref<Renderer> m_Renderer;

    void Awake() override;
    void Play(const std::shared_ptr<Material>& _Material, const std::vector<Color>& _Colors) override;
    void Stop() override;
};

} // namespace Game
