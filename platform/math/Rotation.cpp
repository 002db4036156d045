/*
 * Builds, converts and blends rotations held as quaternions, and composes transform matrices from
 * them. Euler and EulerAngles must agree on one turn order, and LookRotation falls back on
 * FromToRotation when its up vector gives no direction. Results that rounding or blending may have
 * taken off unit length go through NormalizeQuat.
 */
#include "platform/math/Rotation.h"
#include "platform/math/Mathf.h"

#include <cmath>

namespace Engine {

Quaternion AngleAxis(float _AngleDegrees, const Vector3& _Axis)
{
    const Vector3 axis = Normalize(_Axis);
    const float half = _AngleDegrees * Mathf::Deg2Rad * 0.5f;
    const float s = Mathf::Sin(half);
    return MakeQuaternion(axis.x * s, axis.y * s, axis.z * s, Mathf::Cos(half));
}

Quaternion Euler(float _X, float _Y, float _Z)
{
    // The rightmost factor acts first: z, then x, then y. EulerAngles reads its matrix entries on
    // the basis of this order.
    return AngleAxis(_Y, VectorUp) * AngleAxis(_X, VectorRight) * AngleAxis(_Z, VectorForward);
}

static float WrapDegrees(float _Degrees)
{
    // fmod keeps the sign of its argument, so -390 gives -30 and the next step makes it 330.
    float wrapped = std::fmod(_Degrees, 360.0f);
    if (wrapped < 0.0f) wrapped += 360.0f;
    // -1e-8 + 360 rounds to 360 in floats.
    if (wrapped >= 360.0f) wrapped = 0.0f;
    return wrapped;
}

Vector3 EulerAngles(const Quaternion& _Rotation)
{
    // With R = Ry * Rx * Rz: R[1][2] = -sin x, R[0][2] = sin y cos x, R[2][2] = cos y cos x,
    // R[1][0] = sin z cos x, R[1][1] = cos z cos x (row, column).
    const Quaternion q = NormalizeQuat(_Rotation);
    const glm::mat3 m = glm::mat3_cast(q); // m[column][row]
    const float r12 = m[2][1];
    const float sinX = Mathf::Clamp(-r12, -1.0f, 1.0f);
    float x, y, z;
    // Near +-90 degrees cos x vanishes, and with it both arguments of each Atan2 below, so y and z
    // can no longer be told apart.
    if (std::fabs(sinX) < 0.9999999f) {
        x = Mathf::Asin(sinX);
        y = Mathf::Atan2(m[2][0], m[2][2]);
        z = Mathf::Atan2(m[0][1], m[1][1]);
    } else {
        // Gimbal lock: fold the whole turn about the vertical into y.
        x = sinX > 0.0f ? Mathf::PI * 0.5f : -Mathf::PI * 0.5f;
        // With x at 90 this gives y - z: angles (90, 30, 10) come back as (90, 20, 0), the same
        // rotation.
        y = Mathf::Atan2(-m[0][2], m[0][0]);
        z = 0.0f;
    }
    return Vector3(WrapDegrees(x * Mathf::Rad2Deg), WrapDegrees(y * Mathf::Rad2Deg), WrapDegrees(z * Mathf::Rad2Deg));
}

// The axes become the matrix columns. They must be perpendicular unit vectors with Cross(_X, _Y)
// == _Z, or the matrix is no rotation.
static Quaternion QuatFromAxes(const Vector3& _X, const Vector3& _Y, const Vector3& _Z)
{
    glm::mat3 m;
    m[0] = _X;
    m[1] = _Y;
    m[2] = _Z;
    return NormalizeQuat(glm::quat_cast(m));
}

Quaternion LookRotation(const Vector3& _Forward, const Vector3& _Up)
{
    const Vector3 z = Normalize(_Forward);
    if (z == VectorZero) return QuaternionIdentity;
    const Vector3 x = Normalize(Cross(_Up, z));
    // _Up is zero or parallel to the view direction, so it cannot fix the roll.
    if (x == VectorZero) return FromToRotation(VectorForward, z);
    // Recomputed from z and x, so _Up need not be perpendicular to _Forward.
    const Vector3 y = Cross(z, x);
    return QuatFromAxes(x, y, z);
}

Quaternion FromToRotation(const Vector3& _From, const Vector3& _To)
{
    const Vector3 from = Normalize(_From);
    const Vector3 to = Normalize(_To);
    if (from == VectorZero || to == VectorZero) return QuaternionIdentity;
    const float d = Dot(from, to);
    if (d >= 1.0f - 1e-7f) return QuaternionIdentity;
    if (d <= -1.0f + 1e-7f) {
        // Opposite: half a turn about any axis perpendicular to from.
        Vector3 axis = Cross(VectorRight, from);
        // The first cross product vanishes when from lies along the x axis.
        if (SqrMagnitude(axis) < 1e-6f) axis = Cross(VectorUp, from);
        return AngleAxis(180.0f, axis);
    }
    const Vector3 axis = Cross(from, to);
    // s is twice the cosine of the half angle, and dividing the cross product by it leaves the
    // axis times the half angle's sine. At a right angle d is 0, s is 1.414 and w is 0.707. Near
    // opposite vectors s approaches zero, hence the branch above.
    const float s = std::sqrt((1.0f + d) * 2.0f);
    return NormalizeQuat(MakeQuaternion(axis.x / s, axis.y / s, axis.z / s, s * 0.5f));
}

Quaternion QuatLerp(const Quaternion& _A, const Quaternion& _B, float _T)
{
    const float t = Mathf::Clamp01(_T);
    Quaternion b = _B;
    // b and -b are the same rotation; the sign with a non-negative dot product gives the shorter
    // way.
    if (glm::dot(_A, b) < 0.0f) b = -b;
    const Quaternion blended(_A.w + (b.w - _A.w) * t, _A.x + (b.x - _A.x) * t, _A.y + (b.y - _A.y) * t,
                             _A.z + (b.z - _A.z) * t);
    return NormalizeQuat(blended);
}

Quaternion QuatSlerp(const Quaternion& _A, const Quaternion& _B, float _T)
{
    const float t = Mathf::Clamp01(_T);
    Quaternion b = _B;
    float cosTheta = glm::dot(_A, b);
    if (cosTheta < 0.0f) {
        b = -b;
        cosTheta = -cosTheta;
    }
    // For a small theta the division by sinTheta loses precision, and a straight blend is nearly
    // the same.
    if (cosTheta > 0.9995f) return QuatLerp(_A, b, t);
    const float theta = Mathf::Acos(cosTheta);
    const float sinTheta = Mathf::Sin(theta);
    const float wa = Mathf::Sin((1.0f - t) * theta) / sinTheta;
    const float wb = Mathf::Sin(t * theta) / sinTheta;
    return NormalizeQuat(Quaternion(_A.w * wa + b.w * wb, _A.x * wa + b.x * wb, _A.y * wa + b.y * wb, _A.z * wa + b.z * wb));
}

float QuatAngle(const Quaternion& _A, const Quaternion& _B)
{
    // The dot product is the cosine of half the angle, and its sign is irrelevant since q and -q
    // are one rotation. A quarter turn against identity gives 0.707, so 45 degrees, doubled to 90.
    const float d = std::fabs(glm::dot(_A, _B));
    // Rotations less than about 0.16 degrees apart count as equal.
    if (d > 1.0f - 1e-6f) return 0.0f;
    return 2.0f * Mathf::Acos(std::fmin(d, 1.0f)) * Mathf::Rad2Deg;
}

Quaternion Inverse(const Quaternion& _Rotation) { return glm::inverse(_Rotation); }

Quaternion NormalizeQuat(const Quaternion& _Rotation)
{
    const float length = std::sqrt(glm::dot(_Rotation, _Rotation));
    // Epsilon is the smallest positive float, so of the finite lengths only zero yields identity.
    if (length < Mathf::Epsilon) return QuaternionIdentity;
    return Quaternion(_Rotation.w / length, _Rotation.x / length, _Rotation.y / length, _Rotation.z / length);
}

Matrix4x4 TRS(const Vector3& _Position, const Quaternion& _Rotation, const Vector3& _Scale)
{
    Matrix4x4 m = glm::mat4_cast(_Rotation);
    // Scaling the columns of the rotation applies the scale first, along the object's own axes,
    // then the rotation and last the translation.
    m[0] *= _Scale.x;
    m[1] *= _Scale.y;
    m[2] *= _Scale.z;
    m[3] = Vector4(_Position, 1.0f);
    return m;
}

Vector3 MultiplyPoint(const Matrix4x4& _M, const Vector3& _Point)
{
    const Vector4 p = _M * Vector4(_Point, 1.0f);
    // The division by w lets projection matrices work too; for a matrix from TRS, w is 1.
    return Vector3(p) / p.w;
}

} // namespace Engine
