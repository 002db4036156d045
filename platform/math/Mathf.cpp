/*
 * Scalar and vector helpers without state of their own. Several build on each other: PingPong and
 * DeltaAngle on Repeat, the signed angles on Angle. Many return a fixed result for degenerate
 * input, such as a zero vector, instead of dividing by zero.
 */
#include "platform/math/Mathf.h"

#include <algorithm>

namespace Engine {

namespace Mathf {

// Works for descending ranges too: from 20 to 10, the value 15 gives -5 / -10 = 0.5.
float InverseLerp(float _A, float _B, float _Value)
{
    if (_A == _B) return 0.0f;
    return Clamp01((_Value - _A) / (_B - _A));
}

float Round(float _Value)
{
    // rint uses the current rounding mode, which is round-to-nearest-even unless someone changed it.
    return std::rint(_Value);
}

// Halves go to the even neighbour in the default rounding mode: 2.5 gives 2 and 3.5 gives 4.
int RoundToInt(float _Value) { return static_cast<int>(std::rint(_Value)); }
int FloorToInt(float _Value) { return static_cast<int>(std::floor(_Value)); }
int CeilToInt(float _Value) { return static_cast<int>(std::ceil(_Value)); }

float Repeat(float _Value, float _Length)
{
    // Floor keeps negative values in range: -1 with length 3 gives -1 + 3 = 2. The clamp catches
    // rounding just outside the range. _Length must not be zero.
    return Clamp(_Value - std::floor(_Value / _Length) * _Length, 0.0f, _Length);
}

float PingPong(float _Value, float _Length)
{
    const float t = Repeat(_Value, _Length * 2.0f);
    // With length 3, value 4 gives 3 - |4 - 3| = 2, already on the way back.
    return _Length - std::fabs(t - _Length);
}

float MoveTowards(float _Current, float _Target, float _MaxDelta)
{
    // Returning the target itself prevents overshoot and lets callers compare for arrival exactly.
    if (std::fabs(_Target - _Current) <= _MaxDelta) return _Target;
    return _Current + Sign(_Target - _Current) * _MaxDelta;
}

bool Approximately(float _A, float _B)
{
    // The tolerance grows with the larger value, about 0.001 at 1000; the Epsilon term takes over
    // near zero.
    return std::fabs(_B - _A) < std::max(1e-6f * std::max(std::fabs(_A), std::fabs(_B)), Epsilon * 8.0f);
}

float DeltaAngle(float _Current, float _Target)
{
    float delta = Repeat(_Target - _Current, 360.0f);
    // Picks the shorter way round: 10 to 350 is 340, which becomes -20. Exactly 180 stays
    // positive.
    if (delta > 180.0f) delta -= 360.0f;
    return delta;
}

float SmoothStep(float _From, float _To, float _T)
{
    const float t = Clamp01(_T);
    const float k = -2.0f * t * t * t + 3.0f * t * t;
    return _To * k + _From * (1.0f - k);
}

} // namespace Mathf

Vector3 Normalize(const Vector3& _V)
{
    const float length = Magnitude(_V);
    return length > 1e-5f ? _V / length : VectorZero;
}

Vector2 Normalize(const Vector2& _V)
{
    const float length = Magnitude(_V);
    return length > 1e-5f ? _V / length : Vector2(0.0f);
}

Vector3 Project(const Vector3& _V, const Vector3& _OnNormal)
{
    const float sqrLength = Dot(_OnNormal, _OnNormal);
    if (sqrLength < Mathf::Epsilon) return VectorZero;
    // Dividing by the squared length means _OnNormal need not be a unit vector: (3, 4, 0) onto (2,
    // 0, 0) gives (3, 0, 0).
    return _OnNormal * (Dot(_V, _OnNormal) / sqrLength);
}

Vector3 ProjectOnPlane(const Vector3& _V, const Vector3& _PlaneNormal) { return _V - Project(_V, _PlaneNormal); }

Vector3 ClampMagnitude(const Vector3& _V, float _MaxLength)
{
    const float sqrLength = SqrMagnitude(_V);
    // Comparing squares avoids the square root for vectors already short enough.
    if (sqrLength > _MaxLength * _MaxLength) return _V / std::sqrt(sqrLength) * _MaxLength;
    return _V;
}

Vector3 MoveTowards(const Vector3& _Current, const Vector3& _Target, float _MaxDistance)
{
    const Vector3 delta = _Target - _Current;
    const float distance = Magnitude(delta);
    // The zero check matters for a negative _MaxDistance, where equal points would otherwise
    // divide by zero.
    if (distance <= _MaxDistance || distance == 0.0f) return _Target;
    return _Current + delta / distance * _MaxDistance;
}

static float AngleFromDot(float _Dot, float _SqrProduct)
{
    const float denominator = std::sqrt(_SqrProduct);
    if (denominator < 1e-15f) return 0.0f;
    // Rounding can push the cosine slightly past 1, for which acos returns NaN; hence the clamp.
    return std::acos(Mathf::Clamp(_Dot / denominator, -1.0f, 1.0f)) * Mathf::Rad2Deg;
}

float Angle(const Vector3& _A, const Vector3& _B) { return AngleFromDot(Dot(_A, _B), SqrMagnitude(_A) * SqrMagnitude(_B)); }
float Angle(const Vector2& _A, const Vector2& _B) { return AngleFromDot(Dot(_A, _B), SqrMagnitude(_A) * SqrMagnitude(_B)); }

float SignedAngle(const Vector3& _From, const Vector3& _To, const Vector3& _Axis)
{
    const float angle = Angle(_From, _To);
    return Dot(_Axis, Cross(_From, _To)) < 0.0f ? -angle : angle;
}

float SignedAngle(const Vector2& _From, const Vector2& _To)
{
    const float angle = Angle(_From, _To);
    // Positive is counter-clockwise with y up: (1, 0) to (0, 1) gives +90.
    return (_From.x * _To.y - _From.y * _To.x) < 0.0f ? -angle : angle;
}

// The limit is on the squared distance, so points closer than 1e-5 are equal, whatever their
// magnitude.
bool AreEqual(const Vector2& _A, const Vector2& _B) { return SqrMagnitude(_A - _B) < 1e-10f; }
bool AreEqual(const Vector3& _A, const Vector3& _B) { return SqrMagnitude(_A - _B) < 1e-10f; }
bool AreEqual(const Vector4& _A, const Vector4& _B) { return glm::dot(_A - _B, _A - _B) < 1e-10f; }

} // namespace Engine
