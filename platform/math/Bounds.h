/*
 * Stores a box as centre and half-size and converts to corners for growing and testing it, so both
 * Encapsulate overloads go through FromMinMax.
 */
#pragma once
// An axis-aligned box: centre and half-size.

#include "platform/math/MathTypes.h"

#include <algorithm>

namespace Engine {

// A default box is a single point at the origin, so growing it keeps the origin inside; start from
// the first point instead when that is unwanted.
struct Bounds {
    Vector3 center{0.0f};
    Vector3 extents{0.0f};

    // Corners (0, 0, 0) and (4, 2, 2) give centre (2, 1, 1) and extents (2, 1, 1).
    static Bounds FromMinMax(const Vector3& _Min, const Vector3& _Max) { return {(_Min + _Max) * 0.5f, (_Max - _Min) * 0.5f}; }
    Vector3 Min() const { return center - extents; }
    Vector3 Max() const { return center + extents; }
    Vector3 Size() const { return extents * 2.0f; }
    void Encapsulate(const Vector3& _Point)
    {
        *this = FromMinMax(glm::min(Min(), _Point), glm::max(Max(), _Point));
    }
    void Encapsulate(const Bounds& _Other)
    {
        *this = FromMinMax(glm::min(Min(), _Other.Min()), glm::max(Max(), _Other.Max()));
    }
    bool Contains(const Vector3& _Point) const
    {
        const Vector3 low = Min(), high = Max();
        return _Point.x >= low.x && _Point.x <= high.x && _Point.y >= low.y && _Point.y <= high.y && _Point.z >= low.z && _Point.z <= high.z;
    }
    // Boxes overlap when their ranges overlap on all three axes; touching faces count.
    bool Intersects(const Bounds& _Other) const
    {
        const Vector3 a0 = Min(), a1 = Max(), b0 = _Other.Min(), b1 = _Other.Max();
        return a0.x <= b1.x && a1.x >= b0.x && a0.y <= b1.y && a1.y >= b0.y && a0.z <= b1.z && a1.z >= b0.z;
    }
};

} // namespace Engine
