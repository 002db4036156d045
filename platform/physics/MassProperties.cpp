/*
 * Works out volume, centroid and inertia of simple solids and hulls, and adds or transforms the
 * results. Hull and Transformed go through the second moment, which follows a linear map directly,
 * and InertiaFromMoment turns it into inertia. A volume of zero stands for no solid: Add skips it
 * and Transformed returns an empty result for it.
 */
#include "platform/physics/MassProperties.h"
#include "platform/math/Mathf.h"
#include "platform/physics/ConvexHull.h"

#include <cmath>

namespace Engine {

namespace {

// The inertia of a solid from its second moment about its centroid.
glm::mat3 InertiaFromMoment(const glm::mat3& _Moment)
{
    // A moment with diagonal 1, 2, 3 has trace 6 and gives the inertia 5, 4, 3: about each axis,
    // the sum of the other two.
    const float trace = _Moment[0][0] + _Moment[1][1] + _Moment[2][2];
    return glm::mat3(trace) - _Moment;
}

// Inertia (per unit density) of a point mass of _Volume at _Offset from the axis point.
glm::mat3 Shift(float _Volume, const Vector3& _Offset)
{
    // The parallel axis term. A volume of 3 moved by 2 along x adds 12 about y and z and nothing
    // about x.
    return _Volume * (glm::mat3(glm::dot(_Offset, _Offset)) - glm::outerProduct(_Offset, _Offset));
}

} // namespace

MassProperties MassProperties::Box(const Vector3& _Center, const glm::mat3& _Axes, const Vector3& _Half)
{
    MassProperties mass;
    // A negative half size would turn the volume negative.
    const Vector3 h = glm::abs(_Half);
    mass.volume = 8.0f * h.x * h.y * h.z;
    mass.centroid = _Center;
    const Vector3 s = h * h;
    // Half sizes 1, 2, 3 give volume 48 and, about x, 48 / 3 * (4 + 9) = 208.
    const glm::mat3 local(mass.volume / 3.0f * (s.y + s.z), 0.0f, 0.0f, 0.0f, mass.volume / 3.0f * (s.x + s.z), 0.0f, 0.0f, 0.0f, mass.volume / 3.0f * (s.x + s.y));
    mass.inertia = _Axes * local * glm::transpose(_Axes);
    return mass;
}

MassProperties MassProperties::Sphere(const Vector3& _Center, float _Radius)
{
    MassProperties mass;
    const float r = std::abs(_Radius);
    mass.volume = 4.0f / 3.0f * Mathf::PI * r * r * r;
    mass.centroid = _Center;
    mass.inertia = glm::mat3(0.4f * mass.volume * r * r);
    return mass;
}

MassProperties MassProperties::Capsule(const Vector3& _A, const Vector3& _B, float _Radius)
{
    const float r = std::abs(_Radius);
    const Vector3 along = _B - _A;
    const float length = glm::length(along);
    // Ends that coincide leave no direction to divide out below, and the shape is a ball.
    if (length <= 0.0f) return Sphere(_A, r);
    MassProperties mass;
    const float cylinder = Mathf::PI * r * r * length;
    const float ends = 4.0f / 3.0f * Mathf::PI * r * r * r;
    mass.volume = cylinder + ends;
    mass.centroid = (_A + _B) * 0.5f;
    // The cylinder, and the two half balls whose centroids sit 3r/8 beyond the segment's ends.
    const float aboutAxis = cylinder * r * r * 0.5f + ends * 0.4f * r * r;
    // Moving a half ball from its own centroid to the capsule's centre cancels the squares of 3r/8
    // and leaves the mixed term 3/8 * length * r.
    const float across = cylinder * (length * length / 12.0f + r * r * 0.25f) + ends * (0.4f * r * r + length * length * 0.25f + 0.375f * length * r);
    const Vector3 u = along / length;
    // Along u the two parts add up to aboutAxis; at right angles to it across remains.
    mass.inertia = glm::mat3(across) + (aboutAxis - across) * glm::outerProduct(u, u);
    return mass;
}

MassProperties MassProperties::Hull(const ConvexHull& _Hull)
{
    MassProperties mass;
    if (_Hull.IsEmpty()) return mass;
    const std::vector<Vector3>& vertices = _Hull.GetVertices();
    Vector3 origin(0.0f);
    for (const Vector3& v : vertices) origin += v;
    // The mean of the corners lies inside the hull, so outward faces give positive tetrahedra.
    // Measuring from it also keeps the numbers small when the hull is far from zero.
    origin /= static_cast<float>(vertices.size());
    // Tetrahedra from a point inside to every face.
    float volume = 0.0f;
    Vector3 first(0.0f);
    glm::mat3 second(0.0f);
    for (const auto& face : _Hull.GetFaces()) {
        const Vector3 a = vertices[static_cast<size_t>(face[0])] - origin;
        const Vector3 b = vertices[static_cast<size_t>(face[1])] - origin;
        const Vector3 c = vertices[static_cast<size_t>(face[2])] - origin;
        const float v = glm::dot(a, glm::cross(b, c)) / 6.0f;
        const Vector3 sum = a + b + c;
        volume += v;
        first += v * sum * 0.25f;
        // The exact second moment of a tetrahedron with one corner at the origin and the others at
        // a, b and c.
        second += v / 20.0f * (glm::outerProduct(a, a) + glm::outerProduct(b, b) + glm::outerProduct(c, c) + glm::outerProduct(sum, sum));
    }
    // Written as a negation so that a NaN volume also ends here.
    if (!(volume > 0.0f)) return mass;
    const Vector3 offset = first / volume;
    mass.volume = volume;
    mass.centroid = origin + offset;
    // The sums were taken about origin; subtracting the offset's share moves the moment to the
    // centroid.
    mass.inertia = InertiaFromMoment(second - volume * glm::outerProduct(offset, offset));
    return mass;
}

void MassProperties::Add(const MassProperties& _Other)
{
    if (!(_Other.volume > 0.0f)) return;
    if (!(volume > 0.0f)) {
        *this = _Other;
        return;
    }
    const float total = volume + _Other.volume;
    const Vector3 center = (centroid * volume + _Other.centroid * _Other.volume) / total;
    // Both inertias move to the common centre before they are added. This needs the old volume and
    // centroid, so those are overwritten afterwards. Volume 1 at x = 0 and 3 at x = 4 meet at x =
    // 3.
    inertia = inertia + Shift(volume, centroid - center) + _Other.inertia + Shift(_Other.volume, _Other.centroid - center);
    centroid = center;
    volume = total;
}

MassProperties MassProperties::Transformed(const Matrix4x4& _Matrix) const
{
    MassProperties mass;
    const glm::mat3 linear(_Matrix);
    const float scale = std::abs(glm::determinant(linear));
    if (!(volume > 0.0f) || !(scale > 0.0f)) return mass;
    mass.volume = volume * scale;
    mass.centroid = Vector3(_Matrix * Vector4(centroid, 1.0f));
    // inertia = trace(moment) - moment, so moment = trace(inertia) / 2 - inertia.
    const float trace = inertia[0][0] + inertia[1][1] + inertia[2][2];
    const glm::mat3 moment = glm::mat3(0.5f * trace) - inertia;
    // Translation plays no part, as the moment is about the centroid. Under a uniform scale of 2
    // the volume grows 8 times and the inertia 8 * 4 = 32 times.
    mass.inertia = InertiaFromMoment(scale * linear * moment * glm::transpose(linear));
    return mass;
}

} // namespace Engine
