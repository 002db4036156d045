#pragma once
// A moving body's shape as the physics step uses it, in the body's own frame (its transform's
// position and rotation): the points and balls it meets others with, its mass, centre of mass
// and inertia. A body keeps it from step to step and has it made again only when one of its
// colliders changed: another set of colliders, another size or mesh (Collider::GetShapeKey),
// another placement under the body, or another mass.

#include "platform/math/MathTypes.h"
#include "platform/physics/Collider.h"

#include <span>
#include <vector>

namespace Engine {

// A point or ball of the shape: its centre relative to the centre of mass, in the body's frame.
struct ShapeSample {
    Vector3 local;
    float radius;
    const Collider* owner;
    int between[2]; // samples of the same collider it lies in line between, -1: none (see ShapeSphere)
    float share;
};

class BodyShape {
public:
    // Whether the shape was made from these colliders (not triggers), as they are now placed
    // under a body at _Position and _Rotation, for this mass.
    bool IsCurrent(std::span<Collider* const> _Colliders, const Vector3& _Position, const Quaternion& _Rotation, float _Mass) const;
    void Build(std::span<Collider* const> _Colliders, const Vector3& _Position, const Quaternion& _Rotation, float _Mass);
    bool IsBuilt() const { return m_Built; }

    // A body's mass spread evenly over the solids of these colliders: its centre of mass and
    // inertia tensor (kg m^2) in world space. A shape without volume (a flat mesh) counts as the
    // box around its points, a body without a shape as a small ball at _Position.
    struct Mass {
        float mass = 0.0f;
        Vector3 center{0.0f};
        glm::mat3 inertia{1.0f};
    };
    static Mass Measure(std::span<Collider* const> _Colliders, const Vector3& _Position, float _Mass);

    const std::vector<ShapeSample>& GetSamples() const { return m_Samples; }
    // The centre of mass from the body's position, in the body's frame.
    const Vector3& GetLocalCenter() const { return m_LocalCenter; }
    float GetInverseMass() const { return m_InverseMass; }
    const glm::mat3& GetInverseInertia() const { return m_InverseInertia; } // in the body's frame
    // The farthest any point of the shape lies from the centre of mass.
    float GetReach() const { return m_Reach; }

private:
    // A collider as the shape was made from it.
    struct Source {
        const Collider* collider;
        Collider::ShapeKey key;
        glm::mat3 linear; // its placement in the body's frame
        Vector3 offset;
    };
    static Source Describe(const Collider& _Collider, const Vector3& _Position, const glm::mat3& _ToBody);

    bool m_Built = false;
    std::vector<Source> m_Sources;
    float m_Mass = 0.0f;
    std::vector<ShapeSample> m_Samples;
    Vector3 m_LocalCenter{0.0f};
    float m_InverseMass = 1.0f;
    glm::mat3 m_InverseInertia{1.0f};
    float m_Reach = 0.0f;
};

} // namespace Engine
