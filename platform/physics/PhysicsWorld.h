#pragma once
// The colliders and bodies of the running scenes, the queries over them and the physics step.
// Owned by the runtime; colliders and bodies join it while they are active and enabled. Game
// code uses the Physics:: functions (Physics.h) rather than this class.

#include "platform/math/Bounds.h"
#include "platform/math/MathTypes.h"
#include "platform/physics/Collider.h"

#include <cstdint>
#include <functional>
#include <vector>

namespace Engine {

class Rigidbody;
class Transform;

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

    // The body whose shape a collider on this object is part of: the nearest active and enabled
    // body on the object or above it, or nullptr.
    static Rigidbody* BodyOf(const GameObject& _Object);

    // A body's mass, centre of mass and inertia tensor (kg m^2) in world space, as the step
    // sees them now: its mass spread evenly over the solids of its shape.
    struct BodyMass {
        float mass = 0.0f;
        Vector3 center{0.0f};
        glm::mat3 inertia{1.0f};
    };
    BodyMass MeasureBody(const Rigidbody& _Body) const;

private:
    struct Obstacle {
        Collider* collider;
        Bounds bounds;
    };
    // A collider of a moving body, with its box at the start of the step.
    struct Part {
        Collider* collider;
        Bounds bounds;
        int body;
    };
    // A point or ball of a body's shape: its centre relative to the centre of mass, in the
    // body's frame (its transform's rotation).
    struct Sample {
        Vector3 local;
        float radius;
        const Collider* owner;
    };
    struct Body {
        Rigidbody* rigidbody;
        Transform* transform;
        // The transform and the centre of mass at the start of the step, and now.
        Vector3 position0;
        Quaternion rotation0;
        Vector3 center0;
        Vector3 center;
        Quaternion rotation;
        Vector3 localCenter; // centre of mass from the transform's position, in the body's frame
        Vector3 velocity;
        Vector3 angularVelocity;
        Vector3 acceleration;
        float inverseMass;
        glm::mat3 inverseInertiaLocal;
        glm::mat3 inverseInertia; // in world axes, for the current rotation
        float reach;              // farthest point of the shape from the centre of mass
        float travel;             // how far the shape may move in this step
        Bounds sweep;
        size_t firstSample, sampleCount;
        size_t firstPart, partCount;
        size_t firstNear, nearCount;
        bool sleeping;
        bool moved;    // simulated in this step
        bool touched;  // has a contact in the current sub-step
        Vector3 push;  // depenetration of the current sub-step
    };
    // One touch, the same from sub-step to sub-step and step to step: a sample of a collider
    // against another collider.
    struct ContactKey {
        const Collider* owner;
        const Collider* other;
        size_t sample; // within its body
        bool operator==(const ContactKey&) const = default;
        bool operator<(const ContactKey& _Other) const
        {
            if (owner != _Other.owner) return std::less<const Collider*>()(owner, _Other.owner);
            if (other != _Other.other) return std::less<const Collider*>()(other, _Other.other);
            return sample < _Other.sample;
        }
    };
    // The impulses a touch took, to start the next solve from.
    struct Memory {
        ContactKey key;
        Vector3 normal;
        float normalImpulse;
        Vector3 friction;
        Vector3 rolling;
        bool operator<(const Memory& _Other) const { return key < _Other.key; }
    };
    struct Contact {
        ContactKey key;
        int a;  // the body whose sample touches
        int b;  // the body it touches, or -1 for an obstacle
        ContactPoint contact; // normal out of b towards a
        Vector3 armA, armB;   // from each centre of mass to the contact point
        float friction;
        float bounce;
        float rollingLever; // rolling friction times the touching ball's radius
        Vector3 rollingAxis;
        float rollingMass;
        float rollingImpulse;
        float normalMass;
        float tangentMass[2];
        Vector3 tangents[2];
        float targetSpeed;
        float normalImpulse;
        float tangentImpulse[2];
    };

    void PrepareBody(Body& _Body);
    void BuildIslands(float _DeltaTime);
    bool HasSupport(int _Body);
    void SimulateIsland(size_t _FirstMember, size_t _MemberCount, size_t _FirstPair, size_t _PairCount, float _DeltaTime);
    // Contacts of body _A's samples with the obstacles near it and with body _B's parts.
    void CollideWithObstacles(int _A, float _Probe, float _Inflate);
    void CollideWithBody(int _A, int _B, float _Inflate);
    void AddContact(int _A, int _B, size_t _Sample, const Collider* _Other, const ContactPoint& _Touch);
    static const Memory* Recall(const std::vector<Memory>& _Memories, const ContactKey& _Key);
    void WriteBack();

    std::vector<Collider*> m_Colliders;
    std::vector<Rigidbody*> m_Bodies;
    Vector3 m_Gravity{0.0f, -9.81f, 0.0f};

    // Scratch space kept between steps so that a step does not allocate once warmed up.
    std::vector<Obstacle> m_Obstacles;
    std::vector<Part> m_Parts;
    std::vector<Part> m_PartScratch;
    std::vector<Body> m_Solver;
    std::vector<Sample> m_Samples;
    std::vector<ShapeSphere> m_Shape;
    std::vector<size_t> m_Near;                // obstacle indices, per body
    std::vector<std::pair<int, int>> m_Pairs;  // bodies whose sweeps meet, by island
    std::vector<int> m_Islands;                // island roots, then members by island
    std::vector<int> m_Members;
    std::vector<int> m_Order;
    std::vector<int> m_Depths;
    std::vector<Contact> m_Contacts;
    std::vector<Memory> m_Memory;        // of the last step, sorted
    std::vector<Memory> m_NextMemory;
    std::vector<Memory> m_SubStepMemory; // of the island's last sub-step, sorted
};

} // namespace Engine
