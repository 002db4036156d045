#pragma once
// MeshRenderer: draws the mesh of the MeshFilter on its object. Material slot i draws sub-mesh
// i; slots beyond the last sub-mesh draw the last sub-mesh again (an overlay material on top of
// the base one).

#include "platform/render/Renderer.h"

namespace Engine {

class Mesh;

class MeshRenderer : public Renderer {
    FORGE_OBJECT_TYPE(MeshRenderer, Renderer)
public:
    // The mesh to draw, or nullptr (no filter, no mesh).
    const Mesh* GetMesh() const;
    Bounds GetBounds() const override;
    // Cameras: slot i with sub-mesh i. The shadow map: every sub-mesh, when any material's
    // shader casts shadows. Command lists: the mesh.
    void CollectRenderItems(RenderItems& _Items) override;
};

// The world box around a local box under a placement.
Bounds TransformBounds(const Bounds& _Local, const Matrix4x4& _LocalToWorld);

} // namespace Engine
