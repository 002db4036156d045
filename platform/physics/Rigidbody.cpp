/*
 * Stores changes to a body's motion and wakes it, so that a sleeping body takes up the new values.
 * Mass centre and inertia are not kept here but asked of the physics world, which measures the
 * body on request. The world must exist whenever a body is enabled, disabled or measured.
 */
#include "platform/physics/Rigidbody.h"
#include "platform/assets/Fields.h"
#include "platform/core/Installed.h"
#include "platform/physics/BodyShape.h"
#include "platform/physics/PhysicsWorld.h"

#include <algorithm>

namespace Engine {

FORGE_DEFINE_TYPE(Rigidbody)

void Rigidbody::DeclareFields(Fields<Rigidbody>& _Fields)
{
    _Fields.Add("m_Mass", &Rigidbody::m_Mass);
    _Fields.Add("m_Drag", &Rigidbody::m_Drag);
    _Fields.Add("m_AngularDrag", &Rigidbody::m_AngularDrag);
    _Fields.Add("m_UseGravity", &Rigidbody::m_UseGravity);
    _Fields.Add("m_IsKinematic", &Rigidbody::m_IsKinematic);
    _Fields.Add("m_MaxDepenetrationVelocity", &Rigidbody::m_MaxDepenetrationVelocity);
    _Fields.Add("m_MaxAngularVelocity", &Rigidbody::m_MaxAngularVelocity);
}

Rigidbody::Rigidbody() = default;

// Defined here because m_Shape owns a BodyShape that the header merely forward declares, and
// deleting it needs the full type.
Rigidbody::~Rigidbody() = default;

void Rigidbody::SetVelocity(const Vector3& _Velocity)
{
    m_Velocity = _Velocity;
    WakeUp();
}

void Rigidbody::SetAngularVelocity(const Vector3& _AngularVelocity)
{
    m_AngularVelocity = _AngularVelocity;
    WakeUp();
}

void Rigidbody::SetKinematic(bool _IsKinematic)
{
    m_IsKinematic = _IsKinematic;
    WakeUp();
}

void Rigidbody::SetUseGravity(bool _UseGravity)
{
    m_UseGravity = _UseGravity;
    WakeUp();
}

void Rigidbody::WakeUp()
{
    m_Sleeping = false;
    m_RestTime = 0.0f;
}

Vector3 Rigidbody::GetWorldCenterOfMass() const { return Installed<PhysicsWorld>::Get().MeasureBody(*this).center; }

glm::mat3 Rigidbody::GetInertiaTensor() const { return Installed<PhysicsWorld>::Get().MeasureBody(*this).inertia; }

void Rigidbody::OnEnable() { Installed<PhysicsWorld>::Get().Add(*this); }

void Rigidbody::OnDisable()
{
    Installed<PhysicsWorld>::Get().Remove(*this);
    // The support is a borrowed pointer; cleared, it cannot outlive its collider while the body is
    // disabled.
    m_Support = nullptr;
}

} // namespace Engine
