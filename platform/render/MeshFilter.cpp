/*
 * Hands out the assigned mesh, and replaces it with a private copy the first time an editable one
 * is asked for.
 */
#include "platform/render/MeshFilter.h"
#include "platform/assets/Fields.h"

namespace Engine {

FORGE_DEFINE_TYPE(MeshFilter)

void MeshFilter::DeclareFields(Fields<MeshFilter>& _Fields) { _Fields.Add("m_Mesh", &MeshFilter::m_Mesh); }

void MeshFilter::SetSharedMesh(std::shared_ptr<Mesh> _Mesh)
{
    m_Mesh = std::move(_Mesh);
    m_OwnCopy.reset();
}

std::shared_ptr<Mesh> MeshFilter::GetMesh()
{
    // Comparing with the weak pointer notices when the public m_Mesh was reassigned directly. The
    // null test matters because an expired pointer would equal a null mesh.
    if (m_Mesh && m_OwnCopy.lock() == m_Mesh) return m_Mesh;
    m_Mesh = m_Mesh ? std::make_shared<Mesh>(*m_Mesh) : std::make_shared<Mesh>();
    m_OwnCopy = m_Mesh;
    return m_Mesh;
}

} // namespace Engine
