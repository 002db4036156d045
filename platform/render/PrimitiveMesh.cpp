/*
 * Fills the MeshFilter next to this component with a procedural mesh. Awake calls Rebuild, which
 * packs the fields into settings, finds or adds the filter and gives it the mesh that GetShared
 * returns for those settings. Changing a field later has no effect here until Rebuild runs again.
 */
#include "platform/render/PrimitiveMesh.h"
#include "platform/assets/Fields.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshFilter.h"

#include <vector>

namespace Engine {

FORGE_DEFINE_TYPE(PrimitiveMesh)

void PrimitiveMesh::DeclareFields(Fields<PrimitiveMesh>& _Fields)
{
    _Fields.Add("m_Shape", &PrimitiveMesh::m_Shape);
    _Fields.Add("m_Size", &PrimitiveMesh::m_Size);
    _Fields.Add("m_Radius", &PrimitiveMesh::m_Radius);
    _Fields.Add("m_Segments", &PrimitiveMesh::m_Segments);
    _Fields.Add("m_Rings", &PrimitiveMesh::m_Rings);
}

void PrimitiveMesh::Awake() { Rebuild(); }

// Filled by position, so the order has to follow PrimitiveSettings; swapped segments and rings
// would still compile.
PrimitiveSettings PrimitiveMesh::GetSettings() const { return {m_Shape, m_Size, m_Radius, m_Segments, m_Rings}; }

void PrimitiveMesh::Rebuild()
{
    MeshFilter* filter = GetComponent<MeshFilter>();
    if (!filter) filter = GetGameObject()->AddComponent<MeshFilter>();
    filter->SetSharedMesh(GetShared(GetSettings()));
}

std::shared_ptr<Mesh> PrimitiveMesh::GetShared(const PrimitiveSettings& _Settings)
{
    // Weak entries: a mesh lives as long as some filter holds it.
    struct Entry {
        PrimitiveSettings settings;
        std::weak_ptr<Mesh> mesh;
    };
    static std::vector<Entry> s_Cache;
    std::erase_if(s_Cache, [](const Entry& _Entry) { return _Entry.mesh.expired(); });
    for (const Entry& entry : s_Cache) {
        // Every setting counts, even one the shape ignores: two BOX objects with different
        // m_Radius get separate meshes.
        if (entry.settings == _Settings) return entry.mesh.lock();
    }
    auto mesh = BuildPrimitive(_Settings);
    s_Cache.push_back({_Settings, mesh});
    return mesh;
}

} // namespace Engine
