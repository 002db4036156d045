/*
 * Gives the particles the caller's material and leaves starting them to the activation of the
 * object.
 */
#include "game/fx/FX_ArrowImpact.h"
#include "platform/assets/Fields.h"
#include "platform/render/Material.h"

namespace Game {

FORGE_DEFINE_TYPE(FX_ArrowImpact)

void FX_ArrowImpact::DeclareFields(Fields<FX_ArrowImpact>&) {}

void FX_ArrowImpact::Awake()
{
    m_ParticleSystem = GetComponentInChildren<ParticleSystem>();
    m_Renderer = GetComponentInChildren<Renderer>();
}

void FX_ArrowImpact::Play(const std::shared_ptr<Material>& _Material, const std::vector<Color>& _Colors)
{
    // Without this the old play time would stand, and FX::Update could hide the effect at once.
    FX::Play(_Material, _Colors);
    m_Renderer->SetMaterial(_Material);
}

void FX_ArrowImpact::Stop() { m_ParticleSystem->Stop(); }

} // namespace Game
