/*
 * Plane geometry for outlines and segments, as functions that keep no state. Areas come from a
 * triangulation or from side lengths, the inside test from summed angles, and winding from a
 * signed sum over the edges.
 */
#include "game/forging/MathsExtension.h"

#include "packages/custom/Geometry.h"
#include "platform/geometry/Triangulator.h"

#include <cmath>

namespace Game {

float MathsExtension::GetPolygonArea(const std::vector<Vector2>& _Polygon)
{
    // Each triangle's area and the sum in double: Heron's formula in float, summed in float,
    // drifts by parts in ten thousand over a thousand thin triangles.
    const std::vector<int> triangles = Triangulator::TriangulateIndices(_Polygon);
    double twiceArea = 0.0;
    for (size_t i = 0; i + 2 < triangles.size(); i += 3) {
        const Vector2& a = _Polygon[static_cast<size_t>(triangles[i])];
        const Vector2& b = _Polygon[static_cast<size_t>(triangles[i + 1])];
        const Vector2& c = _Polygon[static_cast<size_t>(triangles[i + 2])];
        // The cross product is twice the triangle's area, signed by its winding; fabs drops the
        // sign. (0,0), (4,0), (0,3) adds 12, halved to 6 at the end.
        twiceArea += std::fabs((static_cast<double>(b.x) - a.x) * (static_cast<double>(c.y) - a.y) -
                               (static_cast<double>(b.y) - a.y) * (static_cast<double>(c.x) - a.x));
    }
    return static_cast<float>(twiceArea * 0.5);
}

float MathsExtension::GetTriangleArea(Vector2 _P1, Vector2 _P2, Vector2 _P3)
{
    const float a = Magnitude(_P2 - _P1);
    const float b = Magnitude(_P3 - _P2);
    const float c = Magnitude(_P1 - _P3);
    // Heron's formula: sides 3, 4 and 5 give s = 6 and g = 36, so the area is 6.
    const float s = (a + b + c) * 0.5f;
    // Rounding can take the product below zero for slivers; those count as no area.
    const float g = (s - c) * ((s - b) * (s * (s - a)));
    return g < Mathf::Epsilon ? 0.0f : std::sqrt(g);
}

bool MathsExtension::IsPointInsidePolygon(const std::vector<Vector2>& _Polygon, Vector2 _Point)
{
    const size_t count = _Polygon.size();
    float sum = 0.0f;
    for (size_t i = 0; i < count; ++i) {
        sum += SignedAngle(_Polygon[i] - _Point, _Polygon[(i + 1) % count] - _Point);
    }
    // Seen from inside, the edges turn through a full 360 degrees, from outside through 0; 180
    // lies midway. fabs accepts either winding, and an empty polygon gives false.
    return std::fabs(sum) > 180.0f;
}

bool MathsExtension::SegmentIntersects(Vector2 _P0, Vector2 _P1, Vector2 _P2, Vector2 _P3, bool _IncludeSimilarPoints)
{
    return CustomPackages::Geometry::SegmentIntersects(_P0, _P1, _P2, _P3, _IncludeSimilarPoints, c_Epsilon);
}

bool MathsExtension::SegmentIntersects(Vector2 _P1, Vector2 _P2, Vector2 _P3, Vector2 _P4, Vector2& _Intersection)
{
    const Vector2 r = _P2 - _P1;
    const float d = r.x * (_P4.y - _P3.y) - r.y * (_P4.x - _P3.x);
    // Parallel segments end here, even overlapping ones, and so does a segment of zero length.
    if (d == 0.0f) {
        return false;
    }
    // u is the position along the second segment and t along the first; both ends count.
    // (0,0)-(4,4) and (0,2)-(4,2) give 0.5 for both and meet at (2,2). _Intersection is written
    // only on success.
    const float u = (r.y * (_P3.x - _P1.x) - r.x * (_P3.y - _P1.y)) / d;
    if (u > 1.0f || u < 0.0f) {
        return false;
    }
    const float t = ((_P3.x - _P1.x) * (_P4.y - _P3.y) - (_P3.y - _P1.y) * (_P4.x - _P3.x)) / d;
    if (t < 0.0f || t > 1.0f) {
        return false;
    }
    _Intersection = _P1 + r * t;
    return true;
}

bool MathsExtension::IsPolygonClockwise(const std::vector<Vector2>& _Points)
{
    const size_t count = _Points.size();
    double sum = 0.0;
    for (size_t i = 0; i < count; ++i) {
        const Vector2& current = _Points[i];
        const Vector2& next = _Points[(i + 1) % count];
        // Each product in float, the running sum in double.
        sum += static_cast<double>((next.x - current.x) * (current.y + next.y));
    }
    // Positive means clockwise with y pointing up: (0,0), (0,1), (1,1), (1,0) sums to 2, twice its
    // area. An outline without area gives false.
    return sum > 0.0;
}

} // namespace Game
