#pragma once
// GL buffers for meshes (uploaded on first use and whenever the mesh's version changes, freed
// when the mesh is destroyed) and one streaming buffer set for geometry rebuilt every frame.

#include "platform/gl/GlSlots.h"

#include <cstdint>
#include <utility>
#include <vector>

namespace Engine {

class Mesh;
struct DynamicMesh;

class GlMeshCache {
public:
    struct Uploaded {
        uint32_t vertexArray = 0;
        uint32_t buffers[5] = {}; // positions, normals, uvs, colours, tangents
        uint32_t indexBuffer = 0;
        bool hasAttribute[5] = {}; // missing attributes read constants, set per draw
        std::vector<std::pair<int, int>> subMeshes; // first index, index count
    };

    explicit GlMeshCache(uint32_t _Generation);
    ~GlMeshCache();
    GlMeshCache(const GlMeshCache&) = delete;
    GlMeshCache& operator=(const GlMeshCache&) = delete;

    // Uploads when needed; nullptr for a mesh without triangles.
    const Uploaded* Get(const Mesh& _Mesh);
    // Binds the mesh's vertex array and draws one sub-mesh; returns the triangles drawn.
    int DrawSubMesh(const Uploaded& _Mesh, int _SubMesh);
    // Uploads and draws frame geometry (positions, colours, uvs); returns the triangles drawn.
    int DrawDynamic(const DynamicMesh& _Geometry);
    void Release(uint32_t _Handle);
    size_t GetCount() const { return m_Slots.Count(); }

private:
    void Upload(const Mesh& _Mesh, Uploaded& _Into);

    GlSlots<Uploaded> m_Slots;
    uint32_t m_DynamicArray = 0;
    uint32_t m_DynamicVertices = 0;
    uint32_t m_DynamicIndices = 0;
};

} // namespace Engine
