/*
 * Estimates how many pixels a set of triangles covers on a target. Both ScreenArea overloads walk
 * the indices in threes and bring the corners into clip space; TriangleArea then clips the
 * triangle and measures its signed area, and Kept uses the sign to drop culled faces. Nothing is
 * stored between calls, so the result depends on the arguments alone.
 */
#include "platform/render/ScreenArea.h"

#include <cmath>

namespace Engine {

namespace {

// A convex polygon of at most 3 + 5 points once clipped by the near plane and four edges.
struct Polygon {
    // Each clip of a convex polygon adds at most one point, so five clips turn 3 points into at
    // most 8, leaving one slot spare. ClipBy does not check the bound, so more clip planes need a
    // larger array.
    Vector4 points[9];
    int count = 0;
};

// Keeps the side where _Distance(point) >= 0.
template <typename Distance>
void ClipBy(Polygon& _Polygon, Distance _Distance)
{
    Polygon kept;
    for (int i = 0; i < _Polygon.count; ++i) {
        const Vector4& a = _Polygon.points[i];
        const Vector4& b = _Polygon.points[(i + 1) % _Polygon.count];
        // Distances are taken in clip space, before the division by w, where they change linearly
        // along an edge.
        const float da = _Distance(a), db = _Distance(b);
        if (da >= 0.0f) kept.points[kept.count++] = a;
        // Adds the point where the edge crosses the plane. With da = 3 and db = -1 it lies 3 / 4
        // of the way from a to b. The signs differ here, so the divisor cannot be 0.
        if ((da >= 0.0f) != (db >= 0.0f)) kept.points[kept.count++] = a + (b - a) * (da / (da - db));
    }
    _Polygon = kept;
}

// Signed area in pixels (positive when the corners turn anticlockwise on screen, y up).
double TriangleArea(const ScreenAreaView& _View, const Vector4& _A, const Vector4& _B, const Vector4& _C)
{
    Polygon polygon;
    polygon.points[0] = _A;
    polygon.points[1] = _B;
    polygon.points[2] = _C;
    polygon.count = 3;
    // The near plane in clip space (z > -w), then the four edges (|x|, |y| <= w).
    ClipBy(polygon, [](const Vector4& _P) { return _P.z + _P.w; });
    ClipBy(polygon, [](const Vector4& _P) { return _P.w - _P.x; });
    ClipBy(polygon, [](const Vector4& _P) { return _P.w + _P.x; });
    ClipBy(polygon, [](const Vector4& _P) { return _P.w - _P.y; });
    ClipBy(polygon, [](const Vector4& _P) { return _P.w + _P.y; });
    if (polygon.count < 3) return 0.0;
    double area = 0.0;
    // Pixel positions are measured from the target's centre, as shifting a polygon does not change
    // its area.
    const double halfWidth = 0.5 * _View.width, halfHeight = 0.5 * _View.height;
    for (int i = 0; i < polygon.count; ++i) {
        const Vector4& a = polygon.points[i];
        const Vector4& b = polygon.points[(i + 1) % polygon.count];
        // The edge clips leave w at 0 or above, apart from rounding; this keeps a w of 0 out of
        // the divisions.
        if (a.w <= 0.0f || b.w <= 0.0f) continue;
        const double ax = a.x / a.w * halfWidth, ay = a.y / a.w * halfHeight;
        const double bx = b.x / b.w * halfWidth, by = b.y / b.w * halfHeight;
        // Shoelace sum. On a 100 x 50 target, corners (-1, -1), (1, -1), (-1, 1) with w = 1 add
        // 2500 + 0 + 2500, and half of that is 2500 pixels, half the target.
        area += ax * by - bx * ay;
    }
    return 0.5 * area;
}

double Kept(const ScreenAreaView& _View, double _SignedArea)
{
    // Clockwise on screen (negative area) is the front, unless mirrored.
    const bool front = _View.mirrored ? _SignedArea > 0.0 : _SignedArea < 0.0;
    // An unmirrored area of -2500 is a front face: BACK counts 2500, FRONT counts 0 and OFF counts
    // 2500.
    switch (_View.cull) {
    case CullMode::BACK: return front ? std::abs(_SignedArea) : 0.0;
    case CullMode::FRONT: return front ? 0.0 : std::abs(_SignedArea);
    case CullMode::OFF: break;
    }
    return std::abs(_SignedArea);
}

} // namespace

double ScreenArea(const ScreenAreaView& _View, const std::vector<Vector3>& _Positions, const std::vector<int>& _Indices)
{
    double total = 0.0;
    const int count = static_cast<int>(_Positions.size());
    // Written as i + 2 < size because size - 2 would wrap round for an empty list; one or two
    // leftover indices are ignored.
    for (size_t i = 0; i + 2 < _Indices.size(); i += 3) {
        const int a = _Indices[i], b = _Indices[i + 1], c = _Indices[i + 2];
        if (a < 0 || b < 0 || c < 0 || a >= count || b >= count || c >= count) continue;
        total += Kept(_View, TriangleArea(_View, _View.objectToClip * Vector4(_Positions[static_cast<size_t>(a)], 1.0f),
                                          _View.objectToClip * Vector4(_Positions[static_cast<size_t>(b)], 1.0f),
                                          _View.objectToClip * Vector4(_Positions[static_cast<size_t>(c)], 1.0f)));
    }
    return total;
}

double ScreenArea(const ScreenAreaView& _View, const DynamicMesh& _Geometry)
{
    double total = 0.0;
    const size_t count = _Geometry.vertices.size();
    for (size_t i = 0; i + 2 < _Geometry.indices.size(); i += 3) {
        const uint32_t a = _Geometry.indices[i], b = _Geometry.indices[i + 1], c = _Geometry.indices[i + 2];
        // These indices are unsigned, so the upper bound is the only check needed.
        if (a >= count || b >= count || c >= count) continue;
        total += Kept(_View, TriangleArea(_View, _View.objectToClip * Vector4(_Geometry.vertices[a].position, 1.0f),
                                          _View.objectToClip * Vector4(_Geometry.vertices[b].position, 1.0f),
                                          _View.objectToClip * Vector4(_Geometry.vertices[c].position, 1.0f)));
    }
    return total;
}

} // namespace Engine
