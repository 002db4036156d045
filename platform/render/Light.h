#pragma once
// Light: a directional light (the sun, a forge's fire seen from afar: along the object's
// forward axis, optionally with soft shadows) or a point light (glow of hot metal: falls off to
// nothing at m_Range, no shadows). The first enabled directional light with shadows casts them;
// up to four point lights, nearest the camera first, light each object.

#include "platform/core/Component.h"
#include "platform/core/Layers.h"
#include "platform/math/MathTypes.h"

namespace Engine {

enum class LightType { DIRECTIONAL, POINT };
FORGE_ENUM_NAMES(LightType, DIRECTIONAL, POINT)
enum class LightShadows { NONE, HARD, SOFT };
FORGE_ENUM_NAMES(LightShadows, NONE, HARD, SOFT)

class Light : public Component {
    FORGE_OBJECT_TYPE(Light, Component)
public:
    LightType m_Type = LightType::DIRECTIONAL;
    Color m_Color = ColorWhite;
    float m_Intensity = 1.0f;
    float m_Range = 10.0f;
    LightShadows m_Shadows = LightShadows::NONE;
    float m_ShadowStrength = 1.0f;
    // Depth bias in shadow-map texels and push along the normal in texels, against acne.
    float m_ShadowBias = 1.0f;
    float m_ShadowNormalBias = 1.5f;
    // Shadows cover the view up to this far from the camera.
    float m_ShadowDistance = 30.0f;
    int m_ShadowResolution = 2048;
    // Radius of the soft shadows' blur, in shadow-map texels.
    float m_ShadowSoftness = 2.5f;
    LayerMaskValue m_CullingMask{LayerMask::c_Everything};

    // The direction light travels (the object's forward axis).
    Vector3 GetDirection() const;
};

} // namespace Engine
