#pragma once
// A rigid body: its object moves by its velocity and angular velocity and falls under gravity,
// and bumps into colliders (static ones, those of kinematic bodies) and into other bodies. A
// kinematic body is moved only by code; its colliders still stop other bodies.
//
// The body's shape is every collider, not a trigger, on its object and below it, down to the
// next object with a body of its own. Its mass is spread evenly over that shape (a mesh collider
// counts as its convex hull), which gives the centre it turns about and its inertia. Bodies in
// one hierarchy move on their own unless joints hold them together (Joint.h): give a piece that
// should tumble as one a body on its root only, and one that should fold (a ragdoll) a body per
// limb with joints between them.
//
// Velocities are in world space, metres per second; the angular velocity is an axis scaled by
// radians per second (positive about +y turns +z towards +x, like AngleAxis).

#include "platform/core/Component.h"
#include "platform/math/MathTypes.h"

#include <memory>

namespace Engine {

class BodyShape;
class Collider;

class Rigidbody : public Component {
    FORGE_OBJECT_TYPE(Rigidbody, Component)
public:
    const Vector3& GetVelocity() const { return m_Velocity; }
    void SetVelocity(const Vector3& _Velocity);
    const Vector3& GetAngularVelocity() const { return m_AngularVelocity; }
    void SetAngularVelocity(const Vector3& _AngularVelocity);

    bool IsKinematic() const { return m_IsKinematic; }
    void SetKinematic(bool _IsKinematic);
    bool GetUseGravity() const { return m_UseGravity; }
    void SetUseGravity(bool _UseGravity);
    float GetMass() const { return m_Mass; }
    void SetMass(float _Mass) { m_Mass = _Mass; }
    // Share of the speed (and of the spin) lost per second.
    float GetDrag() const { return m_Drag; }
    void SetDrag(float _Drag) { m_Drag = _Drag; }
    float GetAngularDrag() const { return m_AngularDrag; }
    void SetAngularDrag(float _Drag) { m_AngularDrag = _Drag; }
    // How fast the body is pushed out of a collider it has sunk into, in metres per second.
    float GetMaxDepenetrationVelocity() const { return m_MaxDepenetrationVelocity; }
    void SetMaxDepenetrationVelocity(float _Speed) { m_MaxDepenetrationVelocity = _Speed; }
    // Spin is kept below this many radians per second.
    float GetMaxAngularVelocity() const { return m_MaxAngularVelocity; }
    void SetMaxAngularVelocity(float _Speed) { m_MaxAngularVelocity = _Speed; }

    // A body that has rested on something for half a second sleeps until it is moved by code,
    // loses its support or is hit by a moving body. Bodies resting on each other sleep together.
    bool IsSleeping() const { return m_Sleeping; }
    void WakeUp();

    // Where the body's mass is centred and its inertia tensor (kg m^2), in world space, for its
    // shape as it is now.
    Vector3 GetWorldCenterOfMass() const;
    glm::mat3 GetInertiaTensor() const;

    Rigidbody();
    ~Rigidbody() override;

    void OnEnable() final;
    void OnDisable() final;

protected:
    float m_Mass = 1.0f;
    float m_Drag = 0.0f;
    float m_AngularDrag = 0.05f;
    bool m_UseGravity = true;
    bool m_IsKinematic = false;
    float m_MaxDepenetrationVelocity = 10.0f;
    float m_MaxAngularVelocity = 7.0f;

private:
    friend class PhysicsWorld;

    Vector3 m_Velocity{0.0f};
    Vector3 m_AngularVelocity{0.0f};
    bool m_Sleeping = false;
    float m_RestTime = 0.0f;
    int m_SolverIndex = -1;
    // The shape as the step last made it, kept while its colliders stay as they are.
    std::unique_ptr<BodyShape> m_Shape;
    // While asleep: a collider of what held it up when last asked (the world forgets a collider
    // that goes).
    const Collider* m_Support = nullptr;
};

} // namespace Engine
