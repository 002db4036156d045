#pragma once

#include "game/core/EngineNames.h"
#include "platform/math/MathTypes.h"

#include <vector>

namespace Game {

// The plane geometry shared by pouring and forging, on 2D points in 32-bit floats. A polygon
// is implicitly closed (its last point joins the first); 3D code passes (x, z) as (x, y).
// The tolerances are part of the contract: the puddle, the hammer moves and the error area
// branch on them.
class MathsExtension {
public:
    static constexpr float c_Epsilon = 0.0001f;

    // Sum of the triangle areas of the polygon's triangulation, in double precision: never
    // negative, whatever the winding. Parts the triangulator cannot cover (a polygon that is not
    // simple) add nothing.
    static float GetPolygonArea(const std::vector<Vector2>& _Polygon);
    // Heron's formula; 0 when the product under the root is below the smallest positive float.
    static float GetTriangleArea(Vector2 _P1, Vector2 _P2, Vector2 _P3);

    // Winding by angles: inside when the signed angles seen from _Point round the polygon add
    // up to more than 180 degrees either way. A point on a vertex sees that vertex at angle 0.
    static bool IsPointInsidePolygon(const std::vector<Vector2>& _Polygon, Vector2 _Point);

    // Segment _P0-_P1 against _P2-_P3: a crossing counts when it lies at least c_Epsilon (as a
    // fraction of each segment) away from all four ends; with _IncludeSimilarPoints, touching
    // ends count too. Parallel and collinear segments never cross.
    static bool SegmentIntersects(Vector2 _P0, Vector2 _P1, Vector2 _P2, Vector2 _P3, bool _IncludeSimilarPoints);
    // Segment _P1-_P2 against _P3-_P4, ends included, no tolerance; parallel segments (an exact
    // zero determinant) never cross. On a crossing, _Intersection is its point on _P1-_P2.
    static bool SegmentIntersects(Vector2 _P1, Vector2 _P2, Vector2 _P3, Vector2 _P4, Vector2& _Intersection);

    // With x to the right and y up: the sum over the edges of (x[i+1] - x[i]) * (y[i] + y[i+1])
    // is positive.
    static bool IsPolygonClockwise(const std::vector<Vector2>& _Points);
};

} // namespace Game
