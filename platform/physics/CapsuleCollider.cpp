/*
 * Treats a capsule as a world-space segment with a radius, which ToWorld derives from the matrix
 * and the fields. Sphere tests then need only the segment's nearest point, and a ray is tried
 * against two end spheres and the cylinder between them. Unlike the box, nothing is cached, so
 * each call works the segment out again. A moving body gets a row of balls along the segment
 * instead.
 */
#include "platform/physics/CapsuleCollider.h"
#include "platform/assets/Fields.h"
#include "platform/physics/ShapeMath.h"

#include <algorithm>
#include <cmath>

namespace Engine {

FORGE_DEFINE_TYPE(CapsuleCollider)

void CapsuleCollider::DeclareFields(Fields<CapsuleCollider>& _Fields)
{
    _Fields.Add("m_Center", &CapsuleCollider::m_Center);
    _Fields.Add("m_Radius", &CapsuleCollider::m_Radius);
    _Fields.Add("m_Height", &CapsuleCollider::m_Height);
    _Fields.Add("m_Direction", &CapsuleCollider::m_Direction);
}

CapsuleCollider::Segment CapsuleCollider::ToWorld(const Matrix4x4& _World) const
{
    const int axis = static_cast<int>(m_Direction);
    const Vector3 scales = ShapeMath::AxisScales(_World);
    // The two axes across the capsule are found by wrapping round: for Y they are Z and X. Scales
    // 2 and 3 with radius 0.5 give 1.5.
    const float radius = std::abs(m_Radius) * std::max(scales[(axis + 1) % 3], scales[(axis + 2) % 3]);
    // The height includes the round ends, so the radius comes off each half: height 2 and radius
    // 0.5 leave a half segment of 0.5. At 0 both ends meet and the capsule is a sphere.
    const float half = std::max(std::abs(m_Height) * scales[axis] * 0.5f - radius, 0.0f);
    const Vector3 center = Vector3(_World * Vector4(m_Center, 1.0f));
    const Vector3 along = scales[axis] > 0.0f ? Vector3(_World[axis]) / scales[axis] : Vector3(0.0f);
    return {center - along * half, center + along * half, radius};
}

void CapsuleCollider::GetWorldSegment(Vector3& _A, Vector3& _B, float& _Radius) const
{
    const Segment segment = ToWorld(WorldMatrix());
    _A = segment.a;
    _B = segment.b;
    _Radius = segment.radius;
}

Bounds CapsuleCollider::ComputeBounds(const Matrix4x4& _LocalToWorld) const
{
    const Segment segment = ToWorld(_LocalToWorld);
    // A box around both end balls also holds everything between them.
    return Bounds::FromMinMax(glm::min(segment.a, segment.b) - Vector3(segment.radius), glm::max(segment.a, segment.b) + Vector3(segment.radius));
}

bool CapsuleCollider::RaycastShape(const Matrix4x4& _LocalToWorld, const Vector3& _Origin, const Vector3& _Direction, float _MaxDistance, RaycastHit& _Hit) const
{
    const Segment s = ToWorld(_LocalToWorld);
    if (s.radius <= 0.0f) return false;
    const Vector3 nearest = ShapeMath::ClosestPointOnSegment(_Origin, s.a, s.b);
    // A ray starting inside does not hit; one starting exactly on the surface goes on to the
    // tests.
    if (glm::dot(_Origin - nearest, _Origin - nearest) < s.radius * s.radius) return false;

    // The capsule is the union of the side of a cylinder and two end spheres; the ray enters it
    // where it first enters one of them.
    float best = -1.0f;
    // Keeps the smallest distance that is not behind the origin; -1 in best means nothing found
    // yet.
    auto consider = [&best](float _T) {
        if (_T >= 0.0f && (best < 0.0f || _T < best)) best = _T;
    };
    consider(ShapeMath::RaySphereEntry(_Origin, _Direction, s.a, s.radius));
    consider(ShapeMath::RaySphereEntry(_Origin, _Direction, s.b, s.radius));
    const Vector3 ba = s.b - s.a, oa = _Origin - s.a;
    const float baba = glm::dot(ba, ba);
    if (baba > 0.0f) {
        const float bard = glm::dot(ba, _Direction), baoa = glm::dot(ba, oa);
        // The quadratic for an endless cylinder, multiplied through by the squared segment length
        // so that the axis needs no normalising. For a segment from (0, 0, 0) to (0, 2, 0), radius
        // 0.5 and a ray from (-3, 1, 0) along +x: a = 4, b = -12, c = 35, h = 4, so t = (12 - 2) /
        // 4 = 2.5.
        const float a = baba - bard * bard;
        const float b = baba * glm::dot(_Direction, oa) - baoa * bard;
        const float c = baba * glm::dot(oa, oa) - baoa * baoa - s.radius * s.radius * baba;
        const float h = b * b - a * c;
        // When the ray runs almost along the axis, a is close to 0 and the division would blow up;
        // only the end spheres can then be entered.
        if (a > 1e-9f * baba && h >= 0.0f) {
            const float t = (-b - std::sqrt(h)) / a;
            // The hit's place along the segment, times its length: 0 is the first end, baba the
            // second. Beyond either, the endless cylinder is not part of the capsule.
            const float y = baoa + t * bard;
            if (y >= 0.0f && y <= baba) consider(t);
        }
    }
    if (best < 0.0f || best > _MaxDistance) return false;
    _Hit.distance = best;
    _Hit.point = _Origin + _Direction * best;
    const Vector3 out = _Hit.point - ShapeMath::ClosestPointOnSegment(_Hit.point, s.a, s.b);
    // A point on the segment itself has no outward direction, so the normal falls back to facing
    // the ray.
    _Hit.normal = glm::length(out) > 0.0f ? glm::normalize(out) : -_Direction;
    return true;
}

bool CapsuleCollider::IntersectsSphereShape(const Matrix4x4& _LocalToWorld, const Vector3& _Center, float _Radius) const
{
    const Segment s = ToWorld(_LocalToWorld);
    const Vector3 nearest = ShapeMath::ClosestPointOnSegment(_Center, s.a, s.b);
    const float reach = s.radius + _Radius;
    return glm::dot(_Center - nearest, _Center - nearest) <= reach * reach;
}

bool CapsuleCollider::SphereContact(const Vector3& _Center, float _Radius, float, ContactPoint& _Contact) const
{
    const Segment s = ToWorld(WorldMatrix());
    // Against the nearest point of the segment, the capsule acts as a single ball of its radius.
    return ShapeMath::BallContact(_Center, _Radius, ShapeMath::ClosestPointOnSegment(_Center, s.a, s.b), s.radius, _Contact);
}

void CapsuleCollider::AppendShape(std::vector<ShapeSphere>& _Shape) const
{
    // Balls no farther apart than the radius, so that the side sinks into nothing between them.
    const Segment s = ToWorld(WorldMatrix());
    const float length = glm::distance(s.a, s.b);
    // Length 1.2 with radius 0.5 gives 3 gaps, so 4 balls. At least one gap keeps the share's
    // division valid, and a sphere then yields two balls in the same place. The limit of 16 bounds
    // the count, so very long thin capsules get wider spacing.
    const int gaps = std::clamp(static_cast<int>(std::ceil(length / std::max(s.radius, 1e-4f))), 1, 16);
    for (int i = 0; i <= gaps; ++i) {
        const float share = static_cast<float>(i) / static_cast<float>(gaps);
        ShapeSphere ball{s.a + (s.b - s.a) * share, s.radius};
        // The end balls stand for themselves; the inner ones name them as pieces 0 and gaps,
        // counted within this collider.
        if (i > 0 && i < gaps) {
            ball.between[0] = 0;
            ball.between[1] = gaps;
            ball.share = share;
        }
        _Shape.push_back(ball);
    }
}

MassProperties CapsuleCollider::GetMassProperties() const
{
    const Segment s = ToWorld(WorldMatrix());
    return MassProperties::Capsule(s.a, s.b, s.radius);
}

Collider::ShapeKey CapsuleCollider::GetShapeKey() const
{
    ShapeKey key;
    // All four fields go into the key, so editing any of them makes a body rebuild its shape.
    key.values[0] = Vector4(m_Center, m_Radius);
    key.values[1] = Vector4(m_Height, static_cast<float>(m_Direction), 0.0f, 0.0f);
    return key;
}

} // namespace Engine
