/*
 * Splits a triangle mesh by a plane into two meshes and closes the cut faces. Measure gives each
 * vertex a side, and Split hands each triangle, whole or in parts, to one or both of two Piece
 * builders, which also note the edges where they were cut. When the last triangle is in, each
 * Piece joins those edges into loops, fills them with a cap and gives up its finished mesh. That
 * order matters: the cap needs the complete outline, and its vertices must come after those taken
 * from the source.
 */
#include "platform/geometry/MeshSplit.h"
#include "platform/geometry/Triangulator.h"
#include "platform/math/Rotation.h"
#include "platform/render/Mesh.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <unordered_map>
#include <vector>

namespace Engine {

namespace {

// Points this share of the mesh's size from the plane count as on it.
constexpr float c_OnPlaneShare = 1e-5f;
// Ends of an open stretch of the cut outline closer than this share of the size are joined.
constexpr float c_JoinShare = 1e-4f;

// Orders points by x, then y, then z, with exact comparison. The outline uses it to recognise
// equal points, and edge crossings use it to choose the end to start from.
bool LessXyz(const Vector3& _A, const Vector3& _B)
{
    if (_A.x != _B.x) return _A.x < _B.x;
    if (_A.y != _B.y) return _A.y < _B.y;
    return _A.z < _B.z;
}

struct LessPoint {
    bool operator()(const Vector3& _A, const Vector3& _B) const { return LessXyz(_A, _B); }
};

// The mesh's vertices against the plane: signed distances, and the side of each (-1, 0 on the
// plane, +1).
struct Sides {
    std::vector<float> distances;
    std::vector<signed char> sides;
    float tolerance = 0.0f;
    float size = 0.0f;
    bool negative = false, positive = false;
};

Sides Measure(const Mesh& _Mesh, const Matrix4x4& _LocalToWorld, const Plane& _Plane)
{
    Sides result;
    const std::vector<Vector3>& vertices = _Mesh.GetVertices();
    const Bounds& bounds = _Mesh.GetBounds();
    Vector3 worldExtents(0.0f);
    // Adds up the absolute matrix columns times the half extents, which gives the half size of the
    // world-aligned box around the turned bounds. Its diagonal is the size: a unit cube without
    // rotation or scale has half extents of 0.5, so a size of about 1.73 and a tolerance of about
    // 0.000017.
    for (int axis = 0; axis < 3; ++axis) worldExtents += glm::abs(Vector3(_LocalToWorld[axis])) * bounds.extents[axis];
    result.size = 2.0f * glm::length(worldExtents);
    // The small constant keeps the tolerance above zero for a mesh without extent.
    result.tolerance = c_OnPlaneShare * result.size + 1e-7f;
    result.distances.resize(vertices.size());
    result.sides.resize(vertices.size());
    for (size_t i = 0; i < vertices.size(); ++i) {
        const float distance = _Plane.GetDistanceToPoint(MultiplyPoint(_LocalToWorld, vertices[i]));
        result.distances[i] = distance;
        // Snapping near vertices to the plane avoids sliver triangles, and it keeps the divisor in
        // the crossing formula away from zero.
        result.sides[i] = distance > result.tolerance ? 1 : (distance < -result.tolerance ? -1 : 0);
    }
    // The flags look at vertices that triangles use. A stray vertex beyond the plane does not make
    // the mesh count as crossed.
    for (int sub = 0; sub < _Mesh.GetSubMeshCount(); ++sub) {
        for (int index : _Mesh.GetTriangles(sub)) {
            const signed char side = result.sides[static_cast<size_t>(index)];
            result.negative = result.negative || side < 0;
            result.positive = result.positive || side > 0;
        }
    }
    return result;
}

// One piece as it is built.
class Piece {
public:
    // The remap starts at -1, meaning that the source vertex is not in this piece yet.
    Piece(const Mesh& _Source, int _Side) : m_Source(_Source), m_Side(_Side), m_Remap(_Source.GetVertices().size(), -1)
    {
        m_Triangles.resize(static_cast<size_t>(_Source.GetSubMeshCount()));
    }

