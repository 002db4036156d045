#pragma once
// FX_Spark: a spark burst tinted per metal: the sparks take the first colour, their trails the second.

#include "game/fx/FX.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/ParticleSystemRenderer.h"

namespace Game {

class FX_Spark : public FX {
    FORGE_OBJECT_TYPE(FX_Spark, FX)
public:
    Ref<ParticleSystem> m_ParticleSystem;
    Ref<ParticleSystemRenderer> m_Renderer;

    void Awake() override;
    void Play(const std::shared_ptr<Material>& _Material, const std::vector<Color>& _Colors) override;
    void Stop() override;
};

} // namespace Game
