/*
 * Registers the physics components with TypeRegistry, one call for each concrete collider, body
 * and joint class; a new class is registered here only once it has its own line.
 */
#include "platform/physics/PhysicsTypes.h"
#include "platform/physics/BallJoint.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/HingeJoint.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"

namespace Engine {

void RegisterPhysicsTypes()
{
    TypeRegistry::Register<BoxCollider>();
    TypeRegistry::Register<SphereCollider>();
    TypeRegistry::Register<CapsuleCollider>();
    TypeRegistry::Register<MeshCollider>();
    TypeRegistry::Register<Rigidbody>();
    TypeRegistry::Register<BallJoint>();
    TypeRegistry::Register<HingeJoint>();
}

} // namespace Engine
