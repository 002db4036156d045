#pragma once
// MeshFilter: the mesh a MeshRenderer on the same object draws (and mesh colliders use).
// Like materials: GetSharedMesh is the mesh as assigned (possibly shared with other objects);
// GetMesh makes and keeps this filter's own copy on first use, so edits stay on this object.

#include "platform/core/Component.h"
#include "platform/render/Mesh.h"

#include <memory>

namespace Engine {

class MeshFilter : public Component {
    FORGE_OBJECT_TYPE(MeshFilter, Component)
public:
    // "@Meshes/Name" in files (see MeshAsset.h), or set by code and PrimitiveMesh.
    std::shared_ptr<Mesh> m_Mesh;

    const std::shared_ptr<Mesh>& GetSharedMesh() const { return m_Mesh; }
    void SetSharedMesh(std::shared_ptr<Mesh> _Mesh);
    // This filter's own mesh (a copy of the shared one on first use, or a new empty mesh).
    std::shared_ptr<Mesh> GetMesh();
    void SetMesh(std::shared_ptr<Mesh> _Mesh) { SetSharedMesh(std::move(_Mesh)); }

private:
    std::weak_ptr<Mesh> m_OwnCopy;
};

} // namespace Engine
