/*
 * Gathers what renderers want drawn for one view. Begin resets the lists, then each Collect call
 * lets one renderer append items through AddMesh or AddGeometry, which stamp them with that
 * renderer. Items hold plain pointers, so materials, meshes and geometry have to outlive their
 * use.
 */
#include "platform/render/RenderItems.h"
#include "platform/render/Renderer.h"

namespace Engine {

void RenderItems::Begin(const ViewInfo& _View, Purpose _Purpose)
{
    m_View = _View;
    m_Purpose = _Purpose;
    m_Items.clear();
    m_GeometryUsed = 0;
}

size_t RenderItems::Collect(Renderer& _Renderer)
{
    const size_t before = m_Items.size();
    m_Renderer = &_Renderer;
    _Renderer.CollectRenderItems(*this);
    m_Renderer = nullptr;
    return m_Items.size() - before;
}

void RenderItems::AddMesh(const Material* _Material, const Mesh& _Mesh, int _SubMesh, const Matrix4x4& _ObjectToWorld)
{
    RenderItem item;
    item.renderer = m_Renderer;
    item.material = _Material;
    item.mesh = &_Mesh;
    item.subMesh = _SubMesh;
    item.objectToWorld = _ObjectToWorld;
    m_Items.push_back(item);
}

DynamicMesh& RenderItems::NewGeometry()
{
    if (m_GeometryUsed == m_Geometry.size()) m_Geometry.push_back(std::make_unique<DynamicMesh>());
    // Begin only rewinds the counter, so lists from earlier views are handed out again and must be
    // cleared first.
    DynamicMesh& geometry = *m_Geometry[m_GeometryUsed++];
    geometry.Clear();
    return geometry;
}

void RenderItems::AddGeometry(const Material* _Material, const DynamicMesh& _Geometry)
{
    if (_Geometry.IsEmpty()) return;
    RenderItem item;
    item.renderer = m_Renderer;
    item.material = _Material;
    item.geometry = &_Geometry;
    m_Items.push_back(item);
}

} // namespace Engine
