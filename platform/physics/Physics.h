#pragma once
// Physics queries and settings of the running scene, as game code uses them:
//
//   RaycastHit hit;
//   if (Physics::Raycast(origin, direction, hit, length, LayerMask::GetMask({"Obstacle"}))) ...
//   std::vector<Collider*> touched = Physics::OverlapSphere(tip, 0.1f, mask);
//
// A ray cast reports the nearest hit within the distance among enabled colliders of active
// objects whose layer is in the mask: point, surface normal, distance, collider. Rays starting
// inside a box, sphere or capsule do not hit it; meshes are hit on front faces only; triggers
// are hit; a zero direction or a length that is not positive hits nothing. Sphere checks and
// overlaps report colliders whose volume touches the sphere, in creation order.

#include "platform/math/Mathf.h"
#include "platform/physics/Collider.h"

#include <cstdint>
#include <vector>

namespace Engine::Physics {

// Every layer but "Ignore Raycast" (2).
inline constexpr uint32_t c_DefaultRaycastLayers = ~(1u << 2);

bool Raycast(const Vector3& _Origin, const Vector3& _Direction, RaycastHit& _Hit, float _MaxDistance = Mathf::Infinity,
             uint32_t _LayerMask = c_DefaultRaycastLayers);
bool Raycast(const Vector3& _Origin, const Vector3& _Direction, float _MaxDistance = Mathf::Infinity, uint32_t _LayerMask = c_DefaultRaycastLayers);
bool CheckSphere(const Vector3& _Center, float _Radius, uint32_t _LayerMask = c_DefaultRaycastLayers);
std::vector<Collider*> OverlapSphere(const Vector3& _Center, float _Radius, uint32_t _LayerMask = c_DefaultRaycastLayers);
// The same into a list the caller keeps (cleared first), so that repeated probes do not allocate.
void OverlapSphere(const Vector3& _Center, float _Radius, std::vector<Collider*>& _Results, uint32_t _LayerMask = c_DefaultRaycastLayers);

Vector3 GetGravity();
void SetGravity(const Vector3& _Gravity);

} // namespace Engine::Physics
