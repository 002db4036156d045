#pragma once
// Colliders: the shapes that physics queries test and that bodies rest on. A collider follows
// its object's transform (position, rotation, scale, parents) and is on its object's layer.
// Disabled colliders and colliders of inactive objects take part in nothing. Trigger colliders
// are found by queries but do not stop bodies.
//
// Scale: boxes and meshes take the full transform; a sphere keeps its round shape with its
// radius scaled by the largest axis scale, a capsule scales its height by the scale along its
// axis and its radius by the larger of the two others.

#include "platform/core/Component.h"
#include "platform/math/Bounds.h"
#include "platform/math/MathTypes.h"
#include "platform/physics/MassProperties.h"

#include <cstdint>
#include <vector>

namespace Engine {

class Collider;
class Rigidbody;

struct RaycastHit {
    Vector3 point{0.0f};
    Vector3 normal{0.0f};
    float distance = 0.0f;
    // Valid for the current frame, like every pointer handed out by the engine.
    Collider* collider = nullptr;

    Transform* GetTransform() const;
    // The body the collider belongs to, or nullptr.
    Rigidbody* GetRigidbody() const;
};

// Where a piece of a moving body touches a collider: the deepest point of the piece, the
// collider's outward normal there and how far the piece has sunk in.
struct ContactPoint {
    Vector3 point{0.0f};
    Vector3 normal{0.0f};
    float depth = 0.0f;
};

// A piece of a body's shape in world space: a sphere, or a point when the radius is 0. A piece
// may lie on the straight line between two others of the same collider (between: their indices
// among the pieces that collider appended, share: how far along from the first): where both of
// those touch something the same way, its own touch adds nothing.
struct ShapeSphere {
    Vector3 center{0.0f};
    float radius = 0.0f;
    int between[2] = {-1, -1};
    float share = 0.0f;
};

class Collider : public Component {
    FORGE_OBJECT_TYPE(Collider, Component)
public:
    bool IsTrigger() const { return m_IsTrigger; }
    void SetTrigger(bool _IsTrigger) { m_IsTrigger = _IsTrigger; }
    // Surface values for bodies that touch it (combined by averaging with the other side).
    float GetFriction() const { return m_Friction; }
    void SetFriction(float _Friction) { m_Friction = _Friction; }
    float GetBounciness() const { return m_Bounciness; }
    void SetBounciness(float _Bounciness) { m_Bounciness = _Bounciness; }
    // How soon round shapes stop rolling and spinning on what they touch: the resisting torque
    // is this times the contact's push times the ball's radius.
    float GetRollingFriction() const { return m_RollingFriction; }
    void SetRollingFriction(float _RollingFriction) { m_RollingFriction = _RollingFriction; }

    // The body on this object or the nearest parent, or nullptr.
    Rigidbody* GetAttachedRigidbody() const;
    // World-space box around the shape.
    Bounds GetBounds() const;

    // The nearest hit of a ray (_Direction of unit length) within _MaxDistance. A ray that
    // starts inside a box, sphere or capsule does not hit it; meshes are hit on front faces only.
    bool Raycast(const Vector3& _Origin, const Vector3& _Direction, float _MaxDistance, RaycastHit& _Hit) const;
    // Whether the shape and the sphere share any point (touching counts).
    bool IntersectsSphere(const Vector3& _Center, float _Radius) const;

    // For the physics step. The contact of a sphere (a point for radius 0) that sinks into this
    // shape; _Probe is how far behind a mesh's front faces a point still counts as sunk in.
    virtual bool SphereContact(const Vector3& _Center, float _Radius, float _Probe, ContactPoint& _Contact) const = 0;
    // The spheres and points that stand for this shape when it is part of a moving body.
    virtual void AppendShape(std::vector<ShapeSphere>& _Shape) const = 0;
    // The contact of a sphere with this shape as a solid of a moving body (bodies against
    // bodies). A mesh stands for its convex hull here.
    virtual bool SolidContact(const Vector3& _Center, float _Radius, ContactPoint& _Contact) const { return SphereContact(_Center, _Radius, 0.0f, _Contact); }
    // Volume, centroid and inertia of that solid in world space, per unit density.
    virtual MassProperties GetMassProperties() const = 0;
    // What the shape is made of besides its placement, so that a body can tell when the shape it
    // keeps from step to step has to be made again.
    struct ShapeKey {
        Vector4 values[2]{Vector4(0.0f), Vector4(0.0f)};
        const void* source = nullptr;
        uint64_t version = 0;
        bool operator==(const ShapeKey&) const = default;
    };
    virtual ShapeKey GetShapeKey() const = 0;

    void OnEnable() final;
    void OnDisable() final;

protected:
    virtual Bounds ComputeBounds(const Matrix4x4& _LocalToWorld) const = 0;
    // As Raycast, after the bounds test; fills point, normal and distance.
    virtual bool RaycastShape(const Matrix4x4& _LocalToWorld, const Vector3& _Origin, const Vector3& _Direction, float _MaxDistance, RaycastHit& _Hit) const = 0;
    virtual bool IntersectsSphereShape(const Matrix4x4& _LocalToWorld, const Vector3& _Center, float _Radius) const = 0;
    const Matrix4x4& WorldMatrix() const;

    bool m_IsTrigger = false;
    float m_Friction = 0.6f;
    float m_Bounciness = 0.0f;
    float m_RollingFriction = 0.05f;
};

} // namespace Engine
