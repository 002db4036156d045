#pragma once

#include "packages/custom/EngineNames.h"
#include "platform/math/Mathf.h"
#include "platform/math/MathTypes.h"

#include <vector>

namespace CustomPackages {

// Plane predicates on 2D points in 32-bit floats. The spreading puddle branches on their exact
// bounds, so the tolerances below are part of the contract.
class Geometry {
public:
    // Whether segment _P0-_P1 crosses segment _P2-_P3. With t and u the places of the crossing
    // along the first and the second segment, a crossing counts when both lie in
    // [_Epsilon, 1 - _Epsilon]; with _IncludeSimilarPoints, also when both lie in [0, 1]
    // (segments that touch at an end). Parallel and collinear segments never cross (the
    // quotients are then infinite or undefined and every comparison fails).
    //
    // The default tolerance is the smallest positive float, for which 1 - _Epsilon rounds to 1:
    // without _IncludeSimilarPoints a crossing at the far end (t or u = 1) counts, one at the
    // near end (0) does not.
    static bool SegmentIntersects(Vector2 _P0, Vector2 _P1, Vector2 _P2, Vector2 _P3, bool _IncludeSimilarPoints,
                                  float _Epsilon = Mathf::Epsilon);

    // Even-odd crossing test behind a bounding-box rejection; the polygon is implicitly closed.
    static bool IsPointInPolygon(Vector2 _P, const std::vector<Vector2>& _Polygon);
};

} // namespace CustomPackages
