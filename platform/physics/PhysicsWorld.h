#pragma once
// The colliders and bodies of the running scenes, the queries over them and the physics step.
// Owned by the runtime; colliders and bodies join it while they are active and enabled. Game
// code uses the Physics:: functions (Physics.h) rather than this class.

#include "platform/math/Bounds.h"
#include "platform/math/MathTypes.h"
#include "platform/physics/BodyShape.h"
#include "platform/physics/Collider.h"
#include "platform/physics/ContactMemory.h"

#include <cstdint>
#include <span>
#include <vector>

namespace Engine {

class Joint;
class Rigidbody;
class Transform;

class PhysicsWorld {
public:
    void Add(Collider& _Collider);
    void Remove(Collider& _Collider);
    void Add(Rigidbody& _Body);
    void Remove(Rigidbody& _Body);
    void Add(Joint& _Joint);
    void Remove(Joint& _Joint);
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
    using BodyMass = BodyShape::Mass;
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
    struct Body {
        Rigidbody* rigidbody;
        Transform* transform;
        // The transform and the centre of mass at the start of the step, and now.
        Vector3 position0;
        Quaternion rotation0;
        Vector3 center0;
        Vector3 center;
        Quaternion rotation;
        glm::mat3 turn;     // the rotation now, as a matrix
        Vector3 localCenter; // centre of mass from the transform's position, in the body's frame
        Vector3 velocity;
        Vector3 angularVelocity;
        Vector3 acceleration;
        float inverseMass;
        glm::mat3 inverseInertiaLocal;
        glm::mat3 inverseInertia; // in world axes, for the current rotation
        float reach;              // farthest point of the shape from the centre of mass
        float travel;             // how far the shape may move in this step
        Bounds partBox;           // around its parts at the start of the step
        Bounds sweep;
        const ShapeSample* samples; // its shape's
        size_t firstSample, sampleCount; // firstSample: where its samples are placed
        size_t firstPart, partCount;
        size_t firstNear, nearCount;
        bool sleeping;
        bool jointed;  // held by a joint in this step
        bool placed;   // its samples are placed for the pose it has now
        bool moved;    // simulated in this step
        bool touched;  // has a contact in the current sub-step
        Vector3 push;  // depenetration of the current sub-step
    };
    // What the solver changes of a body, kept together; the last entry stands for everything
    // that does not move (no inverse mass, no velocity).
    struct Motion {
        Vector3 velocity;
        float inverseMass;
        Vector3 angularVelocity;
    };
    // One direction a contact pushes or rubs along: the relative velocity along it is
    // dot(va - vb, direction) + dot(wa, turnA) - dot(wb, turnB), and an impulse j along it
    // changes the spins by spinA * j and -spinB * j.
    struct Row {
        Vector3 direction;
        Vector3 turnA, turnB;
        Vector3 spinA, spinB;
        float mass;
        float impulse;
    };
    struct Contact {
        ContactKey key;
        int a;  // the body whose sample touches
        int b;  // the body it touches, or -1 for an obstacle
        int motionB; // b's motion, or the still one
        ContactPoint contact; // normal out of b towards a
        float friction;
        float bounce;
        float rollingLever; // rolling friction times the touching ball's radius
        float targetSpeed;
        Row normal;
        Row tangents[2];
        Row rolling; // direction: the axis of the spin it works against (mass 0: none)
    };

    // A joint as the step solves it: the point rows as one block, and up to four turning rows
    // (a hinge's two that keep the axes in line, the limits that are near).
    struct JointRows {
        Joint* joint;
        int a;        // the joint's body
        int b;        // the connected body, or -1 when it does not move
        int motionB;  // b's motion, or the still one
        Vector3 localA;      // the anchor from a's centre of mass, in a's frame
        Vector3 localB;      // from b's centre, in b's frame; world space when b does not move
        Quaternion still;    // the rotation of a connected side that does not move
        Vector3 axis;        // the twist axis in a's frame, of unit length
        Quaternion rest;
        bool hinge;
        float swing, twistMin, twistMax;
        // Of the current sub-step:
        Vector3 armA, armB;
        glm::mat3 pointMass;     // the inverse of the point block's mass matrix
        glm::mat3 spinA, spinB;  // inverse inertia times the cross product with the arm
        Vector3 pointTarget;     // the velocity that closes the gap
        Vector3 pointImpulse;
        struct Turn {
            Vector3 axis;
            Vector3 spinA, spinB;
            float mass;
            float target;
            float low, high;
            float impulse;
        };
        Turn turns[4];
        int turnCount;
    };

