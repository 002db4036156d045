/*
 * Holds a sphere's local centre and radius and overrides the collider queries that work from them.
 * World values are derived when asked for, so changed fields count from the next call.
 */
#pragma once
// A sphere collider around m_Center (local space); its radius grows with the largest axis scale.

#include "platform/physics/Collider.h"

namespace Engine {

class SphereCollider : public Collider {
    FORGE_OBJECT_TYPE(SphereCollider, Collider)
public:
    Vector3 m_Center{0.0f};
    float m_Radius = 0.5f;

    Vector3 GetWorldCenter() const;
    // Not negative, even when m_Radius is.
    float GetWorldRadius() const;

    bool SphereContact(const Vector3& _Center, float _Radius, float _Probe, ContactPoint& _Contact) const override;
    void AppendShape(std::vector<ShapeSphere>& _Shape) const override;
    MassProperties GetMassProperties() const override;
    ShapeKey GetShapeKey() const override;

protected:
    // These three take the matrix from the caller, so they can test a pose other than the
    // collider's current one.
    Bounds ComputeBounds(const Matrix4x4& _LocalToWorld) const override;
    bool RaycastShape(const Matrix4x4& _LocalToWorld, const Vector3& _Origin, const Vector3& _Direction, float _MaxDistance, RaycastHit& _Hit) const override;
    bool IntersectsSphereShape(const Matrix4x4& _LocalToWorld, const Vector3& _Center, float _Radius) const override;
};

} // namespace Engine
