/*
 * Awake looks the renderer up once, and Play then swaps in the given material; the colour list
 * goes no further than the base call.
 */
#include "game/fx/FX_PouringSplash.h"
#include "platform/assets/Fields.h"
#include "platform/render/Material.h"

namespace Game {

FORGE_DEFINE_TYPE(FX_PouringSplash)

void FX_PouringSplash::DeclareFields(Fields<FX_PouringSplash>&) {}

void FX_PouringSplash::Awake() { m_Renderer = GetComponentInChildren<Renderer>(); }

void FX_PouringSplash::Play(const std::shared_ptr<Material>& _Material, const std::vector<Color>& _Colors)
{
    FX::Play(_Material, _Colors);
    m_Renderer->SetMaterial(_Material);
}

} // namespace Game
