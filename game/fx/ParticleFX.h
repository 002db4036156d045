#pragma once
// ParticleFX: the base of the pooled effects that are one particle effect and its renderer, on
// the instance's object or below it. A kind says in its constructor what a play does besides
// recording the play time: how the particles look (as the template made them, drawn in the
// caller's material, tinted with the first colour, or sparks tinted with the first colour and
// their trails with the second), whether it starts the particle effect (otherwise the effect
// starts as its object is switched on), and whether Stop stops it.

#include "game/core/EngineNames.h"
#include "game/fx/FX.h"
#include "platform/core/Object.h"
#include "platform/core/TypeInfo.h"
#include "platform/math/MathTypes.h"

#include <memory>
#include <vector>

namespace Engine {
class Material;
class ParticleSystem;
class ParticleSystemRenderer;
} // namespace Engine

namespace Game {

class ParticleFX : public FX {
    FORGE_OBJECT_TYPE(ParticleFX, FX)
public:
    enum class Look { AS_MADE, CALLER_MATERIAL, FIRST_COLOR, SPARK_COLORS };

    Ref<ParticleSystem> m_ParticleSystem;
    Ref<ParticleSystemRenderer> m_Renderer;

    void Awake() override;
    void Play(const std::shared_ptr<Material>& _Material, const std::vector<Color>& _Colors) override;
    void Stop() override;

protected:
    ParticleFX(Look _Look, bool _Plays, bool _Stops) : m_Look(_Look), m_Plays(_Plays), m_Stops(_Stops) {}

private:
    Look m_Look;
    bool m_Plays;
    bool m_Stops;
};

// Sparks of the forging, cutting and bordering tools, in the colours of the metal.
class FX_Spark : public ParticleFX {
    FORGE_OBJECT_TYPE(FX_Spark, ParticleFX)
public:
    FX_Spark() : ParticleFX(Look::SPARK_COLORS, true, true) {}
};

// Sparks in the colours of their template.
class FX_CutSpark : public ParticleFX {
    FORGE_OBJECT_TYPE(FX_CutSpark, ParticleFX)
public:
    FX_CutSpark() : ParticleFX(Look::AS_MADE, true, true) {}
};

// Chips knocked off the plate, in the plate's metal.
class FX_ForgeChip : public ParticleFX {
    FORGE_OBJECT_TYPE(FX_ForgeChip, ParticleFX)
public:
    FX_ForgeChip() : ParticleFX(Look::CALLER_MATERIAL, false, false) {}
};

// Droplets thrown up where the stream lands, in the poured metal.
class FX_PouringSplash : public ParticleFX {
    FORGE_OBJECT_TYPE(FX_PouringSplash, ParticleFX)
public:
    FX_PouringSplash() : ParticleFX(Look::CALLER_MATERIAL, false, false) {}
};

// Splinters where an arrow strikes the shield, in the shield's metal.
class FX_ArrowImpact : public ParticleFX {
    FORGE_OBJECT_TYPE(FX_ArrowImpact, ParticleFX)
public:
    FX_ArrowImpact() : ParticleFX(Look::CALLER_MATERIAL, false, true) {}
};

// The burst of light from the opened chest, in the first colour.
class FX_ChestOpening : public ParticleFX {
    FORGE_OBJECT_TYPE(FX_ChestOpening, ParticleFX)
public:
    FX_ChestOpening() : ParticleFX(Look::FIRST_COLOR, true, true) {}
};

// Steam rising from the quench, in the first colour.
class FX_SoakingSmoke : public ParticleFX {
    FORGE_OBJECT_TYPE(FX_SoakingSmoke, ParticleFX)
public:
    FX_SoakingSmoke() : ParticleFX(Look::FIRST_COLOR, true, true) {}
};

} // namespace Game
