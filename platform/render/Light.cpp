/*
 * Declares the light's settings as named fields and derives its direction from the object's
 * transform.
 */
#include "platform/render/Light.h"
#include "platform/assets/Fields.h"

namespace Engine {

FORGE_DEFINE_TYPE(Light)

void Light::DeclareFields(Fields<Light>& _Fields)
{
    // The names are strings separate from the members, so renaming a member does not change them.
    _Fields.Add("m_Type", &Light::m_Type);
    _Fields.Add("m_Color", &Light::m_Color);
    _Fields.Add("m_Intensity", &Light::m_Intensity);
    _Fields.Add("m_Range", &Light::m_Range);
    _Fields.Add("m_Shadows", &Light::m_Shadows);
    _Fields.Add("m_ShadowStrength", &Light::m_ShadowStrength);
    _Fields.Add("m_ShadowBias", &Light::m_ShadowBias);
    _Fields.Add("m_ShadowNormalBias", &Light::m_ShadowNormalBias);
    _Fields.Add("m_ShadowDistance", &Light::m_ShadowDistance);
    _Fields.Add("m_ShadowResolution", &Light::m_ShadowResolution);
    _Fields.Add("m_ShadowSoftness", &Light::m_ShadowSoftness);
    _Fields.Add("m_CullingMask", &Light::m_CullingMask);
}

// Read from the transform on every call, so it follows rotation; m_Type is not consulted.
Vector3 Light::GetDirection() const { return GetTransform()->Forward(); }

} // namespace Engine
