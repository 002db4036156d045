#include "game/polygon/EdgeCrossings.h"

#include "game/polygon/EdgeBoxSweep.h"
#include "game/polygon/Intersections.h"
#include "game/polygon/MathUtility.h"

#include <algorithm>
#include <cmath>

namespace GreinerHormann {

namespace {

using Polygon = std::vector<Vector2>;

// Edge boxes are widened by this share of the largest coordinate. Boxes that do not meet hold no
// crossing in exact arithmetic; the widening keeps the ones that rounding places a few units in
// the last place beyond a segment's end, so that skipping pairs changes no result.
constexpr float c_BoxMarginRatio = 1.0f / 16384.0f;

int32_t Count(const Polygon& _Polygon) { return static_cast<int32_t>(_Polygon.size()); }

const Vector2& EdgeStart(const Polygon& _Polygon, int32_t _Edge) { return _Polygon[static_cast<size_t>(_Edge)]; }

float LargestCoordinate(const Polygon& _Polygon)
{
    float largest = 0.0f;
    for (const Vector2& point : _Polygon) {
        largest = std::max({largest, std::fabs(point.x), std::fabs(point.y)});
    }
    return largest;
}

void AddEdgeBoxes(const Polygon& _Polygon, float _Margin, std::vector<EdgeBox>& _Boxes)
{
    for (int32_t i = 0; i < Count(_Polygon); ++i) {
        const Vector2& a = EdgeStart(_Polygon, i);
        const Vector2& b = EdgeCrossings::EdgeEnd(_Polygon, i);
        const Vector2 min = glm::min(a, b) - _Margin;
        const Vector2 max = glm::max(a, b) + _Margin;
        _Boxes.push_back({min.x, min.y, max.x, max.y});
    }
}

void TestPair(const Polygon& _Poly, int32_t _PolyEdge, const Polygon& _Clip, int32_t _ClipEdge,
              std::vector<EdgeCrossing>& _Crossings)
{
    const Vector2& a = EdgeStart(_Poly, _PolyEdge);
    const Vector2& b = EdgeCrossings::EdgeEnd(_Poly, _PolyEdge);
    const Vector2& c = EdgeStart(_Clip, _ClipEdge);
    const Vector2& d = EdgeCrossings::EdgeEnd(_Clip, _ClipEdge);
    if (Intersections::AreLinesIntersecting(a, b, c, d, true)) {
        _Crossings.push_back({_PolyEdge, _ClipEdge, Intersections::GetLineLineIntersectionPoint(a, b, c, d)});
    }
}

} // namespace

const Vector2& EdgeCrossings::EdgeEnd(const Polygon& _Polygon, int32_t _Edge)
{
    return _Polygon[static_cast<size_t>(MathUtility::ClampListIndex(_Edge + 1, Count(_Polygon)))];
}

void EdgeCrossings::Find(const Polygon& _Poly, const Polygon& _Clip, std::vector<EdgeCrossing>& _Crossings)
{
    thread_local std::vector<EdgeBox> boxes;
    _Crossings.clear();

    // Box ids: the poly's edges first, then the clip's.
    const float margin = std::max(LargestCoordinate(_Poly), LargestCoordinate(_Clip)) * c_BoxMarginRatio;
    boxes.clear();
    AddEdgeBoxes(_Poly, margin, boxes);
    AddEdgeBoxes(_Clip, margin, boxes);
    SweepEdgeBoxes(boxes, Count(_Poly), [&](int32_t _PolyEdge, int32_t _ClipEdge) { TestPair(_Poly, _PolyEdge, _Clip, _ClipEdge, _Crossings); });

    std::sort(_Crossings.begin(), _Crossings.end(), [](const EdgeCrossing& _A, const EdgeCrossing& _B) {
        return _A.polyEdge != _B.polyEdge ? _A.polyEdge < _B.polyEdge : _A.clipEdge < _B.clipEdge;
    });
}

} // namespace GreinerHormann
