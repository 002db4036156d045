/*
 * Lists the loadable fields of the scene's lighting settings and of its reflections, and states
 * the limits their values must keep. DeclareFields ties each text name to a member, while the
 * CheckLoaded methods only read those members and report a bad one, by the same field name,
 * through the LoadContext.
 */
#include "platform/render/RenderSettings.h"
#include "platform/assets/Fields.h"
#include "platform/assets/LoadContext.h"
#include "platform/core/ObjectFunctions.h"
#include "platform/math/Mathf.h"

#include <sstream>

namespace Engine {

FORGE_DEFINE_TYPE(Reflection)
FORGE_DEFINE_TYPE(RenderSettings)

void Reflection::DeclareFields(Fields<Reflection>& _Fields)
{
    _Fields.Add("m_Color", &Reflection::m_Color);
    _Fields.Add("m_Direction", &Reflection::m_Direction);
    _Fields.Add("m_Size", &Reflection::m_Size);
}

void Reflection::CheckLoaded(const LoadContext& _Context) const
{
    // The negated test also fails NaN, for which every comparison is false. The limit is on the
    // squared length: (0.00005, 0, 0) squares to 2.5e-9 and is refused like a zero vector.
    if (!(SqrMagnitude(m_Direction) > 1e-8f)) _Context.FailField("m_Direction", "expected a direction, not (0, 0, 0)");
    // A sine cannot exceed 1, which stands for a half-width of 90 degrees; NaN fails here too.
    if (!(m_Size > 0.0f && m_Size <= 1.0f)) {
        std::ostringstream text;
        text << m_Size << " is out of range: above 0, at most 1";
        _Context.FailField("m_Size", text.str());
    }
}

void RenderSettings::CheckLoaded(const LoadContext& _Context) const
{
    if (m_Reflections.size() > c_MaxReflections)
        _Context.FailField("m_Reflections", std::to_string(m_Reflections.size()) + " reflections: at most " + std::to_string(c_MaxReflections));
}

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
    _Fields.Add("m_Reflections", &RenderSettings::m_Reflections);
}

// Nothing is cached here, so each call searches again.
RenderSettings* RenderSettings::Find() { return FindObjectOfType<RenderSettings>(); }

} // namespace Engine
