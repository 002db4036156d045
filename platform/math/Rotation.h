#pragma once
// Rotations as unit quaternions, with the engine's conventions:
//  - AngleAxis(angle, axis) = (axis * sin(angle / 2), cos(angle / 2)); a positive angle about +y
//    turns +z towards +x.
//  - Euler(x, y, z) = AngleAxis(y, up) * AngleAxis(x, right) * AngleAxis(z, forward): z first.
//  - EulerAngles reads each angle back in [0, 360), x taken within [-90, 90] before wrapping.
//  - (A * B) * v == A * (B * v).

#include "platform/math/MathTypes.h"

namespace Engine {

Quaternion AngleAxis(float _AngleDegrees, const Vector3& _Axis);
Quaternion Euler(float _X, float _Y, float _Z);
inline Quaternion Euler(const Vector3& _Angles) { return Euler(_Angles.x, _Angles.y, _Angles.z); }
Vector3 EulerAngles(const Quaternion& _Rotation);

// z axis = normalise(forward), x axis = normalise(cross(up, z)), y axis = cross(z, x).
// A zero forward gives the identity; a forward parallel to up turns +z onto it by the shortest arc.
Quaternion LookRotation(const Vector3& _Forward, const Vector3& _Up = VectorUp);
// Shortest-arc rotation taking _From onto _To.
Quaternion FromToRotation(const Vector3& _From, const Vector3& _To);

// Normalised linear blend: b is flipped when dot(a, b) < 0, the factor is clamped.
Quaternion QuatLerp(const Quaternion& _A, const Quaternion& _B, float _T);
// Spherical blend, clamped factor, shortest path.
Quaternion QuatSlerp(const Quaternion& _A, const Quaternion& _B, float _T);
// Angle in degrees between two rotations.
float QuatAngle(const Quaternion& _A, const Quaternion& _B);
Quaternion Inverse(const Quaternion& _Rotation);
Quaternion NormalizeQuat(const Quaternion& _Rotation);
inline float Dot(const Quaternion& _A, const Quaternion& _B) { return glm::dot(_A, _B); }

// Translation, rotation, scale: the placement matrix of a transform (column vectors).
Matrix4x4 TRS(const Vector3& _Position, const Quaternion& _Rotation, const Vector3& _Scale);
Vector3 MultiplyPoint(const Matrix4x4& _M, const Vector3& _Point);

} // namespace Engine
