/*
 * Builds triangle hulls point by point and tests spheres against them. Build sorts and thins the
 * points, starts from a tetrahedron, then lets each point outside replace the faces that see it.
 * Faces are indices into m_Vertices, and m_Planes runs parallel to m_Faces, so the planes are
 * computed again whenever faces are replaced or vertices move. SphereContact works from those
 * planes first and looks at triangles when the centre is outside.
 */
#include "platform/physics/ConvexHull.h"
#include "platform/math/Elementary.h"
#include "platform/math/Rotation.h"
#include "platform/physics/ShapeMath.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Engine {

namespace {

// Exact order by x, then y, then z. It brings equal points together for std::unique and puts a
// corner of the hull at index 0, where the first tetrahedron starts.
bool LessXyz(const Vector3& _A, const Vector3& _B)
{
    if (_A.x != _B.x) return _A.x < _B.x;
    if (_A.y != _B.y) return _A.y < _B.y;
    return _A.z < _B.z;
}

// At most c_MaxPoints points that span nearly the same hull: the extreme points along the axes,
// the diagonals and a spiral of further directions.
std::vector<Vector3> ExtremePoints(const std::vector<Vector3>& _Points)
{
    std::vector<Vector3> directions;
    for (int x = -1; x <= 1; ++x) {
        for (int y = -1; y <= 1; ++y) {
            for (int z = -1; z <= 1; ++z) {
                if (x != 0 || y != 0 || z != 0) directions.emplace_back(static_cast<float>(x), static_cast<float>(y), static_cast<float>(z));
            }
        }
    }
    // The cube directions number 27 - 1 = 26, which leaves 64 - 26 = 38 for the spiral.
    const size_t spiral = ConvexHull::c_MaxPoints - directions.size();
    for (size_t i = 0; i < spiral; ++i) {
        // Equal steps in height cut the sphere into bands of equal area, so the directions spread
        // evenly. With 38 of them, y runs from about 0.974 down to -0.974.
        const float y = 1.0f - 2.0f * (static_cast<float>(i) + 0.5f) / static_cast<float>(spiral);
        const float r = std::sqrt(std::max(0.0f, 1.0f - y * y));
        const float a = 2.39996323f * static_cast<float>(i); // the golden angle
        directions.emplace_back(r * Mathf::Cos(a), y, r * Mathf::Sin(a));
    }
    std::vector<Vector3> chosen;
    for (const Vector3& direction : directions) {
        const Vector3* best = &_Points.front();
        for (const Vector3& point : _Points) {
            if (glm::dot(point, direction) > glm::dot(*best, direction)) best = &point;
        }
        // One point can be the farthest along several directions, so fewer than c_MaxPoints may
        // come back.
        if (std::find(chosen.begin(), chosen.end(), *best) == chosen.end()) chosen.push_back(*best);
    }
    return chosen;
}

} // namespace

void ConvexHull::ComputePlanes()
{
    m_Planes.clear();
    for (const auto& face : m_Faces) {
        const Vector3& a = m_Vertices[static_cast<size_t>(face[0])];
        const Vector3 normal = glm::cross(m_Vertices[static_cast<size_t>(face[1])] - a, m_Vertices[static_cast<size_t>(face[2])] - a);
        const float length = glm::length(normal);
        // A face without area gets a zero normal and offset. The height of any point over it is
        // then 0, and Build does not count it as visible.
        const Vector3 unit = length > 0.0f ? normal / length : VectorZero;
        m_Planes.emplace_back(unit, glm::dot(unit, a));
    }
}

