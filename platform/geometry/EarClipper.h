#pragma once
// Ear clipping of a polygon with holes in the plane: the triangulator's work, on 2D points in
// double precision.
//
// The outline and every hole are rings of points (implicitly closed, either winding). Holes are
// joined to the outline by bridges, so that one ring is left; its ears (corners whose triangle
// holds no other corner that could spoil it) are cut off one by one. Past 80 points, corners are
// looked up along a z-order curve, so an ear test looks only at the corners near the ear.
// Repeated points, collinear runs, zero-width spikes, holes touching the outline or each other:
// all give a full covering. Outlines that cross themselves are covered as far as the ring allows
// without new points; the result may then overlap. Never a crash or a hang.

#include <cstdint>
#include <vector>

namespace Engine {

namespace EarClipper {

struct Point {
    double x, y;
};

// _Points holds the rings one after another: the outline from index 0, hole k from
// _HoleStarts[k] (ascending). The triangles are index triples into _Points, counter-clockwise
// (x right, y up) whatever the rings' windings, appended to _Triangles.
void Triangulate(const std::vector<Point>& _Points, const std::vector<int32_t>& _HoleStarts, std::vector<int>& _Triangles);

} // namespace EarClipper

} // namespace Engine
