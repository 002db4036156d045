#pragma once
// A mesh: vertices with texture coordinates, normals and colours, and one triangle list per
// sub-mesh (material slot). Game code rebuilds meshes from lists whenever a shape changes; the
// version counter tells the GL backend and the mesh colliders to pick up the change.
// Triangles face the side from which they turn clockwise (see docs/ENGINE.md).

#include "platform/math/Bounds.h"
#include "platform/math/MathTypes.h"
#include "platform/render/GpuResources.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Engine {

class Mesh {
public:
    Mesh() = default;
    // A copy has the same data (and a fresh version history) but no GPU copy of its own yet.
    Mesh(const Mesh& _Other);
    Mesh& operator=(const Mesh& _Other);
    ~Mesh();

    void Clear();
    void SetVertices(std::vector<Vector3> _Vertices);
    void SetUVs(std::vector<Vector2> _Uvs);
    void SetNormals(std::vector<Vector3> _Normals);
    void SetColors(std::vector<Color> _Colors);
    // xyz the direction of increasing u, w the handedness (+1 or -1) of the bitangent.
    void SetTangents(std::vector<Vector4> _Tangents);
    void SetSubMeshCount(int _Count);
    // Index triples into the vertices; throws EngineError for an index out of range.
    void SetTriangles(std::vector<int> _Triangles, int _SubMesh = 0);

    const std::vector<Vector3>& GetVertices() const { return m_Vertices; }
    const std::vector<Vector2>& GetUVs() const { return m_Uvs; }
    const std::vector<Vector3>& GetNormals() const { return m_Normals; }
    const std::vector<Color>& GetColors() const { return m_Colors; }
    const std::vector<Vector4>& GetTangents() const { return m_Tangents; }
    int GetSubMeshCount() const { return static_cast<int>(m_SubMeshes.size()); }
    const std::vector<int>& GetTriangles(int _SubMesh = 0) const;
    // Every sub-mesh's triangles, one list.
    std::vector<int> GetAllTriangles() const;

    // Area-weighted vertex normals from the faces.
    void RecalculateNormals();
    void RecalculateBounds();
    // Per-vertex tangents from the texture coordinates and normals (needs both).
    void RecalculateTangents();
    const Bounds& GetBounds() const { return m_Bounds; }

    uint64_t GetVersion() const { return m_Version; }
    const std::string& GetName() const { return m_Name; }
    void SetName(const std::string& _Name) { m_Name = _Name; }

private:
    friend struct GpuCopy;
    mutable GpuCopy m_GpuCopy; // the backend's
    void Touch() { ++m_Version; }

    std::vector<Vector3> m_Vertices;
    std::vector<Vector2> m_Uvs;
    std::vector<Vector3> m_Normals;
    std::vector<Color> m_Colors;
    std::vector<Vector4> m_Tangents;
    std::vector<std::vector<int>> m_SubMeshes{std::vector<int>{}};
    Bounds m_Bounds;
    uint64_t m_Version = 1;
    std::string m_Name;
};

} // namespace Engine
