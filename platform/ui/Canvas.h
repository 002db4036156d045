#pragma once
// Canvas: the root of an interface, drawn over every camera (after the image effects), in
// canvas units scaled to the screen.
//
// Scaling: the canvas is laid out for m_ReferenceResolution (1080x1920, a 9:16 portrait phone)
// and scaled by one factor on both axes, so pictures and texts keep their shape. With the
// default EXPAND rule the factor is min(width / 1080, height / 1920): the whole reference area
// is always on screen and the canvas grows along the screen's longer side. A 9:21 phone
// (1080x2520) gets a 1080x2520 canvas (more room between the top and the bottom rows, anchored
// elements stay at their edges), a landscape 1920x1080 window a 3413x1920 one (the portrait
// layout centred, with room at the sides). MATCH_WIDTH_OR_HEIGHT blends the two axes'
// factors in log space by m_MatchWidthOrHeight (0 = width, 1 = height); SHRINK uses the max.
//
// Only a canvas without a canvas above it (a root canvas) scales and sorts; the layout pass
// places its object at the screen's centre with the factor as its scale, so the world
// positions of its elements are screen pixels. Root canvases draw in m_SortingOrder (then in
// creation order); a higher order draws on top and is hit first.

#include "platform/core/Component.h"
#include "platform/math/MathTypes.h"

namespace Engine {

enum class ScreenMatchMode { MATCH_WIDTH_OR_HEIGHT, EXPAND, SHRINK };
FORGE_ENUM_NAMES(ScreenMatchMode, MATCH_WIDTH_OR_HEIGHT, EXPAND, SHRINK)

class Canvas : public Component {
    FORGE_OBJECT_TYPE(Canvas, Component)
public:
    Canvas() = default;

    // Canvas units to screen pixels for a screen of this size.
    float ComputeScaleFactor(int _ScreenWidth, int _ScreenHeight) const;
    // The factor of the last layout pass.
    float GetScaleFactor() const { return m_ScaleFactor; }
    // The root canvas above (or at) an object, or nullptr.
    static Canvas* FindRootCanvas(const GameObject& _Object);
    bool IsRootCanvas() const;

    // Sizes and places the canvas for the screen (the layout pass).
    void FitToScreen(int _ScreenWidth, int _ScreenHeight);

    // Active canvases are known to the runtime's UiSystem.
    void OnEnable() override;
    void OnDisable() override;

    int m_SortingOrder = 0;
    Vector2 m_ReferenceResolution{1080.0f, 1920.0f};
    ScreenMatchMode m_ScreenMatchMode = ScreenMatchMode::EXPAND;
    float m_MatchWidthOrHeight = 0.0f;

private:
    float m_ScaleFactor = 1.0f;
};

} // namespace Engine
