/*
 * Awake caches the particle system and its renderer, and Play colours sparks and trails before it
 * starts the burst, which Stop halts.
 */
#include "game/fx/FX_Spark.h"
#include "platform/assets/Fields.h"
#include "platform/render/Material.h"

namespace Game {

FORGE_DEFINE_TYPE(FX_Spark)

void FX_Spark::DeclareFields(Fields<FX_Spark>&) {}

void FX_Spark::Awake()
{
    m_ParticleSystem = GetComponentInChildren<ParticleSystem>();
    m_Renderer = GetComponentInChildren<ParticleSystemRenderer>();
}

void FX_Spark::Play(const std::shared_ptr<Material>& _Material, const std::vector<Color>& _Colors)
{
    FX::Play(_Material, _Colors);
    m_Renderer->GetMaterial()->SetColor("_Color", _Colors.at(0));
    // Needs a second colour. With a list of one, at(1) throws after the sparks are tinted and
    // before the burst starts.
    m_Renderer->GetTrailMaterial()->SetColor("_TintColor", _Colors.at(1));
    m_ParticleSystem->Play();
}

void FX_Spark::Stop() { m_ParticleSystem->Stop(); }

} // namespace Game
