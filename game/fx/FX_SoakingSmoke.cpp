/*
 * Awake caches the particle system and the renderer; Play tints that renderer's material and then
 * starts the particles, which Stop halts.
 */
#include "game/fx/FX_SoakingSmoke.h"
#include "platform/assets/Fields.h"
#include "platform/render/Material.h"

namespace Game {

FORGE_DEFINE_TYPE(FX_SoakingSmoke)

void FX_SoakingSmoke::DeclareFields(Fields<FX_SoakingSmoke>&) {}

void FX_SoakingSmoke::Awake()
{
    m_ParticleSystem = GetComponentInChildren<ParticleSystem>();
    m_Renderer = GetComponentInChildren<Renderer>();
}

void FX_SoakingSmoke::Play(const std::shared_ptr<Material>& _Material, const std::vector<Color>& _Colors)
{
    FX::Play(_Material, _Colors);
    // Needs at least one colour: at(0) throws on an empty list, before the particles start.
    m_Renderer->GetMaterial()->SetColor("_Color", _Colors.at(0));
    m_ParticleSystem->Play();
}

void FX_SoakingSmoke::Stop() { m_ParticleSystem->Stop(); }

} // namespace Game
