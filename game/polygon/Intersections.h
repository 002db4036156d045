#pragma once

#include "game/core/EngineNames.h"
#include "platform/math/MathTypes.h"

#include <vector>

namespace GreinerHormann {

using namespace Engine;

// The segment and point tests of the polygon clipper, in 32-bit floats and without any
// tolerance: its degenerate cases follow from the exact bounds below.
class Intersections {
public:
    // Whether segment _L1P1-_L1P2 meets segment _L2P1-_L2P2. With _ShouldIncludeEndPoints the
    // places along both segments must lie in [0, 1], otherwise strictly inside (0, 1). An exactly
    // zero determinant (parallel or collinear segments, or a segment of zero length) never meets.
    static bool AreLinesIntersecting(Vector2 _L1P1, Vector2 _L1P2, Vector2 _L2P1, Vector2 _L2P2, bool _ShouldIncludeEndPoints);

    // The meeting point on the first segment. Only meaningful after AreLinesIntersecting said
    // yes (the determinant is then not zero).
    static Vector2 GetLineLineIntersectionPoint(Vector2 _L1P1, Vector2 _L1P2, Vector2 _L2P1, Vector2 _L2P2);

    // Odd-crossings test along a slanted segment from _Point to 10 units right of the polygon's
    // rightmost point (the earliest one on ties). Every polygon edge the segment meets, ends
    // included, counts: a segment through a polygon vertex counts both edges there, and a point
    // on an edge counts that edge. An empty polygon contains nothing.
    static bool IsPointInPolygon(const std::vector<Vector2>& _PolygonPoints, Vector2 _Point);
};

} // namespace GreinerHormann
