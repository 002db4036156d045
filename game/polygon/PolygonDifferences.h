#pragma once

#include "game/core/EngineNames.h"
#include "platform/math/MathTypes.h"

#include <vector>

namespace GreinerHormann {

using namespace Engine;

// One piece of a difference: a clockwise outline (x right, y up) and, only where the subtracted
// polygon lies wholly inside the other without touching it, the hole it leaves. _Area is the
// outline's area less the hole's.
struct DifferencePiece {
    std::vector<Vector2> outline;
    std::vector<Vector2> hole;
    double area = 0.0;
};

// Both differences of two simple polygons, right in the cases where the outlines touch: shared
// vertices, vertices on the other's edges, shared and overlapping edges, one outline inside the
// other, and outlines that do not meet at all.
//
// The points are snapped to a grid 2^29 steps wide across the largest coordinate (finer than a
// float's own spacing at that size), on which every decision is exact: where the outlines meet, and for
// each stretch of outline between two meetings, whether it runs inside the other polygon, outside
// it, or along its outline. The stretches that bound a difference are then linked into outlines;
// where several leave one point (pieces touching at a corner), the one turning most sharply keeps
// each piece to itself. Only the new crossing points of two edges are rounded.
//
// The inputs may wind either way. Repeated points, collinear points and zero-width spikes are
// dropped first; an outline with nothing left encloses nothing. Points that are not finite are
// ignored. Outlines that cross themselves give some result, never a crash or a hang.
class PolygonDifferences {
public:
    std::vector<DifferencePiece> polyOutsideClip;  // the pieces of _Poly outside _Clip
    std::vector<DifferencePiece> clipOutsidePoly;  // the pieces of _Clip outside _Poly

    static PolygonDifferences Find(const std::vector<Vector2>& _Poly, const std::vector<Vector2>& _Clip);
};

} // namespace GreinerHormann
