/*
 * Forwards scene queries and gravity to the PhysicsWorld that Installed returns at the time of the
 * call, keeping no state of its own. The overloads without a hit or a result list supply a local
 * one.
 */
#include "platform/physics/Physics.h"
#include "platform/core/Installed.h"
#include "platform/physics/PhysicsWorld.h"

namespace Engine::Physics {

bool Raycast(const Vector3& _Origin, const Vector3& _Direction, RaycastHit& _Hit, float _MaxDistance, uint32_t _LayerMask)
{
    return Installed<PhysicsWorld>::Get().Raycast(_Origin, _Direction, _Hit, _MaxDistance, _LayerMask);
}

bool Raycast(const Vector3& _Origin, const Vector3& _Direction, float _MaxDistance, uint32_t _LayerMask)
{
    // The hit found is thrown away; the cast does the same nearest-hit search as the overload
    // above, so it is no cheaper.
    RaycastHit hit;
    return Raycast(_Origin, _Direction, hit, _MaxDistance, _LayerMask);
}

bool CheckSphere(const Vector3& _Center, float _Radius, uint32_t _LayerMask)
{
    return Installed<PhysicsWorld>::Get().CheckSphere(_Center, _Radius, _LayerMask);
}

std::vector<Collider*> OverlapSphere(const Vector3& _Center, float _Radius, uint32_t _LayerMask)
{
    std::vector<Collider*> results;
    OverlapSphere(_Center, _Radius, results, _LayerMask);
    return results;
}

void OverlapSphere(const Vector3& _Center, float _Radius, std::vector<Collider*>& _Results, uint32_t _LayerMask)
{
    Installed<PhysicsWorld>::Get().OverlapSphere(_Center, _Radius, _LayerMask, _Results);
}

Vector3 GetGravity() { return Installed<PhysicsWorld>::Get().GetGravity(); }

void SetGravity(const Vector3& _Gravity) { Installed<PhysicsWorld>::Get().SetGravity(_Gravity); }

} // namespace Engine::Physics
