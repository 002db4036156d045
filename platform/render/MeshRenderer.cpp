/*
 * Submits the mesh of the object's MeshFilter for drawing and computes its world box. The mesh is
 * looked up on each call, so a swapped filter mesh takes effect without any notice to the
 * renderer.
 */
#include "platform/render/MeshRenderer.h"
#include "platform/assets/Fields.h"
#include "platform/core/GameObject.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/RenderItems.h"
#include "platform/render/Shader.h"

#include <algorithm>

namespace Engine {

FORGE_DEFINE_TYPE(MeshRenderer)

void MeshRenderer::DeclareFields(Fields<MeshRenderer>&) {}

const Mesh* MeshRenderer::GetMesh() const
{
    const MeshFilter* filter = GetComponent<MeshFilter>();
    return filter ? filter->GetSharedMesh().get() : nullptr;
}

Bounds MeshRenderer::GetBounds() const
{
    const Mesh* mesh = GetMesh();
    if (!mesh) return Renderer::GetBounds();
    return TransformBounds(mesh->GetBounds(), GetTransform()->LocalToWorldMatrix());
}

void MeshRenderer::CollectRenderItems(RenderItems& _Items)
{
    const Mesh* mesh = GetMesh();
    if (!mesh) return;
    const Matrix4x4& toWorld = GetTransform()->LocalToWorldMatrix();
    switch (_Items.GetPurpose()) {
    case RenderItems::Purpose::CAMERA: {
        const int last = std::max(0, mesh->GetSubMeshCount() - 1);
        // Three materials on two sub-meshes draw sub-meshes 0, 1 and 1. With no materials, nothing
        // is added.
        for (size_t slot = 0; slot < m_Materials.size(); ++slot) _Items.AddMesh(m_Materials[slot].get(), *mesh, std::min(static_cast<int>(slot), last), toWorld);
        break;
    }
    case RenderItems::Purpose::SHADOW_MAP: {
        // The first material that casts shadows stands in for all sub-meshes, including those
        // whose own material does not cast.
        const Material* caster = nullptr;
        for (const auto& material : m_Materials) {
            if (material && material->GetShader() && material->GetShader()->CastsShadows()) {
                caster = material.get();
                break;
            }
        }
        if (!caster) return;
        for (int sub = 0; sub < mesh->GetSubMeshCount(); ++sub) _Items.AddMesh(caster, *mesh, sub, toWorld);
        break;
    }
    // The command names the sub-mesh.
    case RenderItems::Purpose::COMMAND: _Items.AddMesh(nullptr, *mesh, 0, toWorld); break;
    }
}

Bounds TransformBounds(const Bounds& _Local, const Matrix4x4& _LocalToWorld)
{
    // With w = 1 the centre takes on the translation; the three axis columns below leave it out.
    const Vector3 center = Vector3(_LocalToWorld * Vector4(_Local.center, 1.0f));
    Vector3 extents(0.0f);
    for (int axis = 0; axis < 3; ++axis) {
        const Vector3 column = Vector3(_LocalToWorld[axis]);
        // Absolute values keep a negative axis from shrinking the box. Extents (2,1,1) turned 90
        // degrees about z become (1,2,1).
        extents += glm::abs(column) * _Local.extents[axis];
    }
    return Bounds{center, extents};
}

} // namespace Engine
