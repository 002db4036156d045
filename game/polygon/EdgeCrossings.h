#pragma once

#include "game/core/EngineNames.h"
#include "platform/math/MathTypes.h"

#include <cstdint>
#include <vector>

namespace GreinerHormann {

using namespace Engine;

// Edge i of a polygon runs from point i to point i + 1, the last edge back to point 0.
struct EdgeCrossing {
    int32_t polyEdge;
    int32_t clipEdge;
    Vector2 point;  // Intersections::GetLineLineIntersectionPoint of the two edges

    bool operator==(const EdgeCrossing&) const = default;
};

// The crossing search of the clipper.
class EdgeCrossings {
public:
    // Every pair of an edge of _Poly and an edge of _Clip that Intersections::AreLinesIntersecting
    // accepts (ends included), in the order a test of all pairs finds them: by poly edge, then by
    // clip edge. _Crossings is cleared first. Only pairs whose bounding boxes meet are tested.
    static void Find(const std::vector<Vector2>& _Poly, const std::vector<Vector2>& _Clip, std::vector<EdgeCrossing>& _Crossings);

    // The point where edge _Edge of a polygon ends.
    static const Vector2& EdgeEnd(const std::vector<Vector2>& _Polygon, int32_t _Edge);
};

} // namespace GreinerHormann
