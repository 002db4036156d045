#pragma once
// Polygon triangulation by ear clipping (EarClipper.h), with holes.
//
// Winding: a triangle (a, b, c) faces the side from which a -> b -> c turns clockwise, which is
// the side cross(b - a, c - a) points to. Triangulate returns triangles facing along _Normal.
// Repeated points, collinear runs, self-touching outlines and holes touching the outline are
// covered in full. Degenerate input (fewer than 3 points, no area, points that are not finite)
// gives no triangles; outlines that cross themselves give a partial result that may overlap;
// never a crash or a hang. No new points are made: every triangle corner is an input point.

#include "platform/math/MathTypes.h"

#include <vector>

namespace Engine {

struct PolygonMesh {
    std::vector<Vector3> vertices;  // the input points
    std::vector<Vector2> uvs;       // each vertex's (x, z)
    std::vector<int> triangles;     // index triples into vertices
};

namespace Triangulator {

// A simple polygon, with or without holes, lying in the plane through its points with normal
// _Normal. Holes may be given in either winding, the outline too. The rings may nest but not
// cross: what lies inside an odd number of them is covered, so an island in a hole or a ring
// apart from the outline is a piece of its own, in whichever order they come. The vertices are
// the outline's points, then each hole's, in the order given (repeated points are kept but
// unused). A zero _Normal is taken from the outline's own turning.
PolygonMesh Triangulate(const std::vector<Vector3>& _Outline, const std::vector<std::vector<Vector3>>& _Holes,
                        const Vector3& _Normal);

// Index triples into _Polygon (a simple polygon in the plane, either winding). The triangles turn
// the same way as the polygon.
std::vector<int> TriangulateIndices(const std::vector<Vector2>& _Polygon);

} // namespace Triangulator

} // namespace Engine
