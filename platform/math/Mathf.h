#pragma once
// Scalar and vector helpers with the engine's exact semantics: clamped blends, the 1e-5
// normalise threshold, equality within 1e-10 squared, halves-to-even rounding.

#include "platform/math/Elementary.h"
#include "platform/math/MathTypes.h"

#include <cmath>

namespace Engine {

namespace Mathf {

inline constexpr float PI = 3.14159265358979f;
inline constexpr float Deg2Rad = PI / 180.0f;
inline constexpr float Rad2Deg = 180.0f / PI;
// The smallest positive subnormal float.
inline constexpr float Epsilon = 1.401298e-45f;
inline constexpr float Infinity = INFINITY;

inline float Clamp(float _Value, float _Min, float _Max) { return _Value < _Min ? _Min : (_Value > _Max ? _Max : _Value); }
inline int Clamp(int _Value, int _Min, int _Max) { return _Value < _Min ? _Min : (_Value > _Max ? _Max : _Value); }
inline float Clamp01(float _Value) { return Clamp(_Value, 0.0f, 1.0f); }
inline float Lerp(float _A, float _B, float _T) { return _A + (_B - _A) * Clamp01(_T); }
inline float LerpUnclamped(float _A, float _B, float _T) { return _A + (_B - _A) * _T; }
// Halves go to the even neighbour (0.5 -> 0, 1.5 -> 2, -0.5 -> 0).
int RoundToInt(float _Value);
// 1 for zero and positive values, -1 for negative ones.
inline float Sign(float _Value) { return _Value >= 0.0f ? 1.0f : -1.0f; }
// Float remainder keeps the sign of the dividend.
inline float Fmod(float _A, float _B) { return std::fmod(_A, _B); }
// Wraps _Value into [0, _Length).
float Repeat(float _Value, float _Length);
float MoveTowards(float _Current, float _Target, float _MaxDelta);
float DeltaAngle(float _Current, float _Target);

} // namespace Mathf

// v / |v| when |v| > 1e-5, else zero.
Vector3 Normalize(const Vector3& _V);
Vector2 Normalize(const Vector2& _V);
inline float Magnitude(const Vector3& _V) { return std::sqrt(glm::dot(_V, _V)); }
inline float SqrMagnitude(const Vector3& _V) { return glm::dot(_V, _V); }
inline float Magnitude(const Vector2& _V) { return std::sqrt(glm::dot(_V, _V)); }
inline float SqrMagnitude(const Vector2& _V) { return glm::dot(_V, _V); }
inline float Distance(const Vector3& _A, const Vector3& _B) { return Magnitude(_A - _B); }
inline float Distance(const Vector2& _A, const Vector2& _B) { return Magnitude(_A - _B); }
inline float Dot(const Vector3& _A, const Vector3& _B) { return glm::dot(_A, _B); }
inline float Dot(const Vector2& _A, const Vector2& _B) { return glm::dot(_A, _B); }
inline Vector3 Cross(const Vector3& _A, const Vector3& _B) { return glm::cross(_A, _B); }
// Component-wise product.
inline Vector3 Scale(const Vector3& _A, const Vector3& _B) { return _A * _B; }

// Unsigned angle in degrees; 0 when either vector is (nearly) zero.
float Angle(const Vector3& _A, const Vector3& _B);
float Angle(const Vector2& _A, const Vector2& _B);
// The unsigned angle, negated when dot(_Axis, cross(_From, _To)) < 0.
float SignedAngle(const Vector3& _From, const Vector3& _To, const Vector3& _Axis);
// 2D signed angle, positive counter-clockwise (x right, y up).
float SignedAngle(const Vector2& _From, const Vector2& _To);

// Equal when the squared length of the difference is below 1e-10.
bool AreEqual(const Vector2& _A, const Vector2& _B);
bool AreEqual(const Vector3& _A, const Vector3& _B);
bool AreEqual(const Vector4& _A, const Vector4& _B);

// Blends with the factor clamped to [0, 1].
inline Vector2 Lerp(const Vector2& _A, const Vector2& _B, float _T) { return _A + (_B - _A) * Mathf::Clamp01(_T); }
inline Vector3 Lerp(const Vector3& _A, const Vector3& _B, float _T) { return _A + (_B - _A) * Mathf::Clamp01(_T); }
inline Vector4 Lerp(const Vector4& _A, const Vector4& _B, float _T) { return _A + (_B - _A) * Mathf::Clamp01(_T); }
inline Vector3 LerpUnclamped(const Vector3& _A, const Vector3& _B, float _T) { return _A + (_B - _A) * _T; }

// gluPerspective's matrix (OpenGL's clip depth -1..1), with our own tangent: the projection
// decides where touches land in the world, so it is the same on every machine.
Matrix4x4 Perspective(float _FieldOfViewRadians, float _Aspect, float _Near, float _Far);

} // namespace Engine
