#pragma once
// An axis-aligned rectangle: the lower-left corner and the size. Interface rectangles use it in
// their local space (relative to the pivot) and the screen uses it in pixels (origin bottom-left).

#include "platform/core/TypeInfo.h"
#include "platform/math/MathTypes.h"

namespace Engine {

struct Rect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;

    Vector2 Min() const { return {x, y}; }
    Vector2 Max() const { return {x + width, y + height}; }
    Vector2 Size() const { return {width, height}; }
    Vector2 Center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    // Edges count as inside, so that touching rectangles share their border.
    bool Contains(const Vector2& _Point) const
    {
        return _Point.x >= x && _Point.x <= x + width && _Point.y >= y && _Point.y <= y + height;
    }
    static Rect FromMinMax(const Vector2& _Min, const Vector2& _Max) { return {_Min.x, _Min.y, _Max.x - _Min.x, _Max.y - _Min.y}; }
};

// Where content sits inside a rectangle (texts, layout children).
enum class TextAnchor { UPPER_LEFT, UPPER_CENTER, UPPER_RIGHT, MIDDLE_LEFT, MIDDLE_CENTER, MIDDLE_RIGHT, LOWER_LEFT, LOWER_CENTER, LOWER_RIGHT };
FORGE_ENUM_NAMES(TextAnchor, UPPER_LEFT, UPPER_CENTER, UPPER_RIGHT, MIDDLE_LEFT, MIDDLE_CENTER, MIDDLE_RIGHT, LOWER_LEFT, LOWER_CENTER, LOWER_RIGHT)

// 0 left, 0.5 centre, 1 right; 0 bottom, 0.5 middle, 1 top.
inline Vector2 AnchorFraction(TextAnchor _Anchor)
{
    const int index = static_cast<int>(_Anchor);
    return {static_cast<float>(index % 3) * 0.5f, 1.0f - static_cast<float>(index / 3) * 0.5f};
}

} // namespace Engine
