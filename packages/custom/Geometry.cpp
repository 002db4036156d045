/*
 * Decides with cross products whether two segments cross, and by counting the edges passed by a
 * ray towards +x whether a point lies inside a polygon.
 */
#include "packages/custom/Geometry.h"

#include <algorithm>

namespace CustomPackages {

namespace {

float Cross(Vector2 _A, Vector2 _B) { return _A.x * _B.y - _A.y * _B.x; }

} // namespace

bool Geometry::SegmentIntersects(Vector2 _P0, Vector2 _P1, Vector2 _P2, Vector2 _P3, bool _IncludeSimilarPoints,
                                 float _Epsilon)
{
    const Vector2 r = _P1 - _P0;
    const Vector2 s = _P3 - _P2;
    // Both quotients solve _P0 + t * r = _P2 + u * s. For (0,0)-(2,2) against (0,2)-(2,0), d is -8
    // and both numerators are -4, so t = u = 0.5.
    const Vector2 w = _P0 - _P2;
    // No guard for d == 0 on purpose: the quotients become infinite or NaN and fail every bound.
    const float d = Cross(r, s);
    const float u = Cross(r, w) / d;
    const float t = Cross(s, w) / d;
    const float high = 1.0f - _Epsilon;
    if (u >= _Epsilon && u <= high && t >= _Epsilon && t <= high) {
        return true;
    }
    return _IncludeSimilarPoints && u >= 0.0f && u <= 1.0f && t >= 0.0f && t <= 1.0f;
}

bool Geometry::IsPointInPolygon(Vector2 _P, const std::vector<Vector2>& _Polygon)
{
    if (_Polygon.empty()) {
        return false;
    }
    Vector2 min = _Polygon[0];
    Vector2 max = _Polygon[0];
    for (const Vector2& point : _Polygon) {
        min = glm::min(min, point);
        max = glm::max(max, point);
    }
    if (_P.x < min.x || _P.x > max.x || _P.y < min.y || _P.y > max.y) {
        return false;
    }
    bool inside = false;
    const size_t count = _Polygon.size();
    // j trails i and starts at the last point, which adds the closing edge.
    for (size_t i = 0, j = count - 1; i < count; j = i++) {
        const Vector2& pi = _Polygon[i];
        const Vector2& pj = _Polygon[j];
        // Exactly one end must lie above _P.y, so a horizontal edge is skipped and the divisor is
        // not 0.
        if ((pi.y > _P.y) != (pj.y > _P.y) && _P.x < (pj.x - pi.x) * (_P.y - pi.y) / (pj.y - pi.y) + pi.x) {
            inside = !inside;
        }
    }
    return inside;
}

} // namespace CustomPackages
