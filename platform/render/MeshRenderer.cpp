#include "platform/render/MeshRenderer.h"
#include "platform/assets/Fields.h"
#include "platform/core/GameObject.h"
#include "platform/render/MeshFilter.h"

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

Bounds TransformBounds(const Bounds& _Local, const Matrix4x4& _LocalToWorld)
{
    const Vector3 center = Vector3(_LocalToWorld * Vector4(_Local.center, 1.0f));
    Vector3 extents(0.0f);
    for (int axis = 0; axis < 3; ++axis) {
        const Vector3 column = Vector3(_LocalToWorld[axis]);
        extents += glm::abs(column) * _Local.extents[axis];
    }
    return Bounds{center, extents};
}

} // namespace Engine
