/*
 * Play passes its arguments on to the base, then puts the caller's material on the renderer found
 * by Awake, so Awake has to run first.
 */
#include "game/fx/FX_ForgeChip.h"
#include "platform/assets/Fields.h"
#include "platform/render/Material.h"

namespace Game {

FORGE_DEFINE_TYPE(FX_ForgeChip)

void FX_ForgeChip::DeclareFields(Fields<FX_ForgeChip>&) {}

void FX_ForgeChip::Awake() { m_Renderer = GetComponentInChildren<Renderer>(); }

void FX_ForgeChip::Play(const std::shared_ptr<Material>& _Material, const std::vector<Color>& _Colors)
{
    FX::Play(_Material, _Colors);
    m_Renderer->SetMaterial(_Material);
}

} // namespace Game
