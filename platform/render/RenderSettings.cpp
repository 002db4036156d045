/*
 * Registers the ambient and fog fields under their data names and finds the component in the
 * scene.
 */
#include "platform/render/RenderSettings.h"
#include "platform/assets/Fields.h"
#include "platform/core/ObjectFunctions.h"

namespace Engine {

FORGE_DEFINE_TYPE(RenderSettings)

void RenderSettings::DeclareFields(Fields<RenderSettings>& _Fields)
{
    _Fields.Add("m_AmbientSkyColor", &RenderSettings::m_AmbientSkyColor);
    _Fields.Add("m_AmbientEquatorColor", &RenderSettings::m_AmbientEquatorColor);
    _Fields.Add("m_AmbientGroundColor", &RenderSettings::m_AmbientGroundColor);
    _Fields.Add("m_AmbientIntensity", &RenderSettings::m_AmbientIntensity);
    _Fields.Add("m_Fog", &RenderSettings::m_Fog);
    _Fields.Add("m_FogColor", &RenderSettings::m_FogColor);
    _Fields.Add("m_FogStart", &RenderSettings::m_FogStart);
    _Fields.Add("m_FogEnd", &RenderSettings::m_FogEnd);
}

// Searches anew on each call and keeps no pointer, so a result cannot go stale here; callers have
// to handle nullptr.
RenderSettings* RenderSettings::Find() { return FindObjectOfType<RenderSettings>(); }

} // namespace Engine
