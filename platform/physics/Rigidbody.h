#pragma once
// A rigid body: its object moves by its velocity and angular velocity and falls under gravity,
// and stops against colliders (static ones and those of kinematic bodies). A kinematic body is
// moved only by code; its colliders still stop other bodies.
//
// The body's shape is every collider, not a trigger, on its object and below it. There are no
// joints: a body below another moving body is welded to it (its colliders join the outer body's
// shape and it moves with it), so the limbs of a loose piece keep their pose. Moving bodies do
// not collide with each other.
//
// Velocities are in world space, metres per second; the angular velocity is an axis scaled by
// radians per second (positive about +y turns +z towards +x, like AngleAxis).

#include "platform/core/Component.h"
#include "platform/math/MathTypes.h"

namespace Engine {

enum class ForceMode { FORCE, ACCELERATION, IMPULSE, VELOCITY_CHANGE };
FORGE_ENUM_NAMES(ForceMode, FORCE, ACCELERATION, IMPULSE, VELOCITY_CHANGE)

class Rigidbody : public Component {
    FORGE_OBJECT_TYPE(Rigidbody, Component)
public:
    const Vector3& GetVelocity() const { return m_Velocity; }
    void SetVelocity(const Vector3& _Velocity);
    const Vector3& GetAngularVelocity() const { return m_AngularVelocity; }
    void SetAngularVelocity(const Vector3& _AngularVelocity);
    // FORCE and ACCELERATION act over the next physics step; IMPULSE and VELOCITY_CHANGE at once.
    void AddForce(const Vector3& _Force, ForceMode _Mode = ForceMode::FORCE);

    bool IsKinematic() const { return m_IsKinematic; }
    void SetKinematic(bool _IsKinematic);
    bool GetUseGravity() const { return m_UseGravity; }
    void SetUseGravity(bool _UseGravity);
    float GetMass() const { return m_Mass; }
    void SetMass(float _Mass) { m_Mass = _Mass; }
    // How fast the body is pushed out of a collider it has sunk into, in metres per second.
    float GetMaxDepenetrationVelocity() const { return m_MaxDepenetrationVelocity; }
    void SetMaxDepenetrationVelocity(float _Speed) { m_MaxDepenetrationVelocity = _Speed; }
    // Spin is kept below this many radians per second.
    float GetMaxAngularVelocity() const { return m_MaxAngularVelocity; }
    void SetMaxAngularVelocity(float _Speed) { m_MaxAngularVelocity = _Speed; }

    // A body that has rested on something for half a second sleeps until it is moved by code
    // or loses its support.
    bool IsSleeping() const { return m_Sleeping; }
    void WakeUp();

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
    Vector3 m_PendingAcceleration{0.0f};
    bool m_Sleeping = false;
    float m_RestTime = 0.0f;
};

} // namespace Engine
