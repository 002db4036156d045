/*
 * Stores the geometry lists of a mesh and derives bounds, normals and tangents from them. Each
 * change to the lists ends in Touch, which raises the version that users of the mesh compare
 * against. Vertices have to be set before triangles, because SetTriangles checks indices against
 * the current vertex list. Normals come from the triangles, and tangents need the normals and
 * texture coordinates, so they are recalculated in that order.
 */
#include "platform/render/Mesh.h"
#include "platform/core/Errors.h"
#include "platform/math/Mathf.h"
#include "platform/render/GpuResources.h"

namespace Engine {

// The GPU copy and version are left out on purpose: the destructor releases the handle, so two
// meshes must not hold the same one. Declaring the copy also means there is no implicit move, so
// moving a mesh copies it.
Mesh::Mesh(const Mesh& _Other)
    : m_Vertices(_Other.m_Vertices), m_Uvs(_Other.m_Uvs), m_Normals(_Other.m_Normals), m_Colors(_Other.m_Colors),
      m_Tangents(_Other.m_Tangents), m_SubMeshes(_Other.m_SubMeshes), m_Bounds(_Other.m_Bounds), m_Name(_Other.m_Name)
{
}

Mesh& Mesh::operator=(const Mesh& _Other)
{
    if (this == &_Other) return *this;
    m_Vertices = _Other.m_Vertices;
    m_Uvs = _Other.m_Uvs;
    m_Normals = _Other.m_Normals;
    m_Colors = _Other.m_Colors;
    m_Tangents = _Other.m_Tangents;
    m_SubMeshes = _Other.m_SubMeshes;
    m_Bounds = _Other.m_Bounds;
    m_Name = _Other.m_Name;
    // Raises this mesh's own version instead of taking the other's: if both stood at 5, copying
    // the number would hide the change.
    Touch();
    return *this;
}

Mesh::~Mesh() { GpuResources::Release(GpuResources::Kind::MESH, m_GpuCopy.handle); }

void Mesh::Clear()
{
    m_Vertices.clear();
    m_Uvs.clear();
    m_Normals.clear();
    m_Colors.clear();
    m_Tangents.clear();
    // One empty sub-mesh always remains, the same state as a new mesh. The name is kept.
    m_SubMeshes.assign(1, {});
    m_Bounds = Bounds();
    Touch();
}

void Mesh::SetVertices(std::vector<Vector3> _Vertices)
{
    m_Vertices = std::move(_Vertices);
    // The bounds depend only on the vertices, so this is the one list setter that refreshes them.
    RecalculateBounds();
    Touch();
}

void Mesh::SetUVs(std::vector<Vector2> _Uvs)
{
    m_Uvs = std::move(_Uvs);
    Touch();
}

void Mesh::SetNormals(std::vector<Vector3> _Normals)
{
    m_Normals = std::move(_Normals);
    Touch();
}

void Mesh::SetColors(std::vector<Color> _Colors)
{
    m_Colors = std::move(_Colors);
    Touch();
}

void Mesh::SetTangents(std::vector<Vector4> _Tangents)
{
    m_Tangents = std::move(_Tangents);
    Touch();
}

void Mesh::SetSubMeshCount(int _Count)
{
    // Zero and negative counts become 1. Shrinking drops the lists at the end; growing adds empty
    // ones.
    m_SubMeshes.resize(static_cast<size_t>(std::max(1, _Count)));
    Touch();
}

void Mesh::SetTriangles(std::vector<int> _Triangles, int _SubMesh)
{
    if (_SubMesh < 0) throw EngineError("mesh " + m_Name + ": negative sub-mesh index");
    if (_Triangles.size() % 3 != 0) throw EngineError("mesh " + m_Name + ": triangle list length is not a multiple of 3");
    // All checks run before anything is stored, so a throw leaves the mesh and its version as they
    // were.
    for (int index : _Triangles) {
        if (index < 0 || static_cast<size_t>(index) >= m_Vertices.size()) {
            throw EngineError("mesh " + m_Name + ": triangle index " + std::to_string(index) + " outside " + std::to_string(m_Vertices.size()) + " vertices");
        }
    }
    // Grows on demand: sub-mesh 2 on a mesh with one gives three, with number 1 empty.
    if (static_cast<size_t>(_SubMesh) >= m_SubMeshes.size()) m_SubMeshes.resize(static_cast<size_t>(_SubMesh) + 1);
    m_SubMeshes[static_cast<size_t>(_SubMesh)] = std::move(_Triangles);
    Touch();
}

const std::vector<int>& Mesh::GetTriangles(int _SubMesh) const
{
    // Returned by reference, so the empty list must outlive the call.
    static const std::vector<int> none;
    if (_SubMesh < 0 || static_cast<size_t>(_SubMesh) >= m_SubMeshes.size()) return none;
    return m_SubMeshes[static_cast<size_t>(_SubMesh)];
}

std::vector<int> Mesh::GetAllTriangles() const
{
    std::vector<int> all;
    for (const auto& triangles : m_SubMeshes) all.insert(all.end(), triangles.begin(), triangles.end());
    return all;
}

void Mesh::RecalculateNormals()
{
    std::vector<Vector3> normals(m_Vertices.size(), VectorZero);
    for (const auto& triangles : m_SubMeshes) {
        for (size_t i = 0; i + 2 < triangles.size(); i += 3) {
            const int a = triangles[i], b = triangles[i + 1], c = triangles[i + 2];
            // The cross product is twice as long as the triangle's area, so adding it unnormalised
            // weights each face by size. Corners (0,0,0), (0,1,0), (1,0,0) give (0,0,-1); with
            // both legs doubled it is (0,0,-4), four times the pull.
            const Vector3 face = Cross(m_Vertices[b] - m_Vertices[a], m_Vertices[c] - m_Vertices[a]);
            normals[a] += face;
            normals[b] += face;
            normals[c] += face;
        }
    }
    for (Vector3& normal : normals) normal = Normalize(normal);
    m_Normals = std::move(normals);
    Touch();
}

void Mesh::RecalculateBounds()
{
    if (m_Vertices.empty()) {
        m_Bounds = Bounds();
        return;
    }
    Vector3 low = m_Vertices.front(), high = m_Vertices.front();
    for (const Vector3& v : m_Vertices) {
        low = glm::min(low, v);
        high = glm::max(high, v);
    }
    m_Bounds = Bounds::FromMinMax(low, high);
}

} // namespace Engine

