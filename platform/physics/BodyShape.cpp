/*
 * Reduces a body's colliders to sample spheres, inverse mass, inverse inertia, a centre of mass
 * and a reach. Build gathers the pieces and solids in world space, lets MassOf settle mass and
 * centre, then turns the results into the body's frame. It also records how each collider was
 * placed, and IsCurrent compares those records with the present state to tell whether Build has to
 * run again. Measure takes the same route through MassOf but stores nothing and stays in world
 * space.
 */
#include "platform/physics/BodyShape.h"
#include "platform/core/Transform.h"
#include "platform/math/Rotation.h"
#include "platform/physics/MassProperties.h"

#include <algorithm>
#include <cmath>

namespace Engine {

namespace {

// A placement in the body's frame is taken as unchanged within this (rounding as the body turns).
constexpr float c_PlacementTolerance = 1e-5f;

bool Near(const Vector3& _A, const Vector3& _B, float _Tolerance)
{
    const Vector3 gap = glm::abs(_A - _B);
    return gap.x <= _Tolerance && gap.y <= _Tolerance && gap.z <= _Tolerance;
}

BodyShape::Mass MassOf(float _Mass, const MassProperties& _Solids, const std::vector<ShapeSphere>& _Shape, const Vector3& _Position)
{
    BodyShape::Mass result;
    // The floor keeps the inverse mass finite for a mass of zero or below.
    result.mass = std::max(_Mass, 1e-4f);
    if (_Solids.volume > 1e-12f) {
        result.center = _Solids.centroid;
        // The solids' inertia is per unit density, so it is scaled by the density: mass 10 over
        // volume 2 gives a factor of 5.
        result.inertia = _Solids.inertia * (result.mass / _Solids.volume);
    } else if (!_Shape.empty()) {
        // Starts inside out, so that the first piece sets both corners.
        Vector3 low(INFINITY), high(-INFINITY);
        for (const ShapeSphere& piece : _Shape) {
            low = glm::min(low, piece.center - Vector3(piece.radius));
            high = glm::max(high, piece.center + Vector3(piece.radius));
        }
        result.center = (low + high) * 0.5f;
        // A least thickness keeps the volume divided by below above zero: a flat 2 by 2 mesh
        // counts as 2 x 2 x 0.05 = 0.2.
        const Vector3 size = glm::max(high - low, Vector3(0.05f));
        result.inertia = MassProperties::Box(result.center, glm::mat3(1.0f), size * 0.5f).inertia * (result.mass / (size.x * size.y * size.z));
    } else {
        result.center = _Position;
        result.inertia = glm::mat3(0.1f * result.mass);
    }
    return result;
}

} // namespace

BodyShape::Mass BodyShape::Measure(std::span<Collider* const> _Colliders, const Vector3& _Position, float _Mass)
{
    MassProperties solids;
    std::vector<ShapeSphere> shape;
    for (const Collider* collider : _Colliders) {
        solids.Add(collider->GetMassProperties());
        collider->AppendShape(shape);
    }
    return MassOf(_Mass, solids, shape, _Position);
}

BodyShape::Source BodyShape::Describe(const Collider& _Collider, const Vector3& _Position, const glm::mat3& _ToBody)
{
    const Matrix4x4& world = _Collider.GetTransform()->LocalToWorldMatrix();
    // Both parts are relative to the body, so a body that moves or turns together with its
    // colliders leaves them unchanged but for rounding.
    return {&_Collider, _Collider.GetShapeKey(), _ToBody * glm::mat3(world), _ToBody * (Vector3(world[3]) - _Position)};
}

bool BodyShape::IsCurrent(std::span<Collider* const> _Colliders, const Vector3& _Position, const Quaternion& _Rotation, float _Mass) const
{
    // The counts have to match before the loop may index m_Sources alongside _Colliders.
    if (!m_Built || _Mass != m_Mass || _Colliders.size() != m_Sources.size()) return false;
    const glm::mat3 toBody = glm::transpose(glm::mat3_cast(_Rotation));
    for (size_t i = 0; i < _Colliders.size(); ++i) {
        const Source& was = m_Sources[i];
        // Compared position by position: the same colliders in another order count as a change.
        if (_Colliders[i] != was.collider) return false;
        const Source now = Describe(*_Colliders[i], _Position, toBody);
        if (!(now.key == was.key)) return false;
        // Rounding grows with the numbers involved, so the tolerance does too: an axis of length
        // 100 allows 1e-3 instead of 1e-5.
        const float size = std::max({1.0f, glm::length(was.linear[0]), glm::length(was.linear[1]), glm::length(was.linear[2]), glm::length(was.offset)});
        for (int axis = 0; axis < 3; ++axis) {
            if (!Near(now.linear[axis], was.linear[axis], c_PlacementTolerance * size)) return false;
        }
        if (!Near(now.offset, was.offset, c_PlacementTolerance * size)) return false;
    }
    return true;
}

void BodyShape::Build(std::span<Collider* const> _Colliders, const Vector3& _Position, const Quaternion& _Rotation, float _Mass)
{
    const glm::mat3 toBody = glm::transpose(glm::mat3_cast(_Rotation));
    m_Sources.clear();
    for (const Collider* collider : _Colliders) m_Sources.push_back(Describe(*collider, _Position, toBody));
    // The mass as given, not the clamped one, since IsCurrent compares it exactly with what the
    // caller passes.
    m_Mass = _Mass;
    m_Built = true;

    // Made in world space, then taken into the body's frame.
    MassProperties solids;
    std::vector<ShapeSphere> shape;
    std::vector<size_t> firsts; // each collider's first piece
    for (const Collider* collider : _Colliders) {
        solids.Add(collider->GetMassProperties());
        firsts.push_back(shape.size());
        collider->AppendShape(shape);
    }
    const Mass mass = MassOf(_Mass, solids, shape, _Position);
    m_LocalCenter = toBody * (mass.center - _Position);
    m_InverseMass = 1.0f / mass.mass;
    // R * I * transpose(R) turns the world tensor into the body's frame.
    m_InverseInertia = glm::inverse(toBody * mass.inertia * glm::transpose(toBody));
    m_Samples.clear();
    m_Reach = 0.0f;
    for (size_t c = 0; c < _Colliders.size(); ++c) {
        // A collider's pieces run up to the next one's first piece, the last one's to the end of
        // the list.
        const size_t end = c + 1 < _Colliders.size() ? firsts[c + 1] : shape.size();
        const int first = static_cast<int>(firsts[c]);
        for (size_t k = firsts[c]; k < end; ++k) {
            const ShapeSphere& piece = shape[k];
            const bool between = piece.between[0] >= 0 && piece.between[1] >= 0;
            // Indices in between count from the collider's own first piece, so they are shifted to
            // the whole list: 0 and 4 in a collider starting at 20 become 20 and 24. This holds
            // because m_Samples gets one entry per piece, in the same order.
            m_Samples.push_back({toBody * (piece.center - mass.center), piece.radius, _Colliders[c],
                                 {between ? first + piece.between[0] : -1, between ? first + piece.between[1] : -1}, piece.share});
            m_Reach = std::max(m_Reach, glm::length(m_Samples.back().local) + piece.radius);
        }
    }
}

} // namespace Engine
