/*
 * Implements the angle, wrapping and projection helpers that are too long to sit inline in the
 * header. Both Angle overloads share AngleFromDot, and the SignedAngle overloads only add a sign
 * to their result. DeltaAngle builds on Repeat.
 */
#include "platform/math/Mathf.h"

namespace Engine {

namespace Mathf {

// rint uses the current rounding mode, which is round-to-nearest-even unless someone changed it.
int RoundToInt(float _Value) { return static_cast<int>(std::rint(_Value)); }

float Repeat(float _Value, float _Length)
{
    // floor rounds down for negative values too, so they wrap upwards: -30 with length 360 gives
    // -30 + 360 = 330.
    return Clamp(_Value - std::floor(_Value / _Length) * _Length, 0.0f, _Length);
}

float MoveTowards(float _Current, float _Target, float _MaxDelta)
{
    // Snapping to the target within reach prevents overshoot. A negative _MaxDelta moves away from
    // the target.
    if (std::fabs(_Target - _Current) <= _MaxDelta) return _Target;
    return _Current + Sign(_Target - _Current) * _MaxDelta;
}

float DeltaAngle(float _Current, float _Target)
{
    float delta = Repeat(_Target - _Current, 360.0f);
    // Picks the shorter way round, in (-180, 180]: from 10 to 350, 340 becomes -20.
    if (delta > 180.0f) delta -= 360.0f;
    return delta;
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

static float AngleFromDot(float _Dot, float _SqrProduct)
{
    const float denominator = std::sqrt(_SqrProduct);
    if (denominator < 1e-15f) return 0.0f;
    // Rounding can push the ratio of parallel vectors just past 1, where Acos would return NaN.
    return Mathf::Acos(Mathf::Clamp(_Dot / denominator, -1.0f, 1.0f)) * Mathf::Rad2Deg;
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
    return (_From.x * _To.y - _From.y * _To.x) < 0.0f ? -angle : angle;
}

bool AreEqual(const Vector2& _A, const Vector2& _B) { return SqrMagnitude(_A - _B) < 1e-10f; }
bool AreEqual(const Vector3& _A, const Vector3& _B) { return SqrMagnitude(_A - _B) < 1e-10f; }
bool AreEqual(const Vector4& _A, const Vector4& _B) { return glm::dot(_A - _B, _A - _B) < 1e-10f; }

Matrix4x4 Perspective(float _FieldOfViewRadians, float _Aspect, float _Near, float _Far)
{
    const float tanHalf = Mathf::Tan(_FieldOfViewRadians / 2.0f);
    Matrix4x4 m(0.0f);
    m[0][0] = 1.0f / (_Aspect * tanHalf);
    m[1][1] = 1.0f / tanHalf;
    m[2][2] = -(_Far + _Near) / (_Far - _Near);
    // Indices are column, then row: this puts -z into w, so the view looks down -z. With near 1
    // and far 3, z = -1 maps to depth -1 and z = -3 to 1.
    m[2][3] = -1.0f;
    m[3][2] = -(2.0f * _Far * _Near) / (_Far - _Near);
    return m;
}

} // namespace Engine
