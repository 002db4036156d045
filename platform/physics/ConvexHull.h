#pragma once
// The convex hull of a point set: what a mesh collider stands for when it is part of a moving
// body. Faces are triangles facing outwards (cross(b - a, c - a) points out of the hull), each
// with its plane. Flat or degenerate point sets (fewer than four points off one plane) give an
// empty hull.

#include "platform/math/MathTypes.h"
#include "platform/physics/Collider.h"

#include <array>
#include <vector>

namespace Engine {

class ConvexHull {
public:
    // Hulls of more points are built from the extreme points along this many directions.
    static constexpr size_t c_MaxPoints = 64;

    static ConvexHull Build(const std::vector<Vector3>& _Points);

    bool IsEmpty() const { return m_Faces.empty(); }
    const std::vector<Vector3>& GetVertices() const { return m_Vertices; }
    const std::vector<std::array<int, 3>>& GetFaces() const { return m_Faces; }

    // The hull under a placement (a mirroring placement keeps the faces looking outwards).
    ConvexHull Transformed(const Matrix4x4& _Matrix) const;

    // The contact of a sphere (a point for radius 0) with the solid hull: out through the
    // nearest face when its centre is inside, else from the nearest point of the surface.
    bool SphereContact(const Vector3& _Center, float _Radius, ContactPoint& _Contact) const;

private:
    void ComputePlanes();

    std::vector<Vector3> m_Vertices;
    std::vector<std::array<int, 3>> m_Faces;
    std::vector<Vector4> m_Planes; // unit normal and offset: dot(normal, p) == w on the face
};

} // namespace Engine
