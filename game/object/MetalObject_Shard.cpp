/*
 * Shows a loose piece by handing a mesh and a material to the filter and renderer bound through
 * its fields; both references must be set before Init.
 */
#include "game/object/MetalObject_Shard.h"
#include "platform/assets/Fields.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"

namespace Game {

FORGE_DEFINE_TYPE(MetalObject_Shard)

void MetalObject_Shard::DeclareFields(Fields<MetalObject_Shard>& _Fields)
{
    _Fields.Add("m_MeshFilter", &MetalObject_Shard::m_MeshFilter);
    _Fields.Add("m_MeshRenderer", &MetalObject_Shard::m_MeshRenderer);
}

void MetalObject_Shard::Init(std::shared_ptr<Mesh> _Mesh, std::shared_ptr<Material> _Material)
{
    m_MeshFilter->SetMesh(std::move(_Mesh));
    m_MeshRenderer->SetSharedMaterial(std::move(_Material));
}

} // namespace Game