namespace Engine {

void Mesh::RecalculateTangents()
{
    const size_t count = m_Vertices.size();
    // Both lists are indexed per vertex below, so a missing or partial one ends in no tangents at
    // all instead of stale ones.
    if (m_Uvs.size() != count || m_Normals.size() != count) {
        m_Tangents.clear();
        Touch();
        return;
    }
    std::vector<Vector3> tangents(count, VectorZero), bitangents(count, VectorZero);
    for (const auto& triangles : m_SubMeshes) {
        for (size_t i = 0; i + 2 < triangles.size(); i += 3) {
            const int a = triangles[i], b = triangles[i + 1], c = triangles[i + 2];
            const Vector3 e1 = m_Vertices[b] - m_Vertices[a], e2 = m_Vertices[c] - m_Vertices[a];
            const Vector2 d1 = m_Uvs[b] - m_Uvs[a], d2 = m_Uvs[c] - m_Uvs[a];
            const float determinant = d1.x * d2.y - d2.x * d1.y;
            // The texture triangle has almost no area, so u has no usable direction and the
            // division would blow up.
            if (std::abs(determinant) < 1e-12f) continue;
            const float r = 1.0f / determinant;
            // Solves e1 = t * d1.x + bt * d1.y and the same for e2. With e1 (2,0,0), e2 (0,3,0),
            // d1 (1,0) and d2 (0,1), the determinant is 1, t is (2,0,0) and bt is (0,3,0).
            const Vector3 t = (e1 * d2.y - e2 * d1.y) * r;
            const Vector3 bt = (e2 * d1.x - e1 * d2.x) * r;
            for (int v : {a, b, c}) {
                tangents[v] += t;
                bitangents[v] += bt;
            }
        }
    }
    m_Tangents.resize(count);
    for (size_t v = 0; v < count; ++v) {
        const Vector3& n = m_Normals[v];
        // Removes the part along the normal, so the tangent lies in the surface even where
        // averaged normals tilt.
        Vector3 t = Normalize(tangents[v] - n * Dot(n, tangents[v]));
        // With no direction left, any perpendicular will do. The axis switches near vertical
        // normals because the cross product of parallel vectors is zero.
        if (SqrMagnitude(t) == 0.0f) t = Normalize(Cross(std::abs(n.y) < 0.99f ? VectorUp : VectorRight, n));
        // Records whether the bitangent runs with or against Cross(n, t), as it flips on mirrored
        // texture coordinates. Normal (0,0,-1) and tangent (1,0,0) cross to (0,-1,0), so a
        // bitangent of (0,3,0) gives -1.
        const float handedness = Dot(Cross(n, t), bitangents[v]) < 0.0f ? -1.0f : 1.0f;
        m_Tangents[v] = Vector4(t, handedness);
    }
    Touch();
}

} // namespace Engine
