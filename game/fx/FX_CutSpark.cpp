/*
 * Starts its particles explicitly in Play; material and colours go only to the base.
 */
#include "game/fx/FX_CutSpark.h"
#include "platform/assets/Fields.h"
#include "platform/render/Material.h"

namespace Game {

FORGE_DEFINE_TYPE(FX_CutSpark)

void FX_CutSpark::DeclareFields(Fields<FX_CutSpark>&) {}

void FX_CutSpark::Awake()
{
    m_ParticleSystem = GetComponentInChildren<ParticleSystem>();
    m_Renderer = GetComponentInChildren<Renderer>();
}

void FX_CutSpark::Play(const std::shared_ptr<Material>& _Material, const std::vector<Color>& _Colors)
{
    // Renews the play time, so FX::Update counts m_Delay from this play and not an earlier one.
    FX::Play(_Material, _Colors);
    m_ParticleSystem->Play();
}

void FX_CutSpark::Stop() { m_ParticleSystem->Stop(); }

} // namespace Game
