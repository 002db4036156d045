/*
 * Plays particle effects in the ways their kinds ask for. A kind adds only its type and
 * constructor arguments; the shared Awake finds the particle system and renderer, and Play and
 * Stop act on them by the three values set at construction. Awake has to run before either, as
 * they use what it finds.
 */
#include "game/fx/ParticleFX.h"
#include "platform/assets/Fields.h"
#include "platform/render/Material.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/ParticleSystemRenderer.h"

namespace Game {

FORGE_DEFINE_TYPE(ParticleFX)
FORGE_DEFINE_TYPE(FX_Spark)
FORGE_DEFINE_TYPE(FX_CutSpark)
FORGE_DEFINE_TYPE(FX_ForgeChip)
FORGE_DEFINE_TYPE(FX_PouringSplash)
FORGE_DEFINE_TYPE(FX_ArrowImpact)
FORGE_DEFINE_TYPE(FX_ChestOpening)
FORGE_DEFINE_TYPE(FX_SoakingSmoke)

void ParticleFX::DeclareFields(Fields<ParticleFX>&) {}
void FX_Spark::DeclareFields(Fields<FX_Spark>&) {}
void FX_CutSpark::DeclareFields(Fields<FX_CutSpark>&) {}
void FX_ForgeChip::DeclareFields(Fields<FX_ForgeChip>&) {}
void FX_PouringSplash::DeclareFields(Fields<FX_PouringSplash>&) {}
void FX_ArrowImpact::DeclareFields(Fields<FX_ArrowImpact>&) {}
void FX_ChestOpening::DeclareFields(Fields<FX_ChestOpening>&) {}
void FX_SoakingSmoke::DeclareFields(Fields<FX_SoakingSmoke>&) {}

void ParticleFX::Awake()
{
    m_ParticleSystem = GetComponentInChildren<ParticleSystem>();
    m_Renderer = GetComponentInChildren<ParticleSystemRenderer>();
}

void ParticleFX::Play(const std::shared_ptr<Material>& _Material, const std::vector<Color>& _Colors)
{
    FX::Play(_Material, _Colors);
    switch (m_Look) {
    case Look::AS_MADE: break;
    case Look::CALLER_MATERIAL: m_Renderer->SetMaterial(_Material); break;
    // The tint goes to the renderer's own material. The call at() throws when the colour is
    // absent, so this look needs at least one colour and SPARK_COLORS at least two.
    case Look::FIRST_COLOR: m_Renderer->GetMaterial()->SetColor("_Color", _Colors.at(0)); break;
    case Look::SPARK_COLORS:
        m_Renderer->GetMaterial()->SetColor("_Color", _Colors.at(0));
        m_Renderer->GetTrailMaterial()->SetColor("_TintColor", _Colors.at(1));
        break;
    }
    if (m_Plays) m_ParticleSystem->Play();
}

void ParticleFX::Stop()
{
    // Kinds built with m_Stops false ignore a Stop; FX::Update deactivates their object right
    // after it.
    if (m_Stops) m_ParticleSystem->Stop();
}

} // namespace Game