    void PrepareBody(Body& _Body);
    void GatherJoints();
    static glm::mat3 PointMass(const Body& _A, const Body* _B, const Vector3& _ArmA, const Vector3& _ArmB);
    void PrepareJoint(JointRows& _Rows, float _SubStep);
    void SolveJoint(JointRows& _Rows);
    void StoreJoint(const JointRows& _Rows);
    void ProjectJoints(std::span<JointRows> _Joints);
    // Turns the body by a small rotation (an axis times radians).
    static void TurnBy(Body& _Body, const Vector3& _By);
    bool Collide(int _A, int _B) const;
    void BuildIslands(float _DeltaTime);
    void WakeUnsupported();
    // Whether something touches the sleeping body (and remembers what).
    bool FindSupport(int _Body);
    struct IslandRange {
        size_t firstMember, memberCount;
        size_t firstPair, pairCount;
        size_t firstJoint, jointCount;
    };
    void SimulateIsland(const IslandRange& _Island, float _DeltaTime);
    void PlaceSamples(Body& _Body);
    // Where a sample of the body is now (_Sample counts from the first of every body's).
    Vector3 SamplePosition(const Body& _Body, size_t _Sample) const;
    // Body _A's samples against the obstacles near it (or only _Only), and against body _B's
    // parts. _Visit gets each touch (sample, other collider, contact) and returns true to stop;
    // the functions return whether one did.
    template <class Visit>
    bool TouchObstacles(int _A, float _Probe, float _Inflate, Visit&& _Visit, const Collider* _Only = nullptr);
    template <class Visit>
    bool TouchBody(int _A, int _B, float _Inflate, Visit&& _Visit);
    void AddContact(int _A, int _B, size_t _Sample, const Collider* _Other, const ContactPoint& _Touch);
    // Of the contacts from _First on (one body's samples against one thing), drops those of
    // samples whose two ends touch the same way.
    void DropInBetween(size_t _First);
    void PrepareContact(Contact& _Contact, const ContactMemory& _Memory);
    void WriteBack();
    Rigidbody* OwnerOf(const GameObject& _Object) const;

    std::vector<Collider*> m_Colliders;
    std::vector<Rigidbody*> m_Bodies;
    std::vector<Joint*> m_Joints;
    Vector3 m_Gravity{0.0f, -9.81f, 0.0f};

    // Scratch space kept between steps so that a step does not allocate once warmed up.
    std::vector<std::pair<const GameObject*, Rigidbody*>> m_Owners; // active bodies by object
    std::vector<Obstacle> m_Obstacles;
    std::vector<Part> m_Parts;
    std::vector<Part> m_PartScratch;
    std::vector<Body> m_Solver;
    std::vector<Motion> m_Motion;
    std::vector<Vector3> m_Placed;             // each moving body's samples in world space, now
    std::vector<Collider*> m_BodyColliders;
    std::vector<size_t> m_Near;                // obstacle indices, per body
    std::vector<std::pair<int, int>> m_Pairs;  // bodies whose sweeps meet, not both asleep, by island
    std::vector<int> m_Islands;                // island roots, then members by island
    std::vector<int> m_Members;
    std::vector<int> m_Order;
    std::vector<int> m_Depths;
    std::vector<char> m_Supported;
    std::vector<Contact> m_Contacts;
    std::vector<JointRows> m_JointRows;             // by island
    std::vector<std::pair<int, int>> m_Unpaired;  // joined bodies that do not collide, sorted
    ContactMemory m_Memory;        // of the last step
    ContactMemory m_NextMemory;
    ContactMemory m_SubStepMemory; // of the island's last sub-step
};

} // namespace Engine
