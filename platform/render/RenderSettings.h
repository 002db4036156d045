#pragma once
// RenderSettings: the scene's ambient light and fog, on any one object of the scene (the first
// active one counts). Ambient light is hemispheric: from the sky above, the ground below and the
// horizon between; shiny surfaces reflect the same three colours. Without one, a dim grey
// ambient and no fog.

#include "platform/core/Component.h"
#include "platform/math/MathTypes.h"

#include <vector>

namespace Engine {

// A bright part of the surroundings that shiny surfaces mirror (a window, the lamp-lit ceiling,
// the forge's mouth): a soft patch of m_Color around m_Direction (towards it, world space),
// m_Size the sine of its half-width. As the eye moves, its reflection slides over the surface.
struct Reflection {
    FORGE_RECORD_TYPE(Reflection)
public:
    Color m_Color{0.0f, 0.0f, 0.0f, 1.0f};
    Vector3 m_Direction{0.0f, 1.0f, 0.0f};
    float m_Size = 0.3f;

    void CheckLoaded(const LoadContext& _Context) const;
};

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
    // What shiny surfaces mirror besides the three ambient colours (at most c_MaxReflections).
    std::vector<Reflection> m_Reflections;
    static constexpr size_t c_MaxReflections = 3;

    void CheckLoaded(const LoadContext& _Context) const override;

    // The scene's settings, or nullptr.
    static RenderSettings* Find();
};

} // namespace Engine
