#pragma once
// The colliders and bodies of the running scenes, the queries over them and the physics step.
// Owned by the runtime; colliders and bodies join it while they are active and enabled. Game
// code uses the Physics:: functions (Physics.h) rather than this class.

#include "platform/math/Bounds.h"
#include "platform/math/MathTypes.h"
#include "platform/physics/Collider.h"

#include <cstdint>
#include <vector>

namespace Engine {

class Rigidbody;

class PhysicsWorld {
public:
    void Add(Collider& _Collider);
    void Remove(Collider& _Collider);
    void Add(Rigidbody& _Body);
    void Remove(Rigidbody& _Body);
    // In creation order, which is the order queries report them in.
    const std::vector<Collider*>& GetColliders() const { return m_Colliders; }

    const Vector3& GetGravity() const { return m_Gravity; }
    void SetGravity(const Vector3& _Gravity) { m_Gravity = _Gravity; }

    // Nearest hit along a ray; a zero direction or a distance that is not positive hits nothing.
    // Ties go to the collider created first.
    bool Raycast(const Vector3& _Origin, const Vector3& _Direction, RaycastHit& _Hit, float _MaxDistance, uint32_t _LayerMask) const;
    bool CheckSphere(const Vector3& _Center, float _Radius, uint32_t _LayerMask) const;
    // Fills _Results (cleared first) with the colliders the sphere touches, in creation order.
    void OverlapSphere(const Vector3& _Center, float _Radius, uint32_t _LayerMask, std::vector<Collider*>& _Results) const;

    // Moves every body by _DeltaTime (split into short sub-steps for fast bodies).
    void Step(float _DeltaTime);

private:
    struct Obstacle {
        Collider* collider;
        Bounds bounds;
    };
    struct Contact {
        ContactPoint contact;
        Vector3 arm;  // from the centre of mass to the contact point
        float friction;
        float bounce;
        float normalMass;
        float tangentMass[2];
        Vector3 tangents[2];
        float targetSpeed;
        float normalImpulse;
        float tangentImpulse[2];
    };

    // The outermost moving body whose hierarchy holds this object, or nullptr.
    static Rigidbody* MovingRootOf(const GameObject& _Object);
    void StepBody(Rigidbody& _Body, float _DeltaTime);
    // Contacts of the body's shape, placed by its centre of mass and rotation, with the
    // obstacles near it (into m_Contacts). _Inflate grows every piece of the shape.
    void FindContacts(const Vector3& _CenterOfMass, const Quaternion& _Rotation, const Vector3& _LocalCenter, float _Probe, float _Inflate);

    std::vector<Collider*> m_Colliders;
    std::vector<Rigidbody*> m_Bodies;
    Vector3 m_Gravity{0.0f, -9.81f, 0.0f};

    // Scratch space kept between steps so that a step does not allocate once warmed up.
    std::vector<Obstacle> m_Obstacles;
    std::vector<std::pair<Rigidbody*, Collider*>> m_Parts;       // moving root, collider
    std::vector<std::pair<Rigidbody*, Rigidbody*>> m_BodyRoots;  // body, its moving root
    std::vector<ShapeSphere> m_Shape;      // body frame: centres relative to the body's position
    std::vector<const Collider*> m_ShapeOwners;
    std::vector<const Obstacle*> m_Near;
    std::vector<Contact> m_Contacts;
};

} // namespace Engine
