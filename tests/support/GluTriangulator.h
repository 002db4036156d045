#pragma once
// GLU's tessellator behind the triangulator's interface: the reference the game's ear clipper is
// tested and measured against. The game itself never links GLU.
//
// The same contract as Engine::Triangulator, except that where edges cross GLU makes a new point
// at each crossing, after the input points, and that _Normal must be given (no triangles for a
// zero one).

#include "platform/geometry/Triangulator.h"

namespace GluTriangulator {

Engine::PolygonMesh Triangulate(const std::vector<Engine::Vector3>& _Outline, const std::vector<std::vector<Engine::Vector3>>& _Holes,
                                const Engine::Vector3& _Normal);

std::vector<int> TriangulateIndices(const std::vector<Engine::Vector2>& _Polygon);

} // namespace GluTriangulator
