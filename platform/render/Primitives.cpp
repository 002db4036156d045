/*
 * Generates vertices, normals, texture coordinates and triangles for simple solids and flat
 * sheets. BuildPrimitive cleans up the requested size and counts, then picks one shape function.
 * That function fills a local Builder, either directly or through Lathe, Disc and BoxFace, and
 * Finish moves the result into a new Mesh. Helpers that add a grid read Count first, because their
 * indices start at the vertices already present. Winding is settled in Builder::Triangle from the
 * vertex normals, so the shape functions must supply outward normals but need not care about
 * corner order.
 */
#include "platform/render/Primitives.h"
#include "platform/math/Mathf.h"
#include "platform/render/Mesh.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace Engine {

namespace {

class Builder {
public:
    // Returns the index of the new vertex. Normals are normalised here, so callers may pass them
    // at any non-zero length.
    int Add(const Vector3& _Position, const Vector3& _Normal, const Vector2& _Uv)
    {
        m_Positions.push_back(_Position);
        m_Normals.push_back(Normalize(_Normal));
        m_Uvs.push_back(_Uv);
        return static_cast<int>(m_Positions.size()) - 1;
    }
    // Turned so that it faces along its vertices' normals (outwards).
    void Triangle(int _A, int _B, int _C)
    {
        const Vector3 face = Cross(m_Positions[_B] - m_Positions[_A], m_Positions[_C] - m_Positions[_A]);
        // Drops triangles without area, such as those at a sphere's pole where a whole row of
        // vertices meets in one point. Their vertices stay, so the indices of others do not shift.
        if (SqrMagnitude(face) < 1e-16f) return;
        // The summed normals stand for the outward side; if the face points against them, swapping
        // two corners reverses it.
        if (Dot(face, m_Normals[_A] + m_Normals[_B] + m_Normals[_C]) < 0.0f) std::swap(_B, _C);
        m_Triangles.insert(m_Triangles.end(), {_A, _B, _C});
    }
    // A grid of (columns + 1) x (rows + 1) vertices from Add, row by row.
    void Grid(int _First, int _Columns, int _Rows)
    {
        for (int row = 0; row < _Rows; ++row) {
            for (int column = 0; column < _Columns; ++column) {
                // A row holds _Columns + 1 vertices. With _First 0, two columns, row 1 and column
                // 0, the corners are a = 3, b = 4, c = 6 and d = 7, split along the diagonal from
                // a to d.
                const int a = _First + row * (_Columns + 1) + column;
                const int b = a + 1, c = a + _Columns + 1, d = c + 1;
                Triangle(a, b, d);
                Triangle(a, d, c);
            }
        }
    }
    // Moves the lists out, so a Builder makes one mesh. Tangents are computed last, once the mesh
    // holds the data they are derived from.
    std::shared_ptr<Mesh> Finish(const char* _Name)
    {
        auto mesh = std::make_shared<Mesh>();
        mesh->SetName(_Name);
        mesh->SetVertices(std::move(m_Positions));
        mesh->SetNormals(std::move(m_Normals));
        mesh->SetUVs(std::move(m_Uvs));
        mesh->SetTriangles(std::move(m_Triangles));
        mesh->RecalculateTangents();
        return mesh;
    }
    // Also the index that the next Add will return.
    int Count() const { return static_cast<int>(m_Positions.size()); }

private:
    std::vector<Vector3> m_Positions;
    std::vector<Vector3> m_Normals;
    std::vector<Vector2> m_Uvs;
    std::vector<int> m_Triangles;
};

// One point of a profile turned around the y axis: distance from the axis, height, the
// profile's outward normal (in the r-y plane) and the texture v.
struct ProfilePoint {
    float r, y, nr, ny, v;
};

// Turns a profile around y; _ScaleX and _ScaleZ stretch the circle into an ellipse.
void Lathe(Builder& _Builder, const std::vector<ProfilePoint>& _Profile, int _Segments, float _ScaleX, float _ScaleZ)
{
    const int first = _Builder.Count();
    for (const ProfilePoint& point : _Profile) {
        // The last column repeats the first position with the opposite end of u. With a shared
        // vertex, the final strip would run back through the whole texture.
        for (int i = 0; i <= _Segments; ++i) {
            const float u = static_cast<float>(i) / static_cast<float>(_Segments);
            const float angle = u * 2.0f * Mathf::PI;
            const float c = Mathf::Cos(angle), s = Mathf::Sin(angle);
            const Vector3 position(point.r * c * _ScaleX, point.y, point.r * s * _ScaleZ);
            // Normals are divided by the scale where positions are multiplied by it, which keeps
            // them perpendicular to the stretched surface. Add restores unit length.
            const Vector3 normal(point.nr * c / _ScaleX, point.ny, point.nr * s / _ScaleZ);
            _Builder.Add(position, normal, {1.0f - u, point.v});
        }
    }
    _Builder.Grid(first, _Segments, static_cast<int>(_Profile.size()) - 1);
}

// A flat disc at height _Y facing up (_Up) or down, texture mapped from above.
void Disc(Builder& _Builder, float _Y, float _RadiusX, float _RadiusZ, int _Segments, bool _Up)
{
    const Vector3 normal = _Up ? VectorUp : VectorDown;
    // The disc has its own vertices even where it meets a side wall, so the rim keeps a hard edge
    // in the shading.
    const int centre = _Builder.Add({0.0f, _Y, 0.0f}, normal, {0.5f, 0.5f});
    for (int i = 0; i <= _Segments; ++i) {
        const float angle = static_cast<float>(i) / static_cast<float>(_Segments) * 2.0f * Mathf::PI;
        const float c = Mathf::Cos(angle), s = Mathf::Sin(angle);
        _Builder.Add({c * _RadiusX, _Y, s * _RadiusZ}, normal, {0.5f + 0.5f * c, 0.5f + 0.5f * s});
    }
    // A fan around the centre. The rim has _Segments + 1 vertices, so the last triangle needs no
    // wrap-around.
    for (int i = 0; i < _Segments; ++i) _Builder.Triangle(centre, centre + 1 + i, centre + 2 + i);
}

// One face of a box, as a grid over the face's two axes at the given coordinates.
template <class PointFunction>
void BoxFace(Builder& _Builder, const std::vector<float>& _U, const std::vector<float>& _V, PointFunction&& _Point)
{
    const int first = _Builder.Count();
    for (size_t j = 0; j < _V.size(); ++j) {
        for (size_t i = 0; i < _U.size(); ++i) {
            Vector3 position, normal;
            _Point(_U[i], _V[j], position, normal);
            // Measured by position and not by index, so the unevenly spaced columns of a rounded
            // box do not distort the texture.
            const float u = (_U[i] - _U.front()) / (_U.back() - _U.front());
            const float v = (_V[j] - _V.front()) / (_V.back() - _V.front());
            _Builder.Add(position, normal, {u, v});
        }
    }
    _Builder.Grid(first, static_cast<int>(_U.size()) - 1, static_cast<int>(_V.size()) - 1);
}

// Coordinates across one axis of a rounded box: the corner region finely, the flat part once.
std::vector<float> RoundedSteps(float _Half, float _Inner, int _Segments)
{
    // Half 0.5, inner 0.4 and two segments give -0.5, -0.45, -0.4, 0.4, 0.45, 0.5; the wide middle
    // step is the flat part.
    std::vector<float> steps;
    for (int i = 0; i <= _Segments; ++i) steps.push_back(-_Half + (_Half - _Inner) * static_cast<float>(i) / static_cast<float>(_Segments));
    if (_Inner > 0.0f) {
        for (int i = 0; i <= _Segments; ++i) steps.push_back(_Inner + (_Half - _Inner) * static_cast<float>(i) / static_cast<float>(_Segments));
    } else {
        // Without a flat part the first loop already ends at 0, so this one starts at 1; repeating
        // 0 would add a column of empty cells.
        for (int i = 1; i <= _Segments; ++i) steps.push_back((_Half) * static_cast<float>(i) / static_cast<float>(_Segments));
    }
    return steps;
}

std::shared_ptr<Mesh> RoundedBox(const Vector3& _Size, float _Radius, int _Segments, bool _Rounded)
{
    Builder builder;
    const Vector3 half = _Size * 0.5f;
    // The radius cannot exceed half the shortest side: size (1, 0.2, 0.4) with radius 0.3 uses
    // 0.1, which leaves inner.y at 0.
    const float radius = _Rounded ? std::clamp(_Radius, 0.0f, std::min({half.x, half.y, half.z})) : 0.0f;
    const Vector3 inner = half - Vector3(radius);
    const int segments = radius > 0.0f ? _Segments : 1;
    const std::vector<float> xs = radius > 0.0f ? RoundedSteps(half.x, inner.x, segments) : std::vector<float>{-half.x, half.x};
    const std::vector<float> ys = radius > 0.0f ? RoundedSteps(half.y, inner.y, segments) : std::vector<float>{-half.y, half.y};
    const std::vector<float> zs = radius > 0.0f ? RoundedSteps(half.z, inner.z, segments) : std::vector<float>{-half.z, half.z};
    // A point of the sharp box's face pushed onto the rounded surface.
    auto round = [&](const Vector3& _OnBox, const Vector3& _FaceNormal, Vector3& _Position, Vector3& _Normal) {
        if (radius <= 0.0f) {
            _Position = _OnBox;
            _Normal = _FaceNormal;
            return;
        }
        // The nearest point of the inner box. For half sizes of 0.5 and radius 0.1, the corner
        // (0.5, 0.5, 0.5) has its core at 0.4 on each axis and lands at about 0.458, while the
        // middle of a face stays where it is.
        const Vector3 core = glm::clamp(_OnBox, -inner, inner);
        Vector3 out = _OnBox - core;
        // A tiny radius leaves no usable direction, so the face's own normal is taken.
        if (SqrMagnitude(out) < 1e-12f) out = _FaceNormal;
        _Normal = Normalize(out);
        _Position = core + _Normal * radius;
    };
    // Faces do not share vertices, which gives the sharp box its hard edges. On a rounded box, two
    // faces compute the same position and normal along their common edge, so shading runs on
    // smoothly. The steps are symmetric about 0, so a negated coordinate still covers the face and
    // just reverses the texture direction.
    BoxFace(builder, zs, ys, [&](float u, float v, Vector3& p, Vector3& n) { round({half.x, v, -u}, VectorRight, p, n); });
    BoxFace(builder, zs, ys, [&](float u, float v, Vector3& p, Vector3& n) { round({-half.x, v, u}, VectorLeft, p, n); });
    BoxFace(builder, xs, zs, [&](float u, float v, Vector3& p, Vector3& n) { round({u, half.y, v}, VectorUp, p, n); });
    BoxFace(builder, xs, zs, [&](float u, float v, Vector3& p, Vector3& n) { round({u, -half.y, -v}, VectorDown, p, n); });
    BoxFace(builder, xs, ys, [&](float u, float v, Vector3& p, Vector3& n) { round({-u, v, half.z}, VectorForward, p, n); });
    BoxFace(builder, xs, ys, [&](float u, float v, Vector3& p, Vector3& n) { round({u, v, -half.z}, VectorBack, p, n); });
    return builder.Finish(_Rounded ? "RoundedBox" : "Box");
}

std::shared_ptr<Mesh> Sphere(const Vector3& _Size, int _Segments, int _Rings)
{
    Builder builder;
    const float radiusY = _Size.y * 0.5f;
    std::vector<ProfilePoint> profile;
    for (int j = 0; j <= _Rings; ++j) {
        const float v = static_cast<float>(j) / static_cast<float>(_Rings);
        const float angle = -Mathf::PI * 0.5f + v * Mathf::PI;
        const float c = Mathf::Cos(angle), s = Mathf::Sin(angle);
        // The radius is that of a unit circle because Lathe applies the x and z sizes. Height is
        // scaled here, so the normal's y is divided by radiusY here as well; the floor avoids
        // dividing by zero.
        profile.push_back({c, s * radiusY, c, s / std::max(radiusY, 1e-6f), v});
    }
    Lathe(builder, profile, _Segments, _Size.x * 0.5f, _Size.z * 0.5f);
    return builder.Finish("Sphere");
}

std::shared_ptr<Mesh> Cone(const Vector3& _Size, float _TopRadius, int _Segments, const char* _Name)
{
    Builder builder;
    const float bottom = 0.5f, height = _Size.y, halfHeight = height * 0.5f;
    // Radii of the unit profile; x and z stretch it to the wanted diameters.
    const float top = _Size.x > 0.0f ? std::max(0.0f, _TopRadius) / _Size.x : 0.0f;
    const float slope = bottom - top;
    // Perpendicular to the side line of the profile. A cylinder has slope 0 and a horizontal
    // normal; a narrower top tilts it upwards.
    const Vector2 sideNormal = Normalize(Vector2(height, slope));
    Lathe(builder, {{bottom, -halfHeight, sideNormal.x, sideNormal.y, 0.0f}, {top, halfHeight, sideNormal.x, sideNormal.y, 1.0f}}, _Segments, _Size.x, _Size.z);
    Disc(builder, -halfHeight, _Size.x * 0.5f, _Size.z * 0.5f, _Segments, false);
    // With _Size.x 2 and a top radius of 0.25, top is 0.125 and this disc gets 0.25 back. A
    // pointed cone has no top disc.
    if (top > 0.0f) Disc(builder, halfHeight, top * _Size.x, top * _Size.z, _Segments, true);
    return builder.Finish(_Name);
}

std::shared_ptr<Mesh> Capsule(const Vector3& _Size, int _Segments, int _Rings)
{
    Builder builder;
    const float radius = std::max(0.001f, _Size.x * 0.5f);
    // Zero when the height does not exceed the diameter; the caps then meet, and the shape is as
    // tall as the diameter.
    const float halfBody = std::max(0.0f, _Size.y * 0.5f - radius);
    // Length of the profile from pole to pole, so v advances evenly over caps and body. Diameter 1
    // and height 2 give about 2.57, with the body between v = 0.31 and 0.69.
    const float length = 2.0f * halfBody + Mathf::PI * radius;
    std::vector<ProfilePoint> profile;
    for (int j = 0; j <= _Rings; ++j) { // lower cap, pole up to the equator
        const float angle = -Mathf::PI * 0.5f + Mathf::PI * 0.5f * static_cast<float>(j) / static_cast<float>(_Rings);
        const float c = Mathf::Cos(angle), s = Mathf::Sin(angle);
        profile.push_back({c * radius, -halfBody + s * radius, c, s, (radius * (angle + Mathf::PI * 0.5f)) / length});
    }
    // The equator is added a second time at the top of the body; the grid row between the two
    // equators forms the straight wall.
    for (int j = 0; j <= _Rings; ++j) { // upper cap, equator up to the pole
        const float angle = Mathf::PI * 0.5f * static_cast<float>(j) / static_cast<float>(_Rings);
        const float c = Mathf::Cos(angle), s = Mathf::Sin(angle);
        profile.push_back({c * radius, halfBody + s * radius, c, s, (2.0f * halfBody + radius * (angle + Mathf::PI * 0.5f)) / length});
    }
    // The profile already has its full size, so x keeps scale 1 and z gets the ratio of the two
    // diameters.
    Lathe(builder, profile, _Segments, 1.0f, _Size.z > 0.0f && _Size.x > 0.0f ? _Size.z / _Size.x : 1.0f);
    return builder.Finish("Capsule");
}

std::shared_ptr<Mesh> Torus(float _Diameter, float _Tube, int _Segments, int _Rings)
{
    Builder builder;
    const float ring = _Diameter * 0.5f;
    std::vector<ProfilePoint> profile;
    // The last point repeats the first with v = 1, closing the tube without squeezing the texture
    // back into one strip.
    for (int j = 0; j <= _Rings; ++j) {
        const float v = static_cast<float>(j) / static_cast<float>(_Rings);
        const float angle = v * 2.0f * Mathf::PI;
        const float c = Mathf::Cos(angle), s = Mathf::Sin(angle);
        profile.push_back({ring + c * _Tube, s * _Tube, c, s, v});
    }
    Lathe(builder, profile, _Segments, 1.0f, 1.0f);
    return builder.Finish("Torus");
}

std::shared_ptr<Mesh> Plane(const Vector3& _Size, int _Cells, bool _Quad)
{
    Builder builder;
    for (int j = 0; j <= _Cells; ++j) {
        for (int i = 0; i <= _Cells; ++i) {
            const float u = static_cast<float>(i) / static_cast<float>(_Cells), v = static_cast<float>(j) / static_cast<float>(_Cells);
            if (_Quad) builder.Add({(u - 0.5f) * _Size.x, (v - 0.5f) * _Size.y, 0.0f}, VectorBack, {u, v});
            else builder.Add({(u - 0.5f) * _Size.x, 0.0f, (v - 0.5f) * _Size.z}, VectorUp, {u, v});
        }
    }
    // Starts at 0 because the builder holds nothing but this sheet.
    builder.Grid(0, _Cells, _Cells);
    return builder.Finish(_Quad ? "Quad" : "Plane");
}

} // namespace