    // The piece's copy of a vertex of the source mesh.
    int Vertex(int _Source)
    {
        // Copied on first use, so a piece holds just the source vertices it needs and its
        // triangles go on sharing them. The reference stays valid across Add, which does not touch
        // the remap.
        int& slot = m_Remap[static_cast<size_t>(_Source)];
        if (slot < 0) slot = Add(_Source, _Source, 0.0f);
        return slot;
    }

    // A vertex a share _T of the way from source vertex _A to _B.
    int Add(int _A, int _B, float _T)
    {
        // Each attribute present in the source gets one entry per vertex, so the arrays run in
        // step and one index serves them all. Cap vertices break this step by going into the
        // position array alone, so nothing may be added here once Cap has run.
        const size_t a = static_cast<size_t>(_A), b = static_cast<size_t>(_B);
        m_Vertices.push_back(glm::mix(m_Source.GetVertices()[a], m_Source.GetVertices()[b], _T));
        if (HasUvs()) m_Uvs.push_back(glm::mix(m_Source.GetUVs()[a], m_Source.GetUVs()[b], _T));
        if (HasNormals()) m_Normals.push_back(Normalize(glm::mix(m_Source.GetNormals()[a], m_Source.GetNormals()[b], _T)));
        if (HasColors()) m_Colors.push_back(glm::mix(m_Source.GetColors()[a], m_Source.GetColors()[b], _T));
        if (HasTangents()) {
            const Vector4 ta = m_Source.GetTangents()[a], tb = m_Source.GetTangents()[b];
            // The fourth component is the sign of the bitangent and is taken from _A. Blending +1
            // with -1 could give 0, which names no direction.
            m_Tangents.emplace_back(Normalize(glm::mix(Vector3(ta), Vector3(tb), _T)), ta.w);
        }
        return static_cast<int>(m_Vertices.size() - 1);
    }

    void Triangle(int _SubMesh, int _A, int _B, int _C)
    {
        auto& list = m_Triangles[static_cast<size_t>(_SubMesh)];
        list.insert(list.end(), {_A, _B, _C});
    }

    // A stretch of the outline of this piece's cut, between two of its vertices.
    void Outline(int _A, int _B) { m_Outline.emplace_back(_A, _B); }

    void Cap(const Matrix4x4& _LocalToWorld, const Plane& _Plane, const MeshSplit::CapSettings& _Settings, float _Size);

    std::shared_ptr<Mesh> Finish(const std::string& _Name);

private:
    // An array counts as present only when it has one entry per vertex; with any other length it
    // is treated as missing, so the indexing in Add stays in range.
    bool HasUvs() const { return m_Source.GetUVs().size() == m_Source.GetVertices().size() && !m_Source.GetUVs().empty(); }
    bool HasNormals() const { return m_Source.GetNormals().size() == m_Source.GetVertices().size() && !m_Source.GetNormals().empty(); }
    bool HasColors() const { return m_Source.GetColors().size() == m_Source.GetVertices().size() && !m_Source.GetColors().empty(); }
    bool HasTangents() const { return m_Source.GetTangents().size() == m_Source.GetVertices().size() && !m_Source.GetTangents().empty(); }
    std::vector<std::vector<Vector3>> Loops(float _Size) const;

