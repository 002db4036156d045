/*
 * Stateless geometry helpers for segments, triangles, boxes and spheres, each working from its
 * arguments alone. Ray distances are multiples of the direction vector, so they equal world
 * distances only when that vector has unit length.
 */
#include "platform/physics/ShapeMath.h"

#include <algorithm>
#include <cmath>

namespace Engine::ShapeMath {

Vector3 ClosestPointOnSegment(const Vector3& _Point, const Vector3& _A, const Vector3& _B)
{
    const Vector3 ab = _B - _A;
    const float lengthSquared = glm::dot(ab, ab);
    // A segment of zero length would divide by zero below.
    if (lengthSquared <= 0.0f) return _A;
    // The clamp moves points past an end onto that end: between x = 0 and x = 4, a point at x = 6
    // gives 1.5, held to 1.
    const float t = std::clamp(glm::dot(_Point - _A, ab) / lengthSquared, 0.0f, 1.0f);
    return _A + ab * t;
}

// By the regions of the triangle's vertices, edges and face (Ericson, Real-Time Collision
// Detection, 5.1.5).
Vector3 ClosestPointOnTriangle(const Vector3& _Point, const Vector3& _A, const Vector3& _B, const Vector3& _C)
{
    const Vector3 ab = _B - _A, ac = _C - _A, ap = _Point - _A;
    const float d1 = glm::dot(ab, ap), d2 = glm::dot(ac, ap);
    if (d1 <= 0.0f && d2 <= 0.0f) return _A;
    const Vector3 bp = _Point - _B;
    const float d3 = glm::dot(ab, bp), d4 = glm::dot(ac, bp);
    if (d3 >= 0.0f && d4 <= d3) return _B;
    // vc, vb and va are unscaled barycentric weights of C, B and A; one that is not positive puts
    // the point's projection on or beyond the edge opposite that corner.
    const float vc = d1 * d4 - d3 * d2;
    if (vc <= 0.0f && d1 >= 0.0f && d3 <= 0.0f) return _A + ab * (d1 / (d1 - d3));
    const Vector3 cp = _Point - _C;
    const float d5 = glm::dot(ab, cp), d6 = glm::dot(ac, cp);
    if (d6 >= 0.0f && d5 <= d6) return _C;
    const float vb = d5 * d2 - d1 * d6;
    if (vb <= 0.0f && d2 >= 0.0f && d6 <= 0.0f) return _A + ac * (d2 / (d2 - d6));
    const float va = d3 * d6 - d5 * d4;
    if (va <= 0.0f && (d4 - d3) >= 0.0f && (d5 - d6) >= 0.0f) return _B + (_C - _B) * ((d4 - d3) / ((d4 - d3) + (d5 - d6)));
    const float denominator = va + vb + vc;
    if (denominator <= 0.0f) return _A; // a degenerate triangle
    const float v = vb / denominator, w = vc / denominator;
    return _A + ab * v + ac * w;
}

bool RayHitsBox(const Vector3& _Origin, const Vector3& _InverseDirection, const Vector3& _Min, const Vector3& _Max, float _MaxT)
{
    // Narrows one interval of t axis by axis. Starting at 0 rejects boxes behind the origin and
    // accepts a ray that starts inside.
    float enter = 0.0f, exit = _MaxT;
    for (int axis = 0; axis < 3; ++axis) {
        float t0 = (_Min[axis] - _Origin[axis]) * _InverseDirection[axis];
        float t1 = (_Max[axis] - _Origin[axis]) * _InverseDirection[axis];
        // 0 * inf on a face plane: the ray runs in that plane, which counts as touching.
        if (std::isnan(t0) || std::isnan(t1)) continue;
        if (t0 > t1) std::swap(t0, t1);
        enter = std::max(enter, t0);
        exit = std::min(exit, t1);
        if (enter > exit) return false;
    }
    return true;
}

float RaySphereEntry(const Vector3& _Origin, const Vector3& _Direction, const Vector3& _Center, float _Radius)
{
    const Vector3 m = _Origin - _Center;
    const float a = glm::dot(_Direction, _Direction);
    const float b = glm::dot(m, _Direction);
    const float c = glm::dot(m, m) - _Radius * _Radius;
    // A start inside gives c < 0; a start on the surface passes and yields 0 when heading inwards.
    if (c < 0.0f || a <= 0.0f) return -1.0f;
    const float discriminant = b * b - a * c;
    if (discriminant < 0.0f) return -1.0f;
    // The smaller root is the entry. From 5 units away, a unit direction straight at a sphere of
    // radius 1 has b = -5 and c = 24, so t = 4. A sphere behind the origin gives a negative root.
    return (-b - std::sqrt(discriminant)) / a;
}

bool BallContact(const Vector3& _Center, float _Radius, const Vector3& _Ball, float _BallRadius, ContactPoint& _Contact)
{
    const Vector3 away = _Center - _Ball;
    const float distance = glm::length(away);
    if (distance >= _BallRadius + _Radius) return false;
    // Coinciding centres give no direction, so up stands in rather than a division by zero.
    _Contact.normal = distance > 0.0f ? away / distance : VectorUp;
    _Contact.depth = _BallRadius + _Radius - distance;
    // The point of the first sphere that lies deepest in the ball.
    _Contact.point = _Center - _Contact.normal * _Radius;
    return true;
}

Bounds TransformBounds(const Matrix4x4& _Matrix, const Vector3& _Center, const Vector3& _Extents)
{
    const Vector3 center = Vector3(_Matrix * Vector4(_Center, 1.0f));
    Vector3 extents(0.0f);
    // Absolute columns add up each local axis's reach, which spares transforming eight corners.
    for (int column = 0; column < 3; ++column) extents += glm::abs(Vector3(_Matrix[column])) * _Extents[column];
    return {center, extents};
}

Vector3 AxisScales(const Matrix4x4& _Matrix)
{
    return Vector3(glm::length(Vector3(_Matrix[0])), glm::length(Vector3(_Matrix[1])), glm::length(Vector3(_Matrix[2])));
}

} // namespace Engine::ShapeMath
