#pragma once
// A capsule collider: a segment along one local axis with round ends. m_Height is the whole
// length, ends included; a height below twice the radius gives a sphere.

#include "platform/physics/Collider.h"

namespace Engine {

enum class CapsuleDirection { X_AXIS, Y_AXIS, Z_AXIS };
FORGE_ENUM_NAMES(CapsuleDirection, X_AXIS, Y_AXIS, Z_AXIS)

class CapsuleCollider : public Collider {
    FORGE_OBJECT_TYPE(CapsuleCollider, Collider)
public:
    Vector3 m_Center{0.0f};
    float m_Radius = 0.5f;
    float m_Height = 2.0f;
    CapsuleDirection m_Direction = CapsuleDirection::Y_AXIS;

    // The segment's ends and the radius, in world space.
    void GetWorldSegment(Vector3& _A, Vector3& _B, float& _Radius) const;

    bool SphereContact(const Vector3& _Center, float _Radius, float _Probe, ContactPoint& _Contact) const override;
    void AppendShape(std::vector<ShapeSphere>& _Shape) const override;
    MassProperties GetMassProperties() const override;
    ShapeKey GetShapeKey() const override;

protected:
    Bounds ComputeBounds(const Matrix4x4& _LocalToWorld) const override;
    bool RaycastShape(const Matrix4x4& _LocalToWorld, const Vector3& _Origin, const Vector3& _Direction, float _MaxDistance, RaycastHit& _Hit) const override;
    bool IntersectsSphereShape(const Matrix4x4& _LocalToWorld, const Vector3& _Center, float _Radius) const override;

private:
    struct Segment {
        Vector3 a, b;
        float radius;
    };
    Segment ToWorld(const Matrix4x4& _World) const;
};

} // namespace Engine
