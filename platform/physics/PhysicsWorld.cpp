#include "platform/physics/PhysicsWorld.h"
#include "platform/core/CreationOrder.h"
#include "platform/core/GameObject.h"
#include "platform/core/Layers.h"
#include "platform/math/Mathf.h"
#include "platform/math/Rotation.h"
#include "platform/physics/Rigidbody.h"

#include <algorithm>
#include <cmath>

namespace Engine {

namespace {

// Bodies rest this far inside what carries them, so that their contacts hold from step to step.
constexpr float c_Slop = 0.005f;
// Of the remaining depth, the share pushed out in one sub-step.
constexpr float c_PushShare = 0.8f;
// Slower impacts do not bounce.
constexpr float c_BounceThreshold = 1.0f;
constexpr int c_SolverIterations = 8;
constexpr int c_MaxSubSteps = 16;
constexpr float c_MaxTravelPerSubStep = 0.1f;
// A long frame (a stall) is not simulated in full.
constexpr float c_MaxDeltaTime = 1.0f / 3.0f;
constexpr float c_SleepSpeed = 0.08f;
constexpr float c_SleepAngularSpeed = 0.12f;
constexpr float c_SleepDelay = 0.5f;
// How much of a sleeping body's shape may be lifted off before it notices the loss of support.
constexpr float c_SupportGap = 0.02f;

bool IsMoving(const Rigidbody* _Body) { return _Body && _Body->IsActiveAndEnabled() && !_Body->IsKinematic(); }

} // namespace

void PhysicsWorld::Add(Collider& _Collider) { InsertInCreationOrder(m_Colliders, _Collider); }

void PhysicsWorld::Remove(Collider& _Collider) { std::erase(m_Colliders, &_Collider); }

void PhysicsWorld::Add(Rigidbody& _Body) { InsertInCreationOrder(m_Bodies, _Body); }

void PhysicsWorld::Remove(Rigidbody& _Body) { std::erase(m_Bodies, &_Body); }

bool PhysicsWorld::Raycast(const Vector3& _Origin, const Vector3& _Direction, RaycastHit& _Hit, float _MaxDistance, uint32_t _LayerMask) const
{
    const Vector3 direction = Normalize(_Direction);
    if (direction == VectorZero || !(_MaxDistance > 0.0f)) return false;
    bool found = false;
    float nearest = _MaxDistance;
    RaycastHit candidate;
    for (const Collider* collider : m_Colliders) {
        if (!LayerMask::Contains(_LayerMask, collider->GetGameObject()->GetLayer())) continue;
        if (collider->Raycast(_Origin, direction, nearest, candidate) && (!found || candidate.distance < nearest)) {
            _Hit = candidate;
            nearest = candidate.distance;
            found = true;
        }
    }
    return found;
}

bool PhysicsWorld::CheckSphere(const Vector3& _Center, float _Radius, uint32_t _LayerMask) const
{
    for (const Collider* collider : m_Colliders) {
        if (LayerMask::Contains(_LayerMask, collider->GetGameObject()->GetLayer()) && collider->IntersectsSphere(_Center, _Radius)) return true;
    }
    return false;
}

void PhysicsWorld::OverlapSphere(const Vector3& _Center, float _Radius, uint32_t _LayerMask, std::vector<Collider*>& _Results) const
{
    _Results.clear();
    for (Collider* collider : m_Colliders) {
        if (LayerMask::Contains(_LayerMask, collider->GetGameObject()->GetLayer()) && collider->IntersectsSphere(_Center, _Radius)) _Results.push_back(collider);
    }
}

Rigidbody* PhysicsWorld::MovingRootOf(const GameObject& _Object)
{
    Rigidbody* root = nullptr;
    for (const Transform* at = _Object.GetTransform(); at; at = at->GetParent()) {
        Rigidbody* body = at->GetGameObject()->GetComponent<Rigidbody>();
        if (IsMoving(body)) root = body;
    }
    return root;
}

void PhysicsWorld::Step(float _DeltaTime)
{
    if (!(_DeltaTime > 0.0f) || m_Bodies.empty()) return;
    const float deltaTime = std::min(_DeltaTime, c_MaxDeltaTime);

    // Who moves with whom is settled once per step; bodies only move transforms, which changes
    // none of it.
    m_Obstacles.clear();
    m_Parts.clear();
    m_BodyRoots.clear();
    for (Collider* collider : m_Colliders) {
        if (collider->IsTrigger()) continue;
        if (Rigidbody* root = MovingRootOf(*collider->GetGameObject())) m_Parts.emplace_back(root, collider);
        else m_Obstacles.push_back({collider, collider->GetBounds()});
    }
    for (Rigidbody* body : m_Bodies) {
        if (IsMoving(body)) m_BodyRoots.emplace_back(body, MovingRootOf(*body->GetGameObject()));
    }
    for (const auto& [body, root] : m_BodyRoots) {
        if (body == root) StepBody(*body, deltaTime);
    }
}

void PhysicsWorld::FindContacts(const Vector3& _CenterOfMass, const Quaternion& _Rotation, const Vector3& _LocalCenter, float _Probe, float _Inflate)
{
    m_Contacts.clear();
    for (size_t i = 0; i < m_Shape.size(); ++i) {
        const Vector3 center = _CenterOfMass + _Rotation * (m_Shape[i].center - _LocalCenter);
        const float radius = m_Shape[i].radius + _Inflate;
        for (const Obstacle* obstacle : m_Near) {
            Contact contact{};
            if (!obstacle->collider->SphereContact(center, radius, _Probe, contact.contact)) continue;
            contact.arm = contact.contact.point - _CenterOfMass;
            contact.friction = 0.5f * (m_ShapeOwners[i]->GetFriction() + obstacle->collider->GetFriction());
            contact.bounce = 0.5f * (m_ShapeOwners[i]->GetBounciness() + obstacle->collider->GetBounciness());
            m_Contacts.push_back(contact);
        }
    }
}

void PhysicsWorld::StepBody(Rigidbody& _Body, float _DeltaTime)
{
    Transform& transform = *_Body.GetTransform();
    const Vector3 position = transform.GetPosition();
    Quaternion rotation = transform.GetRotation();

    // The shape in the body's frame (rotation and position, not scale).
    m_Shape.clear();
    m_ShapeOwners.clear();
    for (const auto& [root, collider] : m_Parts) {
        if (root != &_Body) continue;
        const size_t first = m_Shape.size();
        collider->AppendShape(m_Shape);
        m_ShapeOwners.resize(m_Shape.size(), collider);
        for (size_t i = first; i < m_Shape.size(); ++i) m_Shape[i].center = Inverse(rotation) * (m_Shape[i].center - position);
    }

    // Mass of the body and everything welded to it; inertia of a solid box around the shape.
    float mass = 0.0f;
    for (const auto& [body, root] : m_BodyRoots) {
        if (root == &_Body) mass += std::max(body->m_Mass, 1e-4f);
    }
    Vector3 low(0.0f), high(0.0f);
    if (!m_Shape.empty()) {
        low = Vector3(INFINITY);
        high = Vector3(-INFINITY);
        for (const ShapeSphere& piece : m_Shape) {
            low = glm::min(low, piece.center - Vector3(piece.radius));
            high = glm::max(high, piece.center + Vector3(piece.radius));
        }
    }
    const Vector3 localCenter = (low + high) * 0.5f;
    const Vector3 size = m_Shape.empty() ? Vector3(1.0f) : glm::max(high - low, Vector3(0.05f));
    const Vector3 inertia = mass / 12.0f * Vector3(size.y * size.y + size.z * size.z, size.x * size.x + size.z * size.z, size.x * size.x + size.y * size.y);
    const Vector3 inverseInertia = 1.0f / inertia;
    const float inverseMass = 1.0f / mass;
    const float reach = 0.5f * glm::length(size);

    Vector3& velocity = _Body.m_Velocity;
    Vector3& angularVelocity = _Body.m_AngularVelocity;
    const Vector3 acceleration = (_Body.m_UseGravity ? m_Gravity : VectorZero) + _Body.m_PendingAcceleration;
    _Body.m_PendingAcceleration = VectorZero;
    Vector3 centerOfMass = position + rotation * localCenter;

    // Obstacles within reach of this step.
    const float travel = (glm::length(velocity) + glm::length(angularVelocity) * reach) * _DeltaTime + glm::length(acceleration) * _DeltaTime * _DeltaTime;
    const Bounds sweep{centerOfMass, Vector3(reach + travel + 0.1f)};
    m_Near.clear();
    for (const Obstacle& obstacle : m_Obstacles) {
        if (obstacle.bounds.Intersects(sweep)) m_Near.push_back(&obstacle);
    }

    if (_Body.m_Sleeping) {
        FindContacts(centerOfMass, rotation, localCenter, c_SupportGap, c_SupportGap);
        if (!m_Contacts.empty()) return;
        _Body.WakeUp();
    }

    const int subSteps = std::clamp(static_cast<int>(std::ceil(travel / c_MaxTravelPerSubStep)), 1, c_MaxSubSteps);
    const float h = _DeltaTime / static_cast<float>(subSteps);
    for (int step = 0; step < subSteps; ++step) {
        velocity += acceleration * h;
        velocity *= 1.0f / (1.0f + std::max(_Body.m_Drag, 0.0f) * h);
        angularVelocity *= 1.0f / (1.0f + std::max(_Body.m_AngularDrag, 0.0f) * h);

        const float probe = (glm::length(velocity) + glm::length(angularVelocity) * reach) * h + 0.05f;
        FindContacts(centerOfMass, rotation, localCenter, probe, 0.0f);

        // Sequential impulses: friction within the cone of the normal impulse found so far,
        // normal impulses that only push.
        const glm::mat3 turn = glm::mat3_cast(rotation);
        const glm::mat3 worldInverseInertia = turn * glm::mat3(inverseInertia.x, 0.0f, 0.0f, 0.0f, inverseInertia.y, 0.0f, 0.0f, 0.0f, inverseInertia.z) * glm::transpose(turn);
        auto massAlong = [&](const Vector3& _Arm, const Vector3& _Direction) {
            const Vector3 turning = glm::cross(_Arm, _Direction);
            const float k = inverseMass + glm::dot(turning, worldInverseInertia * turning);
            return k > 0.0f ? 1.0f / k : 0.0f;
        };
        auto apply = [&](const Vector3& _Arm, const Vector3& _Impulse) {
            velocity += _Impulse * inverseMass;
            angularVelocity += worldInverseInertia * glm::cross(_Arm, _Impulse);
        };
        for (Contact& contact : m_Contacts) {
            const Vector3& normal = contact.contact.normal;
            contact.normalMass = massAlong(contact.arm, normal);
            const Vector3 relative = velocity + glm::cross(angularVelocity, contact.arm);
            const float approach = glm::dot(relative, normal);
            contact.targetSpeed = approach < -c_BounceThreshold ? -contact.bounce * approach : 0.0f;
            const Vector3 slide = relative - normal * approach;
            const Vector3 side = glm::length(slide) > 1e-6f ? slide : (std::abs(normal.x) < 0.9f ? glm::cross(normal, VectorRight) : glm::cross(normal, VectorUp));
            contact.tangents[0] = glm::normalize(side - normal * glm::dot(side, normal));
            contact.tangents[1] = glm::cross(normal, contact.tangents[0]);
            for (int k = 0; k < 2; ++k) contact.tangentMass[k] = massAlong(contact.arm, contact.tangents[k]);
        }
        for (int iteration = 0; iteration < c_SolverIterations; ++iteration) {
            for (Contact& contact : m_Contacts) {
                for (int k = 0; k < 2; ++k) {
                    const float along = glm::dot(velocity + glm::cross(angularVelocity, contact.arm), contact.tangents[k]);
                    const float limit = contact.friction * contact.normalImpulse;
                    const float before = contact.tangentImpulse[k];
                    contact.tangentImpulse[k] = std::clamp(before - along * contact.tangentMass[k], -limit, limit);
                    apply(contact.arm, contact.tangents[k] * (contact.tangentImpulse[k] - before));
                }
                const float along = glm::dot(velocity + glm::cross(angularVelocity, contact.arm), contact.contact.normal);
                const float before = contact.normalImpulse;
                contact.normalImpulse = std::max(before + (contact.targetSpeed - along) * contact.normalMass, 0.0f);
                apply(contact.arm, contact.contact.normal * (contact.normalImpulse - before));
            }
        }

        const float spin = glm::length(angularVelocity), maxSpin = std::max(_Body.m_MaxAngularVelocity, 0.0f);
        if (spin > maxSpin) angularVelocity *= maxSpin / spin;

        centerOfMass += velocity * h;
        rotation = NormalizeQuat(rotation + (Quaternion(0.0f, angularVelocity.x, angularVelocity.y, angularVelocity.z) * rotation) * (0.5f * h));

        // Push out of what is left of each depth, no faster than the body allows.
        Vector3 push(0.0f);
        for (const Contact& contact : m_Contacts) {
            const Vector3& normal = contact.contact.normal;
            const float closing = glm::dot(velocity + glm::cross(angularVelocity, contact.arm), normal) * h;
            const float remaining = contact.contact.depth - closing - c_Slop - glm::dot(push, normal);
            if (remaining > 0.0f) push += normal * (remaining * c_PushShare);
        }
        const float limit = std::max(_Body.m_MaxDepenetrationVelocity, 0.0f) * h;
        const float pushLength = glm::length(push);
        if (pushLength > limit) push *= limit / pushLength;
        centerOfMass += push;

        // Resting: held up by something, barely moving, and not being pushed out any more.
        const bool resting = !m_Contacts.empty() && glm::length(velocity) < c_SleepSpeed && glm::length(angularVelocity) < c_SleepAngularSpeed && pushLength < 1e-4f;
        _Body.m_RestTime = resting ? _Body.m_RestTime + h : 0.0f;
        if (_Body.m_RestTime >= c_SleepDelay) {
            _Body.m_Sleeping = true;
            velocity = VectorZero;
            angularVelocity = VectorZero;
            break;
        }
    }
    transform.SetPositionAndRotation(centerOfMass - rotation * localCenter, rotation);
}

} // namespace Engine
