#pragma once

#include "game/core/EngineNames.h"
#include "platform/math/MathTypes.h"

#include <cstdint>
#include <vector>

namespace GreinerHormann {

using namespace Engine;

enum class BooleanOperation : int32_t { Intersection = 0, Difference = 1, ExclusiveOr = 2, Union = 3 };

// Boolean operations between two simple polygons by Greiner and Hormann's method: the crossings
// of the outlines are linked into vertex rings of both polygons, marked as entries into or exits
// from the other polygon, and the pieces are traced by walking the rings and switching rings at
// the crossings.
//
// Polygons are lists of 2D points, implicitly closed, in 32-bit floats; both inputs of one call
// must wind the same way, and the pieces then wind like them. Nothing is deduplicated and no
// tolerance is applied, so degenerate inputs behave as follows:
// - outlines without a crossing give an empty result, whatever the operation (one debug line
//   says which contains which, if either);
// - a vertex lying exactly on the other outline gives a crossing for each of its two edges,
//   at the same point, and the piece repeats that point;
// - collinear overlapping edges give no crossing;
// - a ring that has no untaken entry crossing when tracing starts (possible when touching
//   outlines give it an odd number of crossings) contributes no piece.
// Union yields the overlap followed by the two differences as separate pieces.
//
// Every walk round a ring gives up after c_MaxLoopSteps steps, writes one warning line and
// carries on with what it has.
class GreinerHormannAlgorithm {
public:
    static constexpr int c_MaxLoopSteps = 100000;

    // One node of a vertex ring.
    class ClipVertex {
    public:
        explicit ClipVertex(Vector2 _Coordinate) : coordinate(_Coordinate) {}

        Vector2 coordinate;
        ClipVertex* next = nullptr;
        ClipVertex* prev = nullptr;
        // On the last vertex of a traced piece that another piece follows: that piece's first.
        ClipVertex* nextPoly = nullptr;
        // An inserted crossing point rather than an input point.
        bool isIntersection = false;
        // For a crossing: walking this ring forwards enters the other polygon here.
        bool isEntry = false;
        // For a crossing: its twin at the same point in the other ring.
        ClipVertex* neighbor = nullptr;
        // For a crossing: its order along its edge (squared distance ratio from the edge start).
        float alpha = 0.0f;
        bool isTakenByFinalPolygon = false;
    };

    // Intersection: the overlap. Difference: the parts of _PolyVector outside _ClipPolyVector.
    // ExclusiveOr: both differences. Union: the overlap, then both differences.
    static std::vector<std::vector<Vector2>> ClipPolygons(const std::vector<Vector2>& _PolyVector,
                                                          const std::vector<Vector2>& _ClipPolyVector,
                                                          BooleanOperation _BooleanOperation);
};

} // namespace GreinerHormann
