/*
 * Answers collider queries by first turning the local centre and radius into a world-space sphere
 * with ToWorld, then working on that sphere. The protected queries place it with the matrix they
 * are handed, while contacts, shape and mass use the collider's current WorldMatrix(). The world
 * sphere is not cached here.
 */
#include "platform/physics/SphereCollider.h"
#include "platform/assets/Fields.h"
#include "platform/physics/ShapeMath.h"

#include <cmath>

namespace Engine {

FORGE_DEFINE_TYPE(SphereCollider)

void SphereCollider::DeclareFields(Fields<SphereCollider>& _Fields)
{
    _Fields.Add("m_Center", &SphereCollider::m_Center);
    _Fields.Add("m_Radius", &SphereCollider::m_Radius);
}

namespace {

struct WorldSphere {
    Vector3 center;
    float radius;
};

WorldSphere ToWorld(const Matrix4x4& _World, const Vector3& _Center, float _Radius)
{
    const Vector3 scales = ShapeMath::AxisScales(_World);
    // The largest axis scale keeps the shape a sphere under uneven scaling: radius 0.5 with scales
    // 1, 3 and 2 gives 1.5. A negative radius counts by its size.
    return {Vector3(_World * Vector4(_Center, 1.0f)), std::abs(_Radius) * std::max({scales.x, scales.y, scales.z})};
}

} // namespace

Vector3 SphereCollider::GetWorldCenter() const { return ToWorld(WorldMatrix(), m_Center, m_Radius).center; }

float SphereCollider::GetWorldRadius() const { return ToWorld(WorldMatrix(), m_Center, m_Radius).radius; }

Bounds SphereCollider::ComputeBounds(const Matrix4x4& _LocalToWorld) const
{
    const WorldSphere sphere = ToWorld(_LocalToWorld, m_Center, m_Radius);
    return {sphere.center, Vector3(sphere.radius)};
}

bool SphereCollider::RaycastShape(const Matrix4x4& _LocalToWorld, const Vector3& _Origin, const Vector3& _Direction, float _MaxDistance, RaycastHit& _Hit) const
{
    const WorldSphere sphere = ToWorld(_LocalToWorld, m_Center, m_Radius);
    const float t = ShapeMath::RaySphereEntry(_Origin, _Direction, sphere.center, sphere.radius);
    // A negative t means a miss or a start inside the sphere, so neither reports a hit. Refusing a
    // zero radius also keeps the normal below from normalising a zero vector.
    if (t < 0.0f || t > _MaxDistance || sphere.radius <= 0.0f) return false;
    _Hit.distance = t;
    _Hit.point = _Origin + _Direction * t;
    _Hit.normal = glm::normalize(_Hit.point - sphere.center);
    return true;
}

bool SphereCollider::IntersectsSphereShape(const Matrix4x4& _LocalToWorld, const Vector3& _Center, float _Radius) const
{
    const WorldSphere sphere = ToWorld(_LocalToWorld, m_Center, m_Radius);
    const float reach = sphere.radius + _Radius;
    // Comparing squares saves a root, and touching counts: radii 0.5 and 1 at distance 1.5 give
    // 2.25 <= 2.25.
    return glm::dot(_Center - sphere.center, _Center - sphere.center) <= reach * reach;
}

bool SphereCollider::SphereContact(const Vector3& _Center, float _Radius, float, ContactPoint& _Contact) const
{
    const WorldSphere sphere = ToWorld(WorldMatrix(), m_Center, m_Radius);
    return ShapeMath::BallContact(_Center, _Radius, sphere.center, sphere.radius, _Contact);
}

void SphereCollider::AppendShape(std::vector<ShapeSphere>& _Shape) const
{
    const WorldSphere sphere = ToWorld(WorldMatrix(), m_Center, m_Radius);
    _Shape.push_back({sphere.center, sphere.radius});
}

MassProperties SphereCollider::GetMassProperties() const
{
    const WorldSphere sphere = ToWorld(WorldMatrix(), m_Center, m_Radius);
    return MassProperties::Sphere(sphere.center, sphere.radius);
}

Collider::ShapeKey SphereCollider::GetShapeKey() const
{
    ShapeKey key;
    // The key is made of local values, so moving or scaling the object leaves it unchanged.
    key.values[0] = Vector4(m_Center, m_Radius);
    return key;
}

} // namespace Engine
