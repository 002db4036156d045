/*
 * Decides whether two segments meet, where they meet, and whether a point lies in a polygon. Both
 * segment functions start from the same Meet computation, and the polygon test counts segment hits
 * along one line leading out of the polygon. Nothing is kept between calls.
 */
#include "game/polygon/Intersections.h"

#include "game/polygon/MathUtility.h"

namespace GreinerHormann {

namespace {

// The part both segment tests share, computed one way so that their answers agree bit for bit.
struct LineMeeting {
    Vector2 d1;
    float denominator;
    float alongFirst;  // place of the meeting point along the first segment
};

LineMeeting Meet(Vector2 _L1P1, Vector2 _L1P2, Vector2 _L2P1, Vector2 _L2P2)
{
    const Vector2 d1 = _L1P2 - _L1P1;
    const Vector2 d2 = _L2P2 - _L2P1;
    const float denominator = d1.x * d2.y - d1.y * d2.x;
    // For (0,0)-(4,0) and (1,-1)-(1,3) the denominator is 16 and the place is 4 / 16 = 0.25, so
    // the point is (1,0). A zero denominator is not caught here and gives infinity or NaN.
    return {d1, denominator, ((_L1P1.y - _L2P1.y) * d2.x - (_L1P1.x - _L2P1.x) * d2.y) / denominator};
}

} // namespace

bool Intersections::AreLinesIntersecting(Vector2 _L1P1, Vector2 _L1P2, Vector2 _L2P1, Vector2 _L2P2, bool _ShouldIncludeEndPoints)
{
    const LineMeeting meeting = Meet(_L1P1, _L1P2, _L2P1, _L2P2);
    // Exactly zero for parallel, collinear or zero-length segments, so even overlapping collinear
    // ones are reported as not meeting.
    if (meeting.denominator == 0.0f) {
        return false;
    }
    const float uA = meeting.alongFirst;
    const float uB = (meeting.d1.x * (_L1P1.y - _L2P1.y) - meeting.d1.y * (_L1P1.x - _L2P1.x)) / meeting.denominator;
    if (_ShouldIncludeEndPoints) {
        return uA >= 0.0f && uA <= 1.0f && uB >= 0.0f && uB <= 1.0f;
    }
    return uA > 0.0f && uA < 1.0f && uB > 0.0f && uB < 1.0f;
}

Vector2 Intersections::GetLineLineIntersectionPoint(Vector2 _L1P1, Vector2 _L1P2, Vector2 _L2P1, Vector2 _L2P2)
{
    const LineMeeting meeting = Meet(_L1P1, _L1P2, _L2P1, _L2P2);
    // Has no parallel check of its own, so callers need a pair that AreLinesIntersecting has
    // accepted.
    return _L1P1 + meeting.alongFirst * meeting.d1;
}

bool Intersections::IsPointInPolygon(const std::vector<Vector2>& _PolygonPoints, Vector2 _Point)
{
    const int32_t count = static_cast<int32_t>(_PolygonPoints.size());
    if (count == 0) {
        return false;
    }
    size_t rightmost = 0;
    for (size_t i = 1; i < _PolygonPoints.size(); ++i) {
        if (_PolygonPoints[i].x > _PolygonPoints[rightmost].x) {
            rightmost = i;
        }
    }
    // Being right of the largest x puts this end beyond every vertex; the line to it is usually
    // slanted.
    const Vector2 outside = _PolygonPoints[rightmost] + Vector2(10.0f, 0.0f);
    int crossings = 0;
    for (int32_t i = 0; i < count; ++i) {
        const Vector2& start = _PolygonPoints[static_cast<size_t>(i)];
        const Vector2& end = _PolygonPoints[static_cast<size_t>(MathUtility::ClampListIndex(i + 1, count))];
        if (AreLinesIntersecting(_Point, outside, start, end, true)) {
            ++crossings;
        }
    }
    // Each edge hit switches between inside and outside, so an odd count means inside.
    return crossings % 2 == 1;
}

} // namespace GreinerHormann
