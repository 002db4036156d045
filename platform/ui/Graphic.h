#pragma once
// Graphic: the base of everything an interface draws (Image, Text). It has a colour, takes
// part in touch hit tests when m_RaycastTarget is set, and turns itself into triangles for the
// frame's draw list.

#include "platform/core/Component.h"
#include "platform/math/MathTypes.h"
#include "platform/ui/Rect.h"

namespace Engine {

class RectTransform;
class UiDrawList;
class GlyphAtlas;

// What a graphic needs to know to draw itself.
struct UiDrawContext {
    UiDrawList& list;
    GlyphAtlas& glyphs;
    float alpha = 1.0f;       // the groups' combined opacity
    float canvasScale = 1.0f; // screen pixels per canvas unit
};

class Graphic : public Component {
    FORGE_OBJECT_TYPE(Graphic, Component)
public:
    Graphic() = default;

    // The element's rectangle, or nullptr when the object has a plain transform.
    RectTransform* GetRectTransform() const;
    // The colour it draws with: m_Color times the button tint.
    Color GetDrawColor() const { return m_Color * m_TintColor; }
    // Set by buttons for their pressed / disabled look; not a designer value.
    void SetTintColor(const Color& _Tint) { m_TintColor = _Tint; }

    // The size the content would like, in canvas units (layout containers use it).
    virtual Vector2 GetPreferredSize() const { return Vector2(0.0f); }
    virtual void BuildGeometry(UiDrawContext& _Context) const = 0;

    Color m_Color = ColorWhite;
    bool m_RaycastTarget = true;

protected:
    Color m_TintColor = ColorWhite;
};

} // namespace Engine
