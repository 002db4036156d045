#include "tests/support/GluTriangulator.h"

// GLU's tessellator needs no GL context; it only shares GL's type names.
#include <GL/glu.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <memory>

namespace GluTriangulator {

using namespace Engine;

namespace {

// One tessellation: the input points (as GLU's doubles, fixed before the first contour is
// handed over, because GLU keeps pointers to them), the points GLU made at crossings, and
// the index stream it emits. Vertex data handed to GLU is the index itself.
struct Tessellation {
    std::vector<std::array<GLdouble, 3>> inputs;
    std::vector<Vector3> created;
    std::vector<int> indices;
    bool failed = false;

    static void* AsData(int _Index) { return reinterpret_cast<void*>(static_cast<intptr_t>(_Index)); }
    static int AsIndex(void* _Data) { return static_cast<int>(reinterpret_cast<intptr_t>(_Data)); }

    Vector3 Position(int _Index) const
    {
        const int count = static_cast<int>(inputs.size());
        if (_Index < count) {
            const auto& p = inputs[static_cast<size_t>(_Index)];
            return Vector3(static_cast<float>(p[0]), static_cast<float>(p[1]), static_cast<float>(p[2]));
        }
        return created[static_cast<size_t>(_Index - count)];
    }
};

void GLAPIENTRY OnBegin(GLenum, void*) {}
// Having an edge-flag callback makes GLU emit plain triangles (no fans or strips).
void GLAPIENTRY OnEdgeFlag(GLboolean, void*) {}
void GLAPIENTRY OnVertex(void* _Vertex, void* _User)
{
    static_cast<Tessellation*>(_User)->indices.push_back(Tessellation::AsIndex(_Vertex));
}
void GLAPIENTRY OnError(GLenum, void* _User) { static_cast<Tessellation*>(_User)->failed = true; }

// GLU merges coincident points and splits crossing edges. A merged point that sits on one of
// its sources keeps that source's index, so repeated points and self-touching outlines need
// no new vertices; a real crossing gets one.
void GLAPIENTRY OnCombine(GLdouble _Coords[3], void* _Data[4], GLfloat _Weights[4], void** _Out, void* _User)
{
    auto& tess = *static_cast<Tessellation*>(_User);
    const Vector3 point(static_cast<float>(_Coords[0]), static_cast<float>(_Coords[1]), static_cast<float>(_Coords[2]));
    for (int i = 0; i < 4; ++i) {
        if (_Data[i] == nullptr || _Weights[i] <= 0.0f) {
            continue;
        }
        const int index = Tessellation::AsIndex(_Data[i]);
        const Vector3 delta = tess.Position(index) - point;
        if (glm::dot(delta, delta) <= 1e-12f * (1.0f + glm::dot(point, point))) {
            *_Out = _Data[i];
            return;
        }
    }
    tess.created.push_back(point);
    *_Out = Tessellation::AsData(static_cast<int>(tess.inputs.size() + tess.created.size() - 1));
}

bool IsFinite(const Vector3& _Point) { return std::isfinite(_Point.x) && std::isfinite(_Point.y) && std::isfinite(_Point.z); }

// Runs GLU over the contours (index ranges into tess.inputs) and leaves whole triangles in
// tess.indices, each turned to face along _Normal; sliver triangles of zero area are dropped.
void Tessellate(Tessellation& _Tess, const std::vector<std::pair<int, int>>& _Contours, const Vector3& _Normal)
{
    std::unique_ptr<GLUtesselator, void (*)(GLUtesselator*)> tess(gluNewTess(), gluDeleteTess);
    if (!tess) {
        return;
    }
    gluTessCallback(tess.get(), GLU_TESS_BEGIN_DATA, reinterpret_cast<_GLUfuncptr>(&OnBegin));
    gluTessCallback(tess.get(), GLU_TESS_EDGE_FLAG_DATA, reinterpret_cast<_GLUfuncptr>(&OnEdgeFlag));
    gluTessCallback(tess.get(), GLU_TESS_VERTEX_DATA, reinterpret_cast<_GLUfuncptr>(&OnVertex));
    gluTessCallback(tess.get(), GLU_TESS_COMBINE_DATA, reinterpret_cast<_GLUfuncptr>(&OnCombine));
    gluTessCallback(tess.get(), GLU_TESS_ERROR_DATA, reinterpret_cast<_GLUfuncptr>(&OnError));
    // Odd winding: holes cut out whichever way they turn.
    gluTessProperty(tess.get(), GLU_TESS_WINDING_RULE, GLU_TESS_WINDING_ODD);
    gluTessNormal(tess.get(), _Normal.x, _Normal.y, _Normal.z);

    gluTessBeginPolygon(tess.get(), &_Tess);
    for (const auto& [first, count] : _Contours) {
        gluTessBeginContour(tess.get());
        for (int i = first; i < first + count; ++i) {
            gluTessVertex(tess.get(), _Tess.inputs[static_cast<size_t>(i)].data(), Tessellation::AsData(i));
        }
        gluTessEndContour(tess.get());
    }
    gluTessEndPolygon(tess.get());

    std::vector<int>& indices = _Tess.indices;
    indices.resize(indices.size() - indices.size() % 3);
    size_t kept = 0;
    for (size_t i = 0; i < indices.size(); i += 3) {
        int a = indices[i], b = indices[i + 1], c = indices[i + 2];
        const Vector3 pa = _Tess.Position(a);
        const float facing = glm::dot(glm::cross(_Tess.Position(b) - pa, _Tess.Position(c) - pa), _Normal);
        if (facing == 0.0f || !std::isfinite(facing)) {
            continue;
        }
        if (facing < 0.0f) {
            std::swap(b, c);
        }
        indices[kept++] = a;
        indices[kept++] = b;
        indices[kept++] = c;
    }
    indices.resize(kept);
}

void AddContour(Tessellation& _Tess, std::vector<std::pair<int, int>>& _Contours, const std::vector<Vector3>& _Points)
{
    if (_Points.empty()) {
        return;
    }
    _Contours.emplace_back(static_cast<int>(_Tess.inputs.size()), static_cast<int>(_Points.size()));
    for (const Vector3& p : _Points) {
        _Tess.inputs.push_back({p.x, p.y, p.z});
    }
}

} // namespace

PolygonMesh Triangulate(const std::vector<Vector3>& _Outline, const std::vector<std::vector<Vector3>>& _Holes,
                        const Vector3& _Normal)
{
    PolygonMesh mesh;
    Tessellation tess;
    std::vector<std::pair<int, int>> contours;
    AddContour(tess, contours, _Outline);
    for (const auto& hole : _Holes) {
        AddContour(tess, contours, hole);
    }
    for (const auto& p : tess.inputs) {
        const Vector3 v(static_cast<float>(p[0]), static_cast<float>(p[1]), static_cast<float>(p[2]));
        mesh.vertices.push_back(v);
        mesh.uvs.emplace_back(v.x, v.z);
    }
    if (_Outline.size() < 3) {
        return mesh;
    }
    for (const Vector3& v : mesh.vertices) {
        if (!IsFinite(v)) {
            return mesh;
        }
    }
    if (!IsFinite(_Normal) || !(glm::length(_Normal) > 1e-5f)) {
        return mesh;
    }
    const Vector3 normal = glm::normalize(_Normal);
    Tessellate(tess, contours, normal);
    for (const Vector3& v : tess.created) {
        mesh.vertices.push_back(v);
        mesh.uvs.emplace_back(v.x, v.z);
    }
    mesh.triangles = std::move(tess.indices);
    return mesh;
}

std::vector<int> TriangulateIndices(const std::vector<Vector2>& _Polygon)
{
    if (_Polygon.size() < 3) {
        return {};
    }
    Tessellation tess;
    double twiceArea = 0.0;
    for (size_t i = 0; i < _Polygon.size(); ++i) {
        const Vector2& a = _Polygon[i];
        const Vector2& b = _Polygon[(i + 1) % _Polygon.size()];
        if (!std::isfinite(a.x) || !std::isfinite(a.y)) {
            return {};
        }
        twiceArea += static_cast<double>(a.x) * b.y - static_cast<double>(b.x) * a.y;
        tess.inputs.push_back({a.x, a.y, 0.0});
    }
    // Triangles keep the polygon's own turning sense: counter-clockwise ones (x right, y up)
    // face +z in the cross-product rule, clockwise ones -z.
    const Vector3 normal = twiceArea >= 0.0 ? VectorForward : VectorBack;
    Tessellate(tess, {{0, static_cast<int>(_Polygon.size())}}, normal);

    // Only index triples into the input can be returned: triangles that need a point made at
    // a crossing (a polygon that is not simple) are left out.
    const int count = static_cast<int>(_Polygon.size());
    std::vector<int> result;
    result.reserve(tess.indices.size());
    for (size_t i = 0; i < tess.indices.size(); i += 3) {
        if (tess.indices[i] < count && tess.indices[i + 1] < count && tess.indices[i + 2] < count) {
            result.insert(result.end(), tess.indices.begin() + static_cast<std::ptrdiff_t>(i),
                          tess.indices.begin() + static_cast<std::ptrdiff_t>(i + 3));
        }
    }
    return result;
}

} // namespace GluTriangulator
