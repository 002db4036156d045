/*
 * Exposes the material and pass as data fields and hands each picture to Graphics::Blit with them,
 * so the effect keeps no state of its own between calls.
 */
#include "platform/render/MaterialImageEffect.h"
#include "platform/assets/Fields.h"
#include "platform/render/Graphics.h"

namespace Engine {

FORGE_DEFINE_TYPE(MaterialImageEffect)

void MaterialImageEffect::DeclareFields(Fields<MaterialImageEffect>& _Fields)
{
    _Fields.Add("m_Material", &MaterialImageEffect::m_Material);
    _Fields.Add("m_Pass", &MaterialImageEffect::m_Pass);
}

void MaterialImageEffect::OnRenderImage(RenderTexture* _Source, RenderTexture* _Destination)
{
    Graphics::Blit(_Source, _Destination, m_Material.get(), m_Pass);
}

} // namespace Engine