ConvexHull ConvexHull::Build(const std::vector<Vector3>& _Points)
{
    ConvexHull hull;
    std::vector<Vector3> points = _Points;
    std::sort(points.begin(), points.end(), LessXyz);
    points.erase(std::unique(points.begin(), points.end()), points.end());
    if (points.size() < 4) return hull;
    if (points.size() > c_MaxPoints) {
        points = ExtremePoints(points);
        std::sort(points.begin(), points.end(), LessXyz);
    }

    Vector3 low = points.front(), high = points.front();
    for (const Vector3& p : points) {
        low = glm::min(low, p);
        high = glm::max(high, p);
    }
    // Scales with the box around the points: a diagonal of 10 gives 1e-4. The floor keeps it above
    // zero for points that nearly coincide.
    const float tolerance = std::max(1e-5f * glm::length(high - low), 1e-9f);

    // The first tetrahedron: far apart points, so that it is as little flat as the set allows.
    auto farthest = [&](auto&& _Distance) {
        size_t best = 0;
        for (size_t i = 1; i < points.size(); ++i) {
            if (_Distance(points[i]) > _Distance(points[best])) best = i;
        }
        return best;
    };
    const size_t i0 = 0;
    const size_t i1 = farthest([&](const Vector3& _P) { return glm::distance(_P, points[i0]); });
    const Vector3 axis = points[i1] - points[i0];
    if (glm::length(axis) <= tolerance) return hull;
    // The cross product's length over the axis length is the distance from the line through the
    // first two points. The check above keeps the divisor from being zero.
    const size_t i2 = farthest([&](const Vector3& _P) { return glm::length(glm::cross(_P - points[i0], axis)) / glm::length(axis); });
    const Vector3 side = glm::cross(axis, points[i2] - points[i0]);
    if (glm::length(side) / glm::length(axis) <= tolerance) return hull;
    const Vector3 across = glm::normalize(side);
    const size_t i3 = farthest([&](const Vector3& _P) { return std::abs(glm::dot(_P - points[i0], across)); });
    if (std::abs(glm::dot(points[i3] - points[i0], across)) <= tolerance) return hull;

    // All points stay in for now, so that face indices and indices into points mean the same until
    // the remap at the end.
    hull.m_Vertices = points;
    // The mean of the four corners lies inside. A normal that looks towards it belongs to a face
    // wound the wrong way, and swapping two corners turns it over.
    const Vector3 inside = (points[i0] + points[i1] + points[i2] + points[i3]) * 0.25f;
    for (const std::array<size_t, 3>& face : {std::array{i0, i1, i2}, std::array{i0, i1, i3}, std::array{i0, i2, i3}, std::array{i1, i2, i3}}) {
        std::array<int, 3> made{static_cast<int>(face[0]), static_cast<int>(face[1]), static_cast<int>(face[2])};
        const Vector3 normal = glm::cross(points[face[1]] - points[face[0]], points[face[2]] - points[face[0]]);
        if (glm::dot(normal, inside - points[face[0]]) > 0.0f) std::swap(made[1], made[2]);
        hull.m_Faces.push_back(made);
    }
    hull.ComputePlanes();

    // Each further point outside the hull replaces the faces it sees by a fan from the horizon.
    std::vector<char> visible;
    std::vector<std::pair<int, int>> edges;
    for (size_t p = 0; p < points.size(); ++p) {
        if (p == i0 || p == i1 || p == i2 || p == i3) continue;
        visible.assign(hull.m_Faces.size(), 0);
        bool any = false;
        for (size_t f = 0; f < hull.m_Faces.size(); ++f) {
            const Vector4& plane = hull.m_Planes[f];
            // Points within the tolerance of a plane count as on it. Taking them in would make
            // sliver faces with unreliable normals.
            if (glm::dot(Vector3(plane), points[p]) - plane.w > tolerance) visible[f] = any = 1;
        }
        if (!any) continue;
        edges.clear();
        for (size_t f = 0; f < hull.m_Faces.size(); ++f) {
            if (!visible[f]) continue;
            const auto& face = hull.m_Faces[f];
            for (int k = 0; k < 3; ++k) edges.emplace_back(face[static_cast<size_t>(k)], face[static_cast<size_t>((k + 1) % 3)]);
        }
        std::vector<std::array<int, 3>> kept;
        for (size_t f = 0; f < hull.m_Faces.size(); ++f) {
            if (!visible[f]) kept.push_back(hull.m_Faces[f]);
        }
        // Neighbouring faces run along their shared edge in opposite directions, so an edge
        // between two visible faces has its reverse in the list. Visible faces (0,1,2) and (0,2,3)
        // share 2-0 and 0-2, which drop out, and the four edges left each make a triangle with p.
        // Keeping the order a, b keeps the new face outwards.
        for (const auto& [a, b] : edges) {
            // An edge is on the horizon when the face across it stays.
            if (std::find(edges.begin(), edges.end(), std::pair{b, a}) == edges.end()) kept.push_back({a, b, static_cast<int>(p)});
        }
        hull.m_Faces = std::move(kept);
        // The next point is tested against these planes, which must match the new faces by index.
        hull.ComputePlanes();
    }

    // Only the points the faces use.
    std::vector<int> remap(hull.m_Vertices.size(), -1);
    std::vector<Vector3> used;
    // Vertices are renumbered in order of first use: a first face (5,2,9) becomes (0,1,2).
    // Positions do not change, so the planes still hold.
    for (auto& face : hull.m_Faces) {
        for (int& index : face) {
            int& slot = remap[static_cast<size_t>(index)];
            if (slot < 0) {
                slot = static_cast<int>(used.size());
                used.push_back(hull.m_Vertices[static_cast<size_t>(index)]);
            }
            index = slot;
        }
    }
    hull.m_Vertices = std::move(used);
    return hull;
}