    const Mesh& m_Source;
    int m_Side;
    std::vector<int> m_Remap;
    std::vector<Vector3> m_Vertices;
    std::vector<Vector2> m_Uvs;
    std::vector<Vector3> m_Normals;
    std::vector<Color> m_Colors;
    std::vector<Vector4> m_Tangents;
    std::vector<std::vector<int>> m_Triangles;
    std::vector<std::pair<int, int>> m_Outline;
    // Cap vertices have their own data; the source's arrays are filled in for them.
    std::vector<Vector3> m_CapNormals;
    std::vector<Vector2> m_CapUvs;
    std::vector<Vector4> m_CapTangents;
    size_t m_FirstCapVertex = 0;
};

// The outline's stretches joined into closed loops of points. Points are matched by position
// (a seam of the mesh has two vertices at one place); a stretch that comes twice cancels out
// (the plane runs along an edge both of whose faces lie on this side).
std::vector<std::vector<Vector3>> Piece::Loops(float _Size) const
{
    // Matching is exact, without a tolerance. It works across seams because both copies of a seam
    // edge compute their crossing from the same end and so arrive at the same position.
    std::map<Vector3, int, LessPoint> ids;
    std::vector<Vector3> points;
    auto idOf = [&](int _Vertex) {
        const Vector3& p = m_Vertices[static_cast<size_t>(_Vertex)];
        const auto [found, added] = ids.emplace(p, static_cast<int>(points.size()));
        if (added) points.push_back(p);
        return found->second;
    };
    std::vector<std::pair<int, int>> stretches;
    for (const auto& [a, b] : m_Outline) {
        const int ia = idOf(a), ib = idOf(b);
        // The smaller id goes first, so a stretch and its reverse look the same and end up side by
        // side after sorting. A stretch whose ends fall on one point has no length and is dropped.
        if (ia != ib) stretches.emplace_back(std::min(ia, ib), std::max(ia, ib));
    }
    std::sort(stretches.begin(), stretches.end());
    std::vector<std::pair<int, int>> kept;
    for (size_t i = 0; i < stretches.size();) {
        size_t j = i;
        while (j < stretches.size() && stretches[j] == stretches[i]) ++j;
        // Kept once if it came an odd number of times: two copies leave none, three leave one.
        if ((j - i) % 2 == 1) kept.push_back(stretches[i]);
        i = j;
    }

    // For each point, the stretches that end there. A point inside a simple loop has two, the end
    // of an open line has one.
    std::vector<std::vector<int>> touching(points.size());
    for (size_t s = 0; s < kept.size(); ++s) {
        touching[static_cast<size_t>(kept[s].first)].push_back(static_cast<int>(s));
        touching[static_cast<size_t>(kept[s].second)].push_back(static_cast<int>(s));
    }
    std::vector<char> used(kept.size(), 0);
    // Follows unused stretches from the start until it comes back there or finds no way on. Each
    // stretch is used up as it is taken, so the walk ends. The start is not repeated at the end of
    // a closed chain.
    auto walk = [&](int _Start) {
        std::vector<int> chain{_Start};
        int at = _Start;
        for (;;) {
            int next = -1;
            for (int s : touching[static_cast<size_t>(at)]) {
                if (!used[static_cast<size_t>(s)]) {
                    next = s;
                    break;
                }
            }
            if (next < 0) break;
            used[static_cast<size_t>(next)] = 1;
            at = kept[static_cast<size_t>(next)].first == at ? kept[static_cast<size_t>(next)].second : kept[static_cast<size_t>(next)].first;
            if (at == _Start) break;
            chain.push_back(at);
        }
        return chain;
    };
    std::vector<std::vector<int>> closed, open;
    // Open stretches first, from their ends, so that each comes out whole.
    for (size_t p = 0; p < points.size(); ++p) {
        // An odd number of stretches marks an end of an open line. Starting in its middle would
        // break it in two.
        if (touching[p].size() % 2 == 1) {
            std::vector<int> chain = walk(static_cast<int>(p));
            // A chain of one point means that the line was already walked from its other end.
            if (chain.size() > 1) open.push_back(std::move(chain));
        }
    }
    for (size_t s = 0; s < kept.size(); ++s) {
        if (!used[s]) closed.push_back(walk(kept[s].first));
    }
    // Ends left open by rounding: join each open stretch to the nearest end within a hair.
    const float reach = c_JoinShare * _Size + 1e-6f;
    while (!open.empty()) {
        std::vector<int> chain = std::move(open.back());
        open.pop_back();
        for (;;) {
            const Vector3& end = points[static_cast<size_t>(chain.back())];
            // Its own two ends are tried first, so a chain that nearly closes does not take in a
            // neighbour. For a mesh of size 2, ends up to about 0.0002 apart count as touching.
            if (glm::distance(end, points[static_cast<size_t>(chain.front())]) <= reach) {
                closed.push_back(std::move(chain));
                break;
            }
            // The list's size stands for no match, as it is not a valid index.
            size_t best = open.size();
            bool reversed = false;
            float nearest = reach;
            for (size_t k = 0; k < open.size(); ++k) {
                const float toFront = glm::distance(end, points[static_cast<size_t>(open[k].front())]);
                const float toBack = glm::distance(end, points[static_cast<size_t>(open[k].back())]);
                // The limit shrinks with each hit, so after the loop the closest end within reach
                // is left. Both ends of each line are tried, because an open chain has no fixed
                // direction.
                if (toFront <= nearest) {
                    nearest = toFront;
                    best = k;
                    reversed = false;
                }
                if (toBack <= nearest) {
                    nearest = toBack;
                    best = k;
                    reversed = true;
                }
            }
            if (best == open.size()) break; // an open surface: this stretch gets no cap
            std::vector<int> other = std::move(open[best]);
            open.erase(open.begin() + static_cast<std::ptrdiff_t>(best));
            // Turned so that the matching end follows directly on this chain's last point. The
            // next round then goes on from the far end of the joined line.
            if (reversed) std::reverse(other.begin(), other.end());
            chain.insert(chain.end(), other.begin(), other.end());
        }
    }

    std::vector<std::vector<Vector3>> loops;
    for (const auto& chain : closed) {
        // Fewer than three points enclose no area, so there is nothing to fill.
        if (chain.size() < 3) continue;
        std::vector<Vector3>& loop = loops.emplace_back();
        for (int id : chain) loop.push_back(points[static_cast<size_t>(id)]);
    }
    return loops;
}

void Piece::Cap(const Matrix4x4& _LocalToWorld, const Plane& _Plane, const MeshSplit::CapSettings& _Settings, float _Size)
{
    // Set before the early returns, because Finish uses it to tell source vertices from cap
    // vertices. Without a cap it equals the vertex count and the cap part is empty.
    m_FirstCapVertex = m_Vertices.size();
    const std::vector<std::vector<Vector3>> loops = Loops(_Size);
    if (loops.empty()) return;

    // The plane in the mesh's own space: its normal is the way the distance grows there.
    const glm::mat3 linear(_LocalToWorld);
    // The distance is the dot product of the normal with the transformed point, so its gradient in
    // local space is the transposed matrix times the normal. This holds for uneven scale too: with
    // x scaled by 2, a normal along (1, 1, 0) becomes one along (2, 1, 0).
    const Vector3 localNormal = Normalize(glm::transpose(linear) * _Plane.normal);
    // The cap faces away from its own piece. The negative piece lies behind the plane, so its cap
    // looks along the normal, and the other cap looks against it.
    const Vector3 facing = m_Side < 0 ? localNormal : -localNormal;
    // The first loop is passed as the outline because it comes first, not because it encloses the
    // others. A cut can leave loops apart from each other or nested in any order.
    const std::vector<std::vector<Vector3>> holes(loops.begin() + 1, loops.end());
    const PolygonMesh cap = Triangulator::Triangulate(loops.front(), holes, facing);
    if (cap.triangles.empty()) return;

    // Texture axes in the world plane, the same for both pieces.
    const Vector3 n = _Plane.normal;
    // Near-vertical normals take the right axis instead, since the cross product with up would
    // shrink towards zero. For a normal of (0, 1, 0), u is (0, 0, 1) and v is (1, 0, 0).
    const Vector3 u = Normalize(glm::cross(std::abs(n.y) < 0.99f ? VectorUp : VectorRight, n));
    const Vector3 v = glm::cross(n, u);
    // A matrix that flattens the mesh has no inverse; the world axes are then used unchanged.
    const glm::mat3 toLocal = glm::determinant(linear) != 0.0f ? glm::inverse(linear) : glm::mat3(1.0f);
    // The sign undoes the opposite normals: normal cross u gives v on the negative piece and -v on
    // the positive one, and the factor turns the latter back to v.
    const Vector4 tangent(Normalize(toLocal * u), m_Side < 0 ? 1.0f : -1.0f);
    const int first = static_cast<int>(m_Vertices.size());
    for (const Vector3& p : cap.vertices) {
        const Vector3 world = MultiplyPoint(_LocalToWorld, p);
        m_Vertices.push_back(p);
        m_CapNormals.push_back(facing);
        // Taken from the world position, so the texture keeps its scale on parts of different size
        // and meets at the same place on both pieces. At a scale of 2, a point 0.5 along u gets
        // coordinate 1.
        m_CapUvs.emplace_back(glm::dot(world, u) * _Settings.uvScale, glm::dot(world, v) * _Settings.uvScale);
        m_CapTangents.push_back(tangent);
    }
    // A negative setting means a new sub-mesh after the existing ones. An index past the end
    // enlarges the list, and the lists in between stay empty.
    const size_t subMesh = _Settings.subMesh < 0 ? m_Triangles.size() : static_cast<size_t>(_Settings.subMesh);
    if (m_Triangles.size() <= subMesh) m_Triangles.resize(subMesh + 1);
    // The cap's indices count from its own first vertex, so they are shifted to where its vertices
    // start in the piece.
    for (int index : cap.triangles) m_Triangles[subMesh].push_back(first + index);
}

std::shared_ptr<Mesh> Piece::Finish(const std::string& _Name)
{
    // Must be counted before the vertices are moved into the mesh. The arrays are handed over
    // rather than copied, so a piece can be finished once.
    const size_t capCount = m_Vertices.size() - m_FirstCapVertex;
    auto mesh = std::make_shared<Mesh>();
    mesh->SetName(_Name);
    mesh->SetVertices(std::move(m_Vertices));
    // Cap vertices always get texture coordinates; the source's own vertices keep theirs, or
    // zeros where the source had none.
    m_Uvs.resize(m_FirstCapVertex, Vector2(0.0f));
    m_Uvs.insert(m_Uvs.end(), m_CapUvs.begin(), m_CapUvs.end());
    mesh->SetUVs(std::move(m_Uvs));
    if (HasColors()) {
        // Caps get white, which leaves a material's colour unchanged where the two are multiplied.
        m_Colors.resize(m_FirstCapVertex + capCount, ColorWhite);
        mesh->SetColors(std::move(m_Colors));
    }
    mesh->SetSubMeshCount(static_cast<int>(m_Triangles.size()));
    for (size_t sub = 0; sub < m_Triangles.size(); ++sub) mesh->SetTriangles(std::move(m_Triangles[sub]), static_cast<int>(sub));
    if (HasNormals()) {
        m_Normals.insert(m_Normals.end(), m_CapNormals.begin(), m_CapNormals.end());
        mesh->SetNormals(std::move(m_Normals));
    } else {
        // Comes after the triangles are set, as the normals are worked out from them. The cap's
        // own normals are not used in this case.
        mesh->RecalculateNormals();
    }
    if (HasTangents()) {
        m_Tangents.insert(m_Tangents.end(), m_CapTangents.begin(), m_CapTangents.end());
        mesh->SetTangents(std::move(m_Tangents));
    }
    return mesh;
}

} // namespace

namespace MeshSplit {

PlaneSide Classify(const Mesh& _Mesh, const Matrix4x4& _LocalToWorld, const Plane& _Plane)
{
    const Sides sides = Measure(_Mesh, _LocalToWorld, _Plane);
    if (sides.negative && sides.positive) return PlaneSide::BOTH;
    // A mesh with nothing beyond the tolerance on either side, flat in the plane or without
    // triangles, counts as negative. Split answers the same way.
    return sides.positive ? PlaneSide::POSITIVE : PlaneSide::NEGATIVE;
}

MeshHalves Split(const Mesh& _Mesh, const Matrix4x4& _LocalToWorld, const Plane& _Plane, const CapSettings& _Cap)
{
    MeshHalves halves;
    const Sides measured = Measure(_Mesh, _LocalToWorld, _Plane);
    // The half meshes stay null in this case; the caller goes by the side and keeps the mesh it
    // has.
    if (!(measured.negative && measured.positive)) {
        halves.side = measured.positive ? PlaneSide::POSITIVE : PlaneSide::NEGATIVE;
        return halves;
    }
    halves.side = PlaneSide::BOTH;
    const std::vector<Vector3>& vertices = _Mesh.GetVertices();
    const std::vector<float>& distance = measured.distances;
    const std::vector<signed char>& side = measured.sides;
    Piece negative(_Mesh, -1), positive(_Mesh, 1);
    auto pieceOf = [&](int _Side) -> Piece& { return _Side < 0 ? negative : positive; };

    // Where an edge crosses the plane: one point, in both pieces, the same whichever face asks.
    std::unordered_map<uint64_t, std::array<int, 2>> crossings;
    auto cross = [&](int _A, int _B) {
        // The smaller index fills the upper 32 bits, so the edge 7-3 and the edge 3-7 share one
        // key. Neighbouring triangles run along a shared edge in opposite directions and would
        // otherwise each make a vertex of their own.
        const uint64_t key = (static_cast<uint64_t>(std::min(_A, _B)) << 32) | static_cast<uint32_t>(std::max(_A, _B));
        const auto found = crossings.find(key);
        if (found != crossings.end()) return found->second;
        // From the lesser position, so that the two vertices of a seam give the same point.
        if (LessXyz(vertices[static_cast<size_t>(_B)], vertices[static_cast<size_t>(_A)])) std::swap(_A, _B);
        const float da = distance[static_cast<size_t>(_A)], db = distance[static_cast<size_t>(_B)];
        // The two distances have opposite signs and both exceed the tolerance, so the divisor is
        // not zero and t lies between 0 and 1. Distances of -1 and 3 give 0.25, a quarter of the
        // way from _A.
        const float t = da / (da - db);
        const std::array<int, 2> made{negative.Add(_A, _B, t), positive.Add(_A, _B, t)};
        crossings.emplace(key, made);
        return made;
    };

    const glm::mat3 linear(_LocalToWorld);
    // Left unnormalized, since just the sign of a dot product with it is used.
    const Vector3 localNormal = glm::transpose(linear) * _Plane.normal;
    for (int sub = 0; sub < _Mesh.GetSubMeshCount(); ++sub) {
        const std::vector<int>& triangles = _Mesh.GetTriangles(sub);
        for (size_t i = 0; i + 2 < triangles.size(); i += 3) {
            std::array<int, 3> t{triangles[i], triangles[i + 1], triangles[i + 2]};
            std::array<int, 3> s{side[static_cast<size_t>(t[0])], side[static_cast<size_t>(t[1])], side[static_cast<size_t>(t[2])]};
            const bool anyNegative = s[0] < 0 || s[1] < 0 || s[2] < 0, anyPositive = s[0] > 0 || s[1] > 0 || s[2] > 0;
            // Not crossed, so the triangle goes over whole, even when some of its vertices lie on
            // the plane.
            if (!anyNegative || !anyPositive) {
                int whole = anyNegative ? -1 : 1;
                if (!anyNegative && !anyPositive) {
                    // A face in the plane belongs to the piece its solid lies in, behind it.
                    const Vector3 face = glm::cross(vertices[static_cast<size_t>(t[1])] - vertices[static_cast<size_t>(t[0])],
                                                    vertices[static_cast<size_t>(t[2])] - vertices[static_cast<size_t>(t[0])]);
                    whole = glm::dot(face, localNormal) > 0.0f ? -1 : 1;
                }
                Piece& piece = pieceOf(whole);
                piece.Triangle(sub, piece.Vertex(t[0]), piece.Vertex(t[1]), piece.Vertex(t[2]));
                // An edge lying in the plane is part of this piece's cut outline.
                if (anyNegative || anyPositive) {
                    // When two faces of the same piece share such an edge it is noted twice, and
                    // Loops cancels it. Triangles lying entirely in the plane add no outline of
                    // their own.
                    for (int k = 0; k < 3; ++k) {
                        const int a = t[static_cast<size_t>(k)], b = t[static_cast<size_t>((k + 1) % 3)];
                        if (s[static_cast<size_t>(k)] == 0 && s[static_cast<size_t>((k + 1) % 3)] == 0) piece.Outline(piece.Vertex(a), piece.Vertex(b));
                    }
                }
                continue;
            }
            // At least one vertex is on each side here, so at most one can be on the plane, and
            // the two cases below cover everything.
            const int zeros = (s[0] == 0) + (s[1] == 0) + (s[2] == 0);
            if (zeros == 1) {
                // Turned so that the vertex on the plane comes first: (z, a, b) with a and b on
                // either side; the edge a-b crosses the plane at x.
                while (s[0] != 0) {
                    std::rotate(t.begin(), t.begin() + 1, t.end());
                    std::rotate(s.begin(), s.begin() + 1, s.end());
                }
                const std::array<int, 2> x = cross(t[1], t[2]);
                Piece& pa = pieceOf(s[1]);
                Piece& pb = pieceOf(s[2]);
                // The crossing exists once in each piece under different indices: entry 0 belongs
                // to the negative piece and entry 1 to the positive one.
                const int xa = x[s[1] < 0 ? 0 : 1], xb = x[s[2] < 0 ? 0 : 1];
                pa.Triangle(sub, pa.Vertex(t[0]), pa.Vertex(t[1]), xa);
                pb.Triangle(sub, pb.Vertex(t[0]), xb, pb.Vertex(t[2]));
                pa.Outline(pa.Vertex(t[0]), xa);
                pb.Outline(pb.Vertex(t[0]), xb);
                continue;
            }
            // Turned so that the lone vertex comes first: (l, a, b) with a and b on the other side.
            while (s[0] == s[1] || s[0] == s[2]) {
                std::rotate(t.begin(), t.begin() + 1, t.end());
                std::rotate(s.begin(), s.begin() + 1, s.end());
            }
            const std::array<int, 2> x1 = cross(t[0], t[1]), x2 = cross(t[0], t[2]);
            Piece& lone = pieceOf(s[0]);
            Piece& other = pieceOf(s[1]);
            const int l = s[0] < 0 ? 0 : 1, o = 1 - l;
            lone.Triangle(sub, lone.Vertex(t[0]), x1[static_cast<size_t>(l)], x2[static_cast<size_t>(l)]);
            // The lone vertex keeps a triangle; the rest is the quad x1, a, b, x2, cut in two
            // along the diagonal from x1 to b. Both parts keep the winding of the source triangle.
            other.Triangle(sub, x1[static_cast<size_t>(o)], other.Vertex(t[1]), other.Vertex(t[2]));
            other.Triangle(sub, x1[static_cast<size_t>(o)], other.Vertex(t[2]), x2[static_cast<size_t>(o)]);
            lone.Outline(x1[static_cast<size_t>(l)], x2[static_cast<size_t>(l)]);
            other.Outline(x1[static_cast<size_t>(o)], x2[static_cast<size_t>(o)]);
        }
    }

    negative.Cap(_LocalToWorld, _Plane, _Cap, measured.size);
    positive.Cap(_LocalToWorld, _Plane, _Cap, measured.size);
    halves.negative = negative.Finish(_Mesh.GetName());
    halves.positive = positive.Finish(_Mesh.GetName());
    return halves;
}

// Sums the signed volumes of the tetrahedra between the origin and each triangle. For a closed
// mesh the parts outside it cancel, so the position of the origin does not matter; an open one
// gives no meaningful volume. The sign follows the winding: corners (1, 0, 0), (0, 1, 0) and (0,
// 0, 1) add 1, which is 1/6 after the division. The sum is kept in double because large terms of
// opposite sign can cancel.
float Volume(const Mesh& _Mesh)
{
    const std::vector<Vector3>& v = _Mesh.GetVertices();
    double volume = 0.0;
    for (int sub = 0; sub < _Mesh.GetSubMeshCount(); ++sub) {
        const std::vector<int>& t = _Mesh.GetTriangles(sub);
        for (size_t i = 0; i + 2 < t.size(); i += 3) {
            const Vector3 &a = v[static_cast<size_t>(t[i])], &b = v[static_cast<size_t>(t[i + 1])], &c = v[static_cast<size_t>(t[i + 2])];
            volume += static_cast<double>(glm::dot(a, glm::cross(b, c)));
        }
    }
    return static_cast<float>(volume / 6.0);
}

} // namespace MeshSplit

} // namespace Engine
