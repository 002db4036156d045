/*
 * Enters joints into the physics world while they are enabled and records how their two sides sit
 * at rest. The body getters treat an inactive body as absent, and IsHolding builds on them.
 */
#include "platform/physics/Joint.h"
#include "platform/assets/Fields.h"
#include "platform/core/GameObject.h"
#include "platform/core/Installed.h"
#include "platform/core/Transform.h"
#include "platform/math/Rotation.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

namespace Engine {

FORGE_DEFINE_TYPE(Joint)

void Joint::DeclareFields(Fields<Joint>& _Fields)
{
    _Fields.Add("m_ConnectedBody", &Joint::m_ConnectedBody);
    _Fields.Add("m_Anchor", &Joint::m_Anchor);
    _Fields.Add("m_Axis", &Joint::m_Axis);
    _Fields.Add("m_EnableCollision", &Joint::m_EnableCollision);
    _Fields.Add("m_AutoConfigure", &Joint::m_AutoConfigure);
    _Fields.Add("m_ConnectedAnchor", &Joint::m_ConnectedAnchor);
    _Fields.Add("m_RestRotation", &Joint::m_RestRotation);
}

Rigidbody* Joint::GetBody() const
{
    Rigidbody* body = GetComponent<Rigidbody>();
    return body && body->IsActiveAndEnabled() ? body : nullptr;
}

Rigidbody* Joint::GetConnected() const
{
    Rigidbody* body = m_ConnectedBody.Get();
    return body && body->IsActiveAndEnabled() ? body : nullptr;
}

bool Joint::IsHolding() const
{
    // A connected body that was set and is gone leaves the joint holding nothing (not the world).
    return GetBody() && (GetConnected() || !m_ConnectedBody.GetUnchecked());
}

void Joint::Configure()
{
    const Transform* own = GetTransform();
    const Vector3 point = own->TransformPoint(m_Anchor);
    // Reads the reference itself and not GetConnected, so a disabled body still gives the space
    // the rest is measured in.
    const Rigidbody* connected = m_ConnectedBody.Get();
    const Transform* other = connected ? connected->GetTransform() : nullptr;
    m_ConnectedAnchor = other ? other->InverseTransformPoint(point) : point;
    // The other rotation times this value gives back the joint's own rotation at rest. Without a
    // connected body the world takes the other's place.
    m_RestRotation = other ? Inverse(other->GetRotation()) * own->GetRotation() : own->GetRotation();
    // Marks the rest as taken, so that a later pose does not replace it.
    m_AutoConfigure = false;
}

void Joint::OnEnable() { Installed<PhysicsWorld>::Get().Add(*this); }

void Joint::OnDisable() { Installed<PhysicsWorld>::Get().Remove(*this); }

} // namespace Engine
