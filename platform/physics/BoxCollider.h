/*
 * Declares the box form of Collider: contacts, shape points and mass properties use the collider's
 * own world matrix, while the protected queries are given a matrix by their caller.
 */
#pragma once
// A box collider: m_Size in the object's local space around m_Center.

#include "platform/physics/Collider.h"

namespace Engine {

class BoxCollider : public Collider {
    FORGE_OBJECT_TYPE(BoxCollider, Collider)
public:
    Vector3 m_Center{0.0f};
    // Full edge lengths, not half sizes; the sign has no effect.
    Vector3 m_Size{1.0f};

    bool SphereContact(const Vector3& _Center, float _Radius, float _Probe, ContactPoint& _Contact) const override;
    void AppendShape(std::vector<ShapeSphere>& _Shape) const override;
    MassProperties GetMassProperties() const override;

protected:
    Bounds ComputeBounds(const Matrix4x4& _LocalToWorld) const override;
    bool RaycastShape(const Matrix4x4& _LocalToWorld, const Vector3& _Origin, const Vector3& _Direction, float _MaxDistance, RaycastHit& _Hit) const override;
    bool IntersectsSphereShape(const Matrix4x4& _LocalToWorld, const Vector3& _Center, float _Radius) const override;
};

} // namespace Engine