std::shared_ptr<Mesh> BuildPrimitive(const PrimitiveSettings& _Settings)
{
    const Vector3 size = glm::max(_Settings.size, Vector3(0.0f));
    // Zero or a negative count selects the default, then the limits apply: for a sphere's segments
    // 0 becomes 32, 2 becomes 3 and 1000 becomes 256. Three is the least that encloses a volume
    // around an axis.
    auto count = [](int _Wanted, int _Default, int _Min) { return std::clamp(_Wanted > 0 ? _Wanted : _Default, _Min, 256); };
    switch (_Settings.shape) {
    case PrimitiveShape::BOX: return RoundedBox(size, 0.0f, 1, false);
    case PrimitiveShape::ROUNDED_BOX: return RoundedBox(size, _Settings.radius, count(_Settings.segments, 4, 1), true);
    // At least two rings, since one would join pole to pole and leave no surface.
    case PrimitiveShape::SPHERE: return Sphere(size, count(_Settings.segments, 32, 3), count(_Settings.rings, 16, 2));
    case PrimitiveShape::CYLINDER: return Cone(size, size.x * 0.5f, count(_Settings.segments, 32, 3), "Cylinder");
    case PrimitiveShape::CONE: return Cone(size, _Settings.radius, count(_Settings.segments, 32, 3), "Cone");
    case PrimitiveShape::CAPSULE: return Capsule(size, count(_Settings.segments, 32, 3), count(_Settings.rings, 8, 1));
    case PrimitiveShape::TORUS: return Torus(size.x, std::max(0.0f, _Settings.radius), count(_Settings.segments, 32, 3), count(_Settings.rings, 16, 3));
    case PrimitiveShape::PLANE: return Plane(size, count(_Settings.segments, 1, 1), false);
    case PrimitiveShape::QUAD: return Plane(size, count(_Settings.segments, 1, 1), true);
    }
    // Reached for a shape value outside the enumeration, which yields a plain box.
    return RoundedBox(size, 0.0f, 1, false);
}

} // namespace Engine
