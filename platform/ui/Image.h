#pragma once
// Image: a picture (Sprite) or, without one, a plain rectangle of m_Color, tinted by m_Color.
//   SIMPLE   the picture stretched over the rectangle (kept in shape with m_PreserveAspect)
//   SLICED   nine-slice: the picture's border stays at its natural size, the middle stretches
//   FILLED   only m_FillAmount (0..1) of the picture shows, cut horizontally (origin 0 left,
//            1 right), vertically (0 bottom, 1 top) or radially around the centre (origin
//            0 bottom, 1 right, 2 top, 3 left; m_FillClockwise as seen on screen); a picture
//            with a nine-slice border fills horizontally or vertically as a sliced image cut
//            at the fill's edge, so a rounded bar keeps its rounded start

#include "platform/ui/Graphic.h"

#include <memory>

namespace Engine {

class Sprite;

enum class ImageType { SIMPLE, SLICED, FILLED };
FORGE_ENUM_NAMES(ImageType, SIMPLE, SLICED, FILLED)
enum class FillMethod { HORIZONTAL, VERTICAL, RADIAL_360 };
FORGE_ENUM_NAMES(FillMethod, HORIZONTAL, VERTICAL, RADIAL_360)

class Image : public Graphic {
    FORGE_OBJECT_TYPE(Image, Graphic)
public:
    Image() = default;

    Vector2 GetPreferredSize() const override;
    void BuildGeometry(UiDrawContext& _Context) const override;
    // The part of the local rectangle the picture covers (after m_PreserveAspect).
    Rect GetDrawRect() const;

    std::shared_ptr<const Sprite> m_Sprite;
    ImageType m_Type = ImageType::SIMPLE;
    bool m_PreserveAspect = false;
    FillMethod m_FillMethod = FillMethod::HORIZONTAL;
    float m_FillAmount = 1.0f;
    int m_FillOrigin = 0;
    bool m_FillClockwise = true;

private:
    void BuildSliced(UiDrawContext& _Context, const Rect& _Rect, const Color& _Color, const Rect& _Clip) const;
    void BuildFilled(UiDrawContext& _Context, const Rect& _Rect, const Color& _Color) const;
};

} // namespace Engine
