#pragma once
// Polygons for the clipping and triangulation tests.

#include "platform/math/MathTypes.h"

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

namespace PolygonFixtures {

using Engine::Vector2;
using Polygon = std::vector<Vector2>;

// Shoelace area in double: positive for counter-clockwise outlines (x right, y up).
inline double SignedArea(const Polygon& _Polygon)
{
    double twice = 0.0;
    for (size_t i = 0; i < _Polygon.size(); ++i) {
        const Vector2& a = _Polygon[i];
        const Vector2& b = _Polygon[(i + 1) % _Polygon.size()];
        twice += static_cast<double>(a.x) * b.y - static_cast<double>(b.x) * a.y;
    }
    return twice * 0.5;
}

// Axis-aligned, counter-clockwise from the lower left corner.
inline Polygon Square(Vector2 _Min, Vector2 _Max) { return {_Min, {_Max.x, _Min.y}, _Max, {_Min.x, _Max.y}}; }

inline Polygon Reversed(Polygon _Polygon)
{
    std::reverse(_Polygon.begin(), _Polygon.end());
    return _Polygon;
}

// A simple polygon, clockwise, with _Count (at least 5) points round _Centre at random radii:
// point k sits at a random angle within its own share of the turn, so consecutive angles stay
// less than half a turn apart and _Centre sees the whole outline.
inline Polygon RandomStar(std::mt19937& _Random, Vector2 _Centre, int _Count, float _MinRadius, float _MaxRadius)
{
    std::uniform_real_distribution<float> jitter(0.0f, 0.9f);
    std::uniform_real_distribution<float> radius(_MinRadius, _MaxRadius);
    Polygon star;
    for (int k = 0; k < _Count; ++k) {
        const float angle = -6.2831853f * (static_cast<float>(k) + jitter(_Random)) / static_cast<float>(_Count);
        const float r = radius(_Random);
        star.emplace_back(_Centre.x + r * std::cos(angle), _Centre.y + r * std::sin(angle));
    }
    return star;
}

} // namespace PolygonFixtures
