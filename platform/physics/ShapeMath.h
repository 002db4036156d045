#pragma once
// Closest points and ray tests on the primitive pieces colliders are made of. World units;
// directions need not be unit length unless said.

#include "platform/math/Bounds.h"
#include "platform/math/MathTypes.h"
#include "platform/physics/Collider.h"

namespace Engine::ShapeMath {

Vector3 ClosestPointOnSegment(const Vector3& _Point, const Vector3& _A, const Vector3& _B);
Vector3 ClosestPointOnTriangle(const Vector3& _Point, const Vector3& _A, const Vector3& _B, const Vector3& _C);

// Entry distance of a ray into a box given by its corners; _InverseDirection is 1 / direction
// per axis (infinite for a zero component). False when the ray misses it within [0, _MaxT].
bool RayHitsBox(const Vector3& _Origin, const Vector3& _InverseDirection, const Vector3& _Min, const Vector3& _Max, float _MaxT);

// First entry (t >= 0) of a ray into a sphere, or a negative value when it misses or starts inside.
float RaySphereEntry(const Vector3& _Origin, const Vector3& _Direction, const Vector3& _Center, float _Radius);

// The contact of a sphere (_Center, _Radius) sunk into a ball (_Ball, _BallRadius), if it is.
bool BallContact(const Vector3& _Center, float _Radius, const Vector3& _Ball, float _BallRadius, ContactPoint& _Contact);

// A box around a transformed box: _Matrix applied to the box (_Center, _Extents).
Bounds TransformBounds(const Matrix4x4& _Matrix, const Vector3& _Center, const Vector3& _Extents);

// Length of the matrix's three axis columns (the scale an object has along each local axis).
Vector3 AxisScales(const Matrix4x4& _Matrix);

inline Vector3 InverseDirection(const Vector3& _Direction)
{
    return Vector3(1.0f / _Direction.x, 1.0f / _Direction.y, 1.0f / _Direction.z);
}

} // namespace Engine::ShapeMath