ConvexHull ConvexHull::Transformed(const Matrix4x4& _Matrix) const
{
    ConvexHull hull;
    hull.m_Vertices.reserve(m_Vertices.size());
    for (const Vector3& v : m_Vertices) hull.m_Vertices.push_back(MultiplyPoint(_Matrix, v));
    hull.m_Faces = m_Faces;
    // Mirroring reverses the windings. They are turned back before ComputePlanes derives the
    // normals from them.
    if (glm::determinant(glm::mat3(_Matrix)) < 0.0f) {
        for (auto& face : hull.m_Faces) std::swap(face[1], face[2]);
    }
    hull.ComputePlanes();
    return hull;
}

bool ConvexHull::SphereContact(const Vector3& _Center, float _Radius, ContactPoint& _Contact) const
{
    if (m_Faces.empty()) return false;
    size_t nearestFace = 0;
    float highest = -std::numeric_limits<float>::infinity();
    for (size_t f = 0; f < m_Planes.size(); ++f) {
        const float height = glm::dot(Vector3(m_Planes[f]), _Center) - m_Planes[f].w;
        if (height > highest) {
            highest = height;
            nearestFace = f;
        }
    }
    // The greatest height over a plane cannot exceed the distance to the hull, so this rejects far
    // spheres without looking at triangles.
    if (highest >= _Radius) return false;
    // Inside or on the surface, the greatest height belongs to the nearest face. A centre 0.2
    // below it with radius 0.5 has height -0.2 and gives depth 0.7.
    if (highest <= 0.0f) {
        _Contact.normal = Vector3(m_Planes[nearestFace]);
        _Contact.depth = _Radius - highest;
    } else {
        // Outside, but nearer than the radius to some face plane: the nearest point of the faces
        // that look towards the centre.
        float nearest = std::numeric_limits<float>::infinity();
        Vector3 closest(0.0f);
        for (size_t f = 0; f < m_Faces.size(); ++f) {
            if (glm::dot(Vector3(m_Planes[f]), _Center) - m_Planes[f].w <= 0.0f) continue;
            const auto& face = m_Faces[f];
            const Vector3 q = ShapeMath::ClosestPointOnTriangle(_Center, m_Vertices[static_cast<size_t>(face[0])], m_Vertices[static_cast<size_t>(face[1])],
                                                                m_Vertices[static_cast<size_t>(face[2])]);
            const float distance = glm::distance(q, _Center);
            if (distance < nearest) {
                nearest = distance;
                closest = q;
            }
        }
        // Beside an edge or a corner the surface is farther away than any plane, so the radius is
        // tested again. Zero distance would leave the normal without a direction.
        if (nearest >= _Radius || nearest <= 0.0f) return false;
        _Contact.normal = (_Center - closest) / nearest;
        _Contact.depth = _Radius - nearest;
    }
    _Contact.point = _Center - _Contact.normal * _Radius;
    return true;
}

} // namespace Engine
