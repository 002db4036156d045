#pragma once
// RenderSettings: the scene's ambient light and fog, on any one object of the scene (the first
// active one counts). Ambient light is hemispheric: from the sky above, the ground below and the
// horizon between; shiny surfaces reflect the same three colours. Without one, a dim grey
// ambient and no fog.

#include "platform/core/Component.h"
#include "platform/math/MathTypes.h"

namespace Engine {

class RenderSettings : public Component {
    FORGE_OBJECT_TYPE(RenderSettings, Component)
public:
    Color m_AmbientSkyColor{0.22f, 0.22f, 0.24f, 1.0f};
    Color m_AmbientEquatorColor{0.16f, 0.16f, 0.17f, 1.0f};
    Color m_AmbientGroundColor{0.08f, 0.08f, 0.08f, 1.0f};
    float m_AmbientIntensity = 1.0f;
    bool m_Fog = false;
    Color m_FogColor{0.5f, 0.5f, 0.5f, 1.0f};
    // Linear fog from this distance to the camera (none) up to m_FogEnd (all fog).
    float m_FogStart = 10.0f;
    float m_FogEnd = 60.0f;

    // The scene's settings, or nullptr.
    static RenderSettings* Find();
};

} // namespace Engine
