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
    ShapeKey GetShapeKey() const override;

protected:
    Bounds ComputeBounds(const Matrix4x4& _LocalToWorld) const override;
    bool RaycastShape(const Matrix4x4& _LocalToWorld, const Vector3& _Origin, const Vector3& _Direction, float _MaxDistance, RaycastHit& _Hit) const override;
    bool IntersectsSphereShape(const Matrix4x4& _LocalToWorld, const Vector3& _Center, float _Radius) const override;

private:
    // The box in world space: centre, unit axes and half sizes along them.
    struct OrientedBox {
        Vector3 center;
        Vector3 axes[3];
        Vector3 half;
    };
    static OrientedBox ToWorld(const Matrix4x4& _World, const Vector3& _Center, const Vector3& _Size);
    // The point of the solid box nearest to _Point; _Inside tells whether it is _Point itself.
    static Vector3 ClosestPoint(const OrientedBox& _Box, const Vector3& _Point, bool& _Inside);
    // The box under its transform now; the physics step asks for it many times a step, so it is
    // kept for as long as the placement and the size stay.
    const OrientedBox& WorldBox() const;

    mutable OrientedBox m_WorldBox{};
    mutable Matrix4x4 m_WorldBoxMatrix{0.0f};
    mutable Vector3 m_WorldBoxCenter{0.0f};
    mutable Vector3 m_WorldBoxSize{0.0f};
};

} // namespace Engine
