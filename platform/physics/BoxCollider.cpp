/*
 * Answers ray, sphere and mass questions for a box under a transform. Sphere tests turn the box
 * into a centre, unit axes and half sizes, then clamp the sphere's centre to it through
 * ClosestPoint. SphereContact and the mass properties share a cached world box, while
 * IntersectsSphereShape converts the matrix it is given. Rays go the other way, into local space,
 * where the box is aligned with the axes. For a moving body the box is replaced by its corners and
 * edge middles.
 */
#include "platform/physics/BoxCollider.h"
#include "platform/assets/Fields.h"
#include "platform/math/Rotation.h"
#include "platform/physics/ShapeMath.h"

#include <cmath>
#include <limits>

namespace Engine {

FORGE_DEFINE_TYPE(BoxCollider)

void BoxCollider::DeclareFields(Fields<BoxCollider>& _Fields)
{
    _Fields.Add("m_Center", &BoxCollider::m_Center);
    _Fields.Add("m_Size", &BoxCollider::m_Size);
}

// Exact for transforms without skew, which is what rotations and scales of a hierarchy give in
// practice.
BoxCollider::OrientedBox BoxCollider::ToWorld(const Matrix4x4& _World, const Vector3& _Center, const Vector3& _Size)
{
    OrientedBox box;
    box.center = Vector3(_World * Vector4(_Center, 1.0f));
    for (int i = 0; i < 3; ++i) {
        const Vector3 column(_World[i]);
        // A column's length is the scale along that axis: size 2 under scale 3 gives a half size
        // of 3. A zero scale leaves a zero axis instead of dividing by zero.
        const float length = glm::length(column);
        box.axes[i] = length > 0.0f ? column / length : Vector3(0.0f);
        box.half[i] = std::abs(_Size[i]) * 0.5f * length;
    }
    return box;
}

Vector3 BoxCollider::ClosestPoint(const OrientedBox& _Box, const Vector3& _Point, bool& _Inside)
{
    const Vector3 offset = _Point - _Box.center;
    Vector3 closest = _Box.center;
    _Inside = true;
    for (int i = 0; i < 3; ++i) {
        // Each axis is clamped on its own: with half size 1, a point 1.5 along it is brought back
        // to 1 and is outside. A point exactly on a face still counts as inside.
        float along = glm::dot(offset, _Box.axes[i]);
        if (along > _Box.half[i]) {
            along = _Box.half[i];
            _Inside = false;
        } else if (along < -_Box.half[i]) {
            along = -_Box.half[i];
            _Inside = false;
        }
        closest += _Box.axes[i] * along;
    }
    return closest;
}

const BoxCollider::OrientedBox& BoxCollider::WorldBox() const
{
    const Matrix4x4& world = WorldMatrix();
    // Centre and size are compared as well as the matrix, because they are public fields that can
    // change without any call. The returned reference is to the cache, so its contents change with
    // the first call after a move.
    if (world != m_WorldBoxMatrix || m_Center != m_WorldBoxCenter || m_Size != m_WorldBoxSize) {
        m_WorldBox = ToWorld(world, m_Center, m_Size);
        m_WorldBoxMatrix = world;
        m_WorldBoxCenter = m_Center;
        m_WorldBoxSize = m_Size;
    }
    return m_WorldBox;
}

Bounds BoxCollider::ComputeBounds(const Matrix4x4& _LocalToWorld) const
{
    // A negative size gives the same box as a positive one, hence the absolute value here and in
    // the other tests.
    return ShapeMath::TransformBounds(_LocalToWorld, m_Center, glm::abs(m_Size) * 0.5f);
}

bool BoxCollider::RaycastShape(const Matrix4x4& _LocalToWorld, const Vector3& _Origin, const Vector3& _Direction, float _MaxDistance, RaycastHit& _Hit) const
{
    // In local space the box is axis-aligned and the ray parameter is still the world distance.
    if (glm::determinant(glm::mat3(_LocalToWorld)) == 0.0f) return false;
    // The inverse exists only because a zero determinant was turned away above. The local
    // direction must not be normalised: its changed length is what keeps the ray parameter a world
    // distance.
    const Matrix4x4 toLocal = glm::inverse(_LocalToWorld);
    const Vector3 origin = Vector3(toLocal * Vector4(_Origin, 1.0f));
    const Vector3 direction = Vector3(toLocal * Vector4(_Direction, 0.0f));
    const Vector3 low = m_Center - glm::abs(m_Size) * 0.5f, high = m_Center + glm::abs(m_Size) * 0.5f;

    // The ray is inside the box while it is between both faces on all three axes, so the latest
    // entry and the earliest exit count: spans 2 to 4 and 1 to 3 leave 2 to 3, a hit at 2.
    float enter = -std::numeric_limits<float>::infinity(), exit = std::numeric_limits<float>::infinity();
    int enterAxis = -1;
    for (int axis = 0; axis < 3; ++axis) {
        // A ray parallel to these faces never crosses them, and dividing would give infinities or
        // NaN. It either misses outright or leaves the span as it is.
        if (direction[axis] == 0.0f) {
            if (origin[axis] < low[axis] || origin[axis] > high[axis]) return false;
            continue;
        }
        float t0 = (low[axis] - origin[axis]) / direction[axis];
        float t1 = (high[axis] - origin[axis]) / direction[axis];
        // A ray running towards the negative side meets the high face first.
        if (t0 > t1) std::swap(t0, t1);
        if (t0 > enter) {
            enter = t0;
            enterAxis = axis;
        }
        exit = std::min(exit, t1);
    }
    // A negative entry means the ray starts inside (or the box lies behind it).
    if (enterAxis < 0 || enter < 0.0f || enter > exit || enter > _MaxDistance) return false;

    Vector3 localNormal(0.0f);
    // The face entered last is the one hit, and its normal points against the ray.
    localNormal[enterAxis] = direction[enterAxis] > 0.0f ? -1.0f : 1.0f;
    _Hit.distance = enter;
    _Hit.point = _Origin + _Direction * enter;
    // Normals go to world space by the inverse transpose, which keeps them square to the face
    // under uneven scale. toLocal is already the inverse, so only the transpose is left to do.
    _Hit.normal = glm::normalize(glm::transpose(glm::mat3(toLocal)) * localNormal);
    return true;
}

bool BoxCollider::IntersectsSphereShape(const Matrix4x4& _LocalToWorld, const Vector3& _Center, float _Radius) const
{
    const OrientedBox box = ToWorld(_LocalToWorld, m_Center, m_Size);
    bool inside = false;
    const Vector3 closest = ClosestPoint(box, _Center, inside);
    return inside || glm::dot(closest - _Center, closest - _Center) <= _Radius * _Radius;
}

bool BoxCollider::SphereContact(const Vector3& _Center, float _Radius, float, ContactPoint& _Contact) const
{
    const OrientedBox& box = WorldBox();
    bool inside = false;
    const Vector3 closest = ClosestPoint(box, _Center, inside);
    if (inside) {
        // Out through the nearest face.
        const Vector3 offset = _Center - box.center;
        float best = std::numeric_limits<float>::infinity();
        for (int i = 0; i < 3; ++i) {
            const float along = glm::dot(offset, box.axes[i]);
            // The distance left to the nearer face on this axis; the smallest one wins. With half
            // size 1, a centre at 0.7 has 0.3 left, and a radius of 0.5 then gives a depth of 0.8.
            const float room = box.half[i] - std::abs(along);
            if (room < best) {
                best = room;
                _Contact.normal = box.axes[i] * (along >= 0.0f ? 1.0f : -1.0f);
            }
        }
        _Contact.depth = _Radius + best;
    } else {
        const Vector3 away = _Center - closest;
        const float distance = glm::length(away);
        // Mere touching is no contact here, though it counts as an intersection above. The zero
        // check also protects the division that follows.
        if (distance >= _Radius || distance <= 0.0f) return false;
        _Contact.normal = away / distance;
        _Contact.depth = _Radius - distance;
    }
    // The sphere's deepest point, on the side facing into the box.
    _Contact.point = _Center - _Contact.normal * _Radius;
    return true;
}

void BoxCollider::AppendShape(std::vector<ShapeSphere>& _Shape) const
{
    // The corners, and the middles of the edges, which meet another body's edges crossing them.
    const Matrix4x4& world = WorldMatrix();
    const Vector3 half = m_Size * 0.5f;
    // Gives a corner's index in the order the loops below append them, z fastest: (1, -1, 1) is 4
    // + 0 + 1 = 5. Changing the loop order means changing this too.
    auto corner = [](int _X, int _Y, int _Z) { return ((_X + 1) / 2) * 4 + ((_Y + 1) / 2) * 2 + (_Z + 1) / 2; };
    for (int x = -1; x <= 1; x += 2) {
        for (int y = -1; y <= 1; y += 2) {
            for (int z = -1; z <= 1; z += 2) _Shape.push_back({MultiplyPoint(world, m_Center + half * Vector3(static_cast<float>(x), static_cast<float>(y), static_cast<float>(z))), 0.0f});
        }
    }
    // Four edges run along each axis, told apart by the signs u and v on the other two. For axis
    // 1, u = 1, v = -1 the middle is at (-1, 0, 1), between corners 1 and 3.
    for (int axis = 0; axis < 3; ++axis) {
        for (int u = -1; u <= 1; u += 2) {
            for (int v = -1; v <= 1; v += 2) {
                int low[3], high[3];
                low[axis] = -1;
                high[axis] = 1;
                low[(axis + 1) % 3] = high[(axis + 1) % 3] = u;
                low[(axis + 2) % 3] = high[(axis + 2) % 3] = v;
                Vector3 local(0.0f);
                local[(axis + 1) % 3] = static_cast<float>(u);
                local[(axis + 2) % 3] = static_cast<float>(v);
                ShapeSphere middle{MultiplyPoint(world, m_Center + half * local), 0.0f};
                middle.between[0] = corner(low[0], low[1], low[2]);
                middle.between[1] = corner(high[0], high[1], high[2]);
                middle.share = 0.5f;
                _Shape.push_back(middle);
            }
        }
    }
}

MassProperties BoxCollider::GetMassProperties() const
{
    const OrientedBox& box = WorldBox();
    return MassProperties::Box(box.center, glm::mat3(box.axes[0], box.axes[1], box.axes[2]), box.half);
}

Collider::ShapeKey BoxCollider::GetShapeKey() const
{
    ShapeKey key;
    // Placement is left out of the key, as BodyShape compares that separately and with a
    // tolerance.
    key.values[0] = Vector4(m_Center, 0.0f);
    key.values[1] = Vector4(m_Size, 0.0f);
    return key;
}

} // namespace Engine
