#pragma once
// A mesh collider: the triangles of a mesh, hit from their front faces only (a triangle (a, b,
// c) faces the side cross(b - a, c - a) points to, in the mesh's own space, so a mirrored mesh
// keeps its front). It follows changes to the mesh (the mesh's
// version counter); the search tree is rebuilt on the first query after a change. Sphere
// checks test the surface, so a sphere wholly inside a closed mesh does not touch it.
// As part of a moving body the mesh stands for its convex hull: its shape, its mass and what
// other bodies bump into.

#include "platform/physics/Collider.h"
#include "platform/physics/ConvexHull.h"
#include "platform/physics/TriangleTree.h"

#include <cstdint>
#include <memory>

namespace Engine {

class Mesh;

class MeshCollider : public Collider {
    FORGE_OBJECT_TYPE(MeshCollider, Collider)
public:
    void SetMesh(std::shared_ptr<const Mesh> _Mesh);
    const std::shared_ptr<const Mesh>& GetMesh() const { return m_Mesh; }

    bool SphereContact(const Vector3& _Center, float _Radius, float _Probe, ContactPoint& _Contact) const override;
    void AppendShape(std::vector<ShapeSphere>& _Shape) const override;
    MassProperties GetMassProperties() const override;
    ShapeKey GetShapeKey() const override;
    bool SolidContact(const Vector3& _Center, float _Radius, ContactPoint& _Contact) const override;
    // The convex hull of the mesh in world space (empty for a flat mesh).
    const ConvexHull& GetWorldHull() const;

protected:
    Bounds ComputeBounds(const Matrix4x4& _LocalToWorld) const override;
    bool RaycastShape(const Matrix4x4& _LocalToWorld, const Vector3& _Origin, const Vector3& _Direction, float _MaxDistance, RaycastHit& _Hit) const override;
    bool IntersectsSphereShape(const Matrix4x4& _LocalToWorld, const Vector3& _Center, float _Radius) const override;

private:
    // The tree for the mesh as it is now (empty without a mesh).
    const TriangleTree& Cooked() const;
    const ConvexHull& LocalHull() const;

    std::shared_ptr<const Mesh> m_Mesh;

    mutable TriangleTree m_Tree;
    mutable std::shared_ptr<const Mesh> m_CookedMesh;
    mutable uint64_t m_CookedVersion = 0;
    // The mesh's own hull, and the points that stand for it in a moving body: the hull's
    // corners, or for a flat mesh its extreme vertices.
    mutable bool m_HullCooked = false;
    mutable ConvexHull m_Hull;
    mutable std::vector<Vector3> m_HullPoints;
    // The hull's volume, centroid and inertia in the mesh's own space.
    mutable MassProperties m_HullMass;
    // Under the placement it was made for (zero: to be made).
    mutable ConvexHull m_WorldHull;
    mutable Matrix4x4 m_WorldHullMatrix{0.0f};
};

} // namespace Engine
