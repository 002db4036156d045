/*
 * Scrolls a texture by adding speed times frame time to a stored offset, then writing that offset
 * to the material.
 */
#include "game/fx/UV_Panning.h"
#include "platform/assets/Fields.h"
#include "platform/core/Time.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"

namespace Game {

FORGE_DEFINE_TYPE(UV_Panning)

void UV_Panning::DeclareFields(Fields<UV_Panning>& _Fields)
{
    _Fields.Add("m_MeshRenderer", &UV_Panning::m_MeshRenderer);
    _Fields.Add("m_PanOnX", &UV_Panning::m_PanOnX);
    _Fields.Add("m_PanOnY", &UV_Panning::m_PanOnY);
    _Fields.Add("m_PanSpeedX", &UV_Panning::m_PanSpeedX);
    _Fields.Add("m_PanSpeedY", &UV_Panning::m_PanSpeedY);
    _Fields.Add("m_PanOffset", &UV_Panning::m_PanOffset);
}

void UV_Panning::Update()
{
    // An axis that is switched off keeps its offset and later resumes from there. At speed 0.5,
    // two seconds add one whole texture unit.
    if (m_PanOnX) m_PanOffset.x += Time::DeltaTime() * m_PanSpeedX;
    if (m_PanOnY) m_PanOffset.y += Time::DeltaTime() * m_PanSpeedY;
    m_MeshRenderer->GetMaterial()->SetMainTextureOffset(m_PanOffset);
}

} // namespace Game
