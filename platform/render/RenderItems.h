#pragma once
// What renderers hand to the frame. For one view (a camera, the shadow map of its light, or a
// command list's "draw this renderer"), the frame asks every renderer the view sees for the
// things it draws; each is an item: a material with either one sub-mesh of a mesh, or geometry
// the renderer built for this view (particles, trails: world space, facing the view). The
// backend draws items and knows no renderer kind, so a new kind only overrides
// Renderer::CollectRenderItems:
//
//   void Ribbon::CollectRenderItems(RenderItems& _Items)
//   {
//       if (_Items.ForShadowMap()) return;        // built geometry casts no shadow
//       DynamicMesh& strip = _Items.NewGeometry();
//       BuildStrip(_Items.GetView(), strip);
//       _Items.AddGeometry(GetSharedMaterial().get(), strip);
//   }
//
// Items may name no material (an empty slot): cameras skip them, a command list drawing the
// renderer with a material of its own still uses their geometry.

#include "platform/math/MathTypes.h"
#include "platform/render/DynamicMesh.h"

#include <memory>
#include <vector>

namespace Engine {

class Material;
class Mesh;
class Renderer;

struct RenderItem {
    const Renderer* renderer = nullptr;
    const Material* material = nullptr;
    const Mesh* mesh = nullptr; // with subMesh and objectToWorld, or
    int subMesh = 0;
    Matrix4x4 objectToWorld{1.0f};
    const DynamicMesh* geometry = nullptr; // built for this view, in world space
};

class RenderItems {
public:
    enum class Purpose { CAMERA, SHADOW_MAP, COMMAND };

    // The frame's side: starts a view (forgetting the items of the last one; the geometry lists
    // are reused, so collecting does not allocate once warm) and asks one renderer at a time.
    void Begin(const ViewInfo& _View, Purpose _Purpose);
    // Asks _Renderer for its items; returns how many it added.
    size_t Collect(Renderer& _Renderer);
    const std::vector<RenderItem>& GetItems() const { return m_Items; }

    // The renderers' side.
    const ViewInfo& GetView() const { return m_View; }
    Purpose GetPurpose() const { return m_Purpose; }
    // Only meshes are drawn into a shadow map: renderers that build geometry can skip it.
    bool ForShadowMap() const { return m_Purpose == Purpose::SHADOW_MAP; }
    void AddMesh(const Material* _Material, const Mesh& _Mesh, int _SubMesh, const Matrix4x4& _ObjectToWorld);
    // Empty, and valid until the next Begin.
    DynamicMesh& NewGeometry();
    // Empty geometry is not added.
    void AddGeometry(const Material* _Material, const DynamicMesh& _Geometry);

private:
    ViewInfo m_View;
    Purpose m_Purpose = Purpose::CAMERA;
    const Renderer* m_Renderer = nullptr;
    std::vector<RenderItem> m_Items;
    std::vector<std::unique_ptr<DynamicMesh>> m_Geometry; // owned lists, stable addresses
    size_t m_GeometryUsed = 0;
};

} // namespace Engine
