#pragma once
// Ear clipping of polygons with holes in the plane: the triangulator's work, on 2D points in
// double precision.
//
// The rings (implicitly closed, either winding) may nest but not cross: what is inside an odd
// number of them is covered, so a ring inside an outline is a hole, a ring inside that hole an
// island, and rings apart are separate pieces. Each outline's holes are joined to it by bridges
// (where a hole touches the outline or another hole, at the touching point), so that one ring is
// left; its ears (convex corners whose triangle holds no reflex corner) are cut off one by one.
// Past 80 points the reflex corners are filed in a grid, so an ear test looks only at those near
// the ear. Repeated points, collinear runs, zero-width spikes, holes touching the outline or each
// other: all give a full covering. Outlines that cross themselves are covered as far as the ring
// allows without new points; the result may then overlap. Never a crash or a hang.

#include <cstdint>
#include <vector>

namespace Engine {

namespace EarClipper {

struct Point {
    double x, y;
};

// _Points holds the rings one after another: the first from index 0, the others from
// _HoleStarts[k] (ascending). The triangles are index triples into _Points, counter-clockwise
// (x right, y up) whatever the rings' windings, appended to _Triangles.
void Triangulate(const std::vector<Point>& _Points, const std::vector<int32_t>& _HoleStarts, std::vector<int>& _Triangles);

} // namespace EarClipper

} // namespace Engine
