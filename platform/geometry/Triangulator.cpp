#include "platform/geometry/Triangulator.h"

#include "platform/geometry/EarClipper.h"

#include <cmath>

namespace Engine {

namespace {

bool IsFinite(const Vector3& _Point) { return std::isfinite(_Point.x) && std::isfinite(_Point.y) && std::isfinite(_Point.z); }

// The plane normal of an outline by Newell's method (zero for a degenerate outline).
Vector3 NewellNormal(const std::vector<Vector3>& _Outline)
{
    Vector3 normal(0.0f);
    for (size_t i = 0; i < _Outline.size(); ++i) {
        const Vector3& a = _Outline[i];
        const Vector3& b = _Outline[(i + 1) % _Outline.size()];
        normal += Vector3((a.y - b.y) * (a.z + b.z), (a.z - b.z) * (a.x + b.x), (a.x - b.x) * (a.y + b.y));
    }
    return normal;
}

// Flattens points onto the plane by dropping the normal's largest axis, with the other two in
// the order that makes counter-clockwise in 2D face along the normal. No rotation: points on the
// plate plane keep their exact (x, z).
struct Flattening {
    int u, v;

    explicit Flattening(const Vector3& _Normal)
    {
        const Vector3 size = glm::abs(_Normal);
        int axis = 1;
        if (size.x > size.y && size.x >= size.z) axis = 0;
        else if (size.z > size.y && size.z > size.x) axis = 2;
        // (y, z) faces +x, (z, x) faces +y, (x, y) faces +z.
        u = (axis + 1) % 3;
        v = (axis + 2) % 3;
        if (_Normal[axis] < 0.0f) std::swap(u, v);
    }

    EarClipper::Point operator()(const Vector3& _P) const { return {_P[u], _P[v]}; }
};

struct Scratch {
    std::vector<EarClipper::Point> points;
    std::vector<int32_t> holeStarts;
};

Scratch& GetScratch()
{
    thread_local Scratch scratch;
    return scratch;
}

} // namespace

namespace Triangulator {

PolygonMesh Triangulate(const std::vector<Vector3>& _Outline, const std::vector<std::vector<Vector3>>& _Holes, const Vector3& _Normal)
{
    PolygonMesh mesh;
    size_t total = _Outline.size();
    for (const auto& hole : _Holes) total += hole.size();
    mesh.vertices.reserve(total);
    mesh.vertices.insert(mesh.vertices.end(), _Outline.begin(), _Outline.end());
    for (const auto& hole : _Holes) mesh.vertices.insert(mesh.vertices.end(), hole.begin(), hole.end());
    mesh.uvs.resize(total);
    bool finite = true;
    for (size_t i = 0; i < total; ++i) {
        const Vector3& p = mesh.vertices[i];
        mesh.uvs[i] = Vector2(p.x, p.z);
        finite = finite && IsFinite(p);
    }
    if (_Outline.size() < 3 || !finite) {
        return mesh;
    }
    const Vector3 normal = IsFinite(_Normal) && glm::length(_Normal) > 1e-5f ? _Normal : NewellNormal(_Outline);
    if (!(glm::length(normal) > 1e-12f)) {
        return mesh;
    }

    Scratch& scratch = GetScratch();
    const Flattening flatten(normal);
    scratch.points.resize(total);
    for (size_t i = 0; i < total; ++i) scratch.points[i] = flatten(mesh.vertices[i]);
    scratch.holeStarts.clear();
    int32_t start = static_cast<int32_t>(_Outline.size());
    for (const auto& hole : _Holes) {
        if (!hole.empty()) scratch.holeStarts.push_back(start);
        start += static_cast<int32_t>(hole.size());
    }
    mesh.triangles.reserve(3 * total);
    EarClipper::Triangulate(scratch.points, scratch.holeStarts, mesh.triangles);
    return mesh;
}

std::vector<int> TriangulateIndices(const std::vector<Vector2>& _Polygon)
{
    if (_Polygon.size() < 3) {
        return {};
    }
    Scratch& scratch = GetScratch();
    scratch.points.clear();
    scratch.holeStarts.clear();
    double twiceArea = 0.0;
    for (size_t i = 0; i < _Polygon.size(); ++i) {
        const Vector2& a = _Polygon[i];
        const Vector2& b = _Polygon[(i + 1) % _Polygon.size()];
        if (!std::isfinite(a.x) || !std::isfinite(a.y)) {
            return {};
        }
        twiceArea += static_cast<double>(a.x) * b.y - static_cast<double>(b.x) * a.y;
        scratch.points.push_back({a.x, a.y});
    }
    std::vector<int> result;
    result.reserve(3 * _Polygon.size());
    EarClipper::Triangulate(scratch.points, scratch.holeStarts, result);
    // The triangles come out counter-clockwise; a clockwise polygon gets clockwise ones.
    if (twiceArea < 0.0) {
        for (size_t i = 0; i + 2 < result.size(); i += 3) std::swap(result[i + 1], result[i + 2]);
    }
    return result;
}

} // namespace Triangulator

} // namespace Engine
