/*
 * Holds what all collider shapes share: joining and leaving the physics world as they are enabled
 * and disabled, and the public queries. Raycast and IntersectsSphere read the world matrix once,
 * discard misses with a bounding box, and only then ask the derived shape for the exact answer.
 */
#include "platform/physics/Collider.h"
#include "platform/assets/Fields.h"
#include "platform/core/GameObject.h"
#include "platform/core/Installed.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/ShapeMath.h"

namespace Engine {

FORGE_DEFINE_TYPE(Collider)

void Collider::DeclareFields(Fields<Collider>& _Fields)
{
    _Fields.Add("m_IsTrigger", &Collider::m_IsTrigger);
    _Fields.Add("m_Friction", &Collider::m_Friction);
    _Fields.Add("m_Bounciness", &Collider::m_Bounciness);
    _Fields.Add("m_RollingFriction", &Collider::m_RollingFriction);
}

Transform* RaycastHit::GetTransform() const { return collider ? collider->GetTransform() : nullptr; }

Rigidbody* RaycastHit::GetRigidbody() const { return collider ? collider->GetAttachedRigidbody() : nullptr; }

void Collider::OnEnable() { Installed<PhysicsWorld>::Get().Add(*this); }

void Collider::OnDisable() { Installed<PhysicsWorld>::Get().Remove(*this); }

// Searched anew on each call, so a change of parent shows at once.
Rigidbody* Collider::GetAttachedRigidbody() const { return GetGameObject()->GetComponentInParent<Rigidbody>(); }

const Matrix4x4& Collider::WorldMatrix() const { return GetTransform()->LocalToWorldMatrix(); }

Bounds Collider::GetBounds() const { return ComputeBounds(WorldMatrix()); }

bool Collider::Raycast(const Vector3& _Origin, const Vector3& _Direction, float _MaxDistance, RaycastHit& _Hit) const
{
    const Matrix4x4& world = WorldMatrix();
    const Bounds bounds = ComputeBounds(world);
    if (!ShapeMath::RayHitsBox(_Origin, ShapeMath::InverseDirection(_Direction), bounds.Min(), bounds.Max(), _MaxDistance)) return false;
    if (!RaycastShape(world, _Origin, _Direction, _MaxDistance, _Hit)) return false;
    // The derived shape fills in point, normal and distance; the collider is added here, on a hit
    // only. The cast is needed because the query is const while the hit hands out a mutable
    // pointer.
    _Hit.collider = const_cast<Collider*>(this);
    return true;
}

bool Collider::IntersectsSphere(const Vector3& _Center, float _Radius) const
{
    const Matrix4x4& world = WorldMatrix();
    const Bounds bounds = ComputeBounds(world);
    // The shape lies within its bounds, so separate boxes rule out a shared point.
    if (!bounds.Intersects(Bounds{_Center, Vector3(_Radius)})) return false;
    return IntersectsSphereShape(world, _Center, _Radius);
}

} // namespace Engine
