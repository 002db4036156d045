// What the renderers hand over, turned into draw items for one camera, sorted, and drawn.

#include "platform/gl/GlFrame.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/gl/GlHeaders.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderItems.h"
#include "platform/render/Renderer.h"
#include "platform/render/Shader.h"

#include <algorithm>

namespace Engine {

// Turns the renderers one camera can see into sorted draw items, then draws them. CollectItems
// must run first: it fills the view's opaque and transparent lists, giving each item its depth,
// its mirror flag and a bit mask of the point lights that reach it. DrawItems walks one of those
// lists in order and hands DrawOne an item with one shader pass at a time. DrawOne sets the GL
// state before the uniforms and the draw, and lends the item's light mask to the uniform code
// through m_ItemPointLights.
void GlRenderer::CollectItems(View& _View)
{
    RenderItems& items = *_View.items;
    items.Begin(_View.info, RenderItems::Purpose::CAMERA);
    const uint32_t mask = _View.camera->m_CullingMask;
    const Vector3 eye = _View.position, forward = _View.info.forward;
    int order = 0;
    const Lights& lights = _View.lights;
    for (Renderer* renderer : m_World.FindAll<Renderer>(false)) {
        if (!renderer->IsActiveAndEnabled() || !LayerMask::Contains(mask, renderer->GetGameObject()->GetLayer())) continue;
        if (renderer->GetSharedMaterials().empty()) continue;
        const Bounds bounds = renderer->GetBounds();
        if (!GlFrame::Visible(_View.planes, bounds)) continue;
        // One renderer may add several items; they start at this index and share its distance and
        // light mask.
        const size_t first = items.GetItems().size();
        items.Collect(*renderer);
        // Depth along the view direction, not straight-line distance: looking along +z from the
        // origin, a centre at (3, 0, 4) gets 4, not 5.
        const float distance = Dot(bounds.center - eye, forward);
        uint32_t pointLights = 0;
        for (int light = 0; light < lights.pointCount; ++light) {
            // Light fades to nothing at its range: 1 / range^2 is its position's w.
            const Vector3 position(lights.pointPosition[light]);
            // The point of the box closest to the light. A light inside the box is its own nearest
            // point, so the distance is 0 and it counts.
            const Vector3 nearest = glm::clamp(position, bounds.center - bounds.extents, bounds.center + bounds.extents);
            // With range 10, w is 0.01: a box 8 away gives 64 * 0.01 = 0.64 and sets the bit, one
            // 12 away gives 1.44 and does not.
            if (SqrMagnitude(nearest - position) * lights.pointPosition[light].w < 1.0f) pointLights |= 1u << light;
        }
        for (size_t i = first; i < items.GetItems().size(); ++i) {
            const RenderItem& collected = items.GetItems()[i];
            // The queue lookup below and DrawItems use material and shader without checking them
            // again.
            if (!collected.material || !collected.material->GetShader()) continue;
            DrawItem item;
            if (collected.mesh) {
                item.mesh = m_Meshes.Get(*collected.mesh);
                if (!item.mesh) continue;
                item.source = collected.mesh;
                item.subMesh = collected.subMesh;
                item.objectToWorld = collected.objectToWorld;
                // A negative determinant means the transform mirrors the mesh, which reverses its
                // winding; ApplyPassState then swaps the front face.
                item.mirrored = glm::determinant(item.objectToWorld) < 0.0f;
            } else {
                item.geometry = collected.geometry;
            }
            item.renderer = renderer;
            item.material = collected.material;
            item.queue = collected.material->GetRenderQueue();
            item.receiveShadows = renderer->m_ReceiveShadows;
            item.order = order++;
            item.distance = distance;
            item.pointLights = pointLights;
            if (item.queue >= RenderQueue::FIRST_TRANSPARENT) _View.transparent.push_back(item);
            else _View.opaque.push_back(item);
        }
    }
    // Near to far within a queue, so close surfaces fill the depth buffer first. Ties keep
    // collection order.
    std::stable_sort(_View.opaque.begin(), _View.opaque.end(), [](const DrawItem& a, const DrawItem& b) {
        if (a.queue != b.queue) return a.queue < b.queue;
        return a.distance < b.distance;
    });
    // Far to near, because blending needs what lies behind to be drawn already. Sorting order
    // outranks distance: order 1 at 50 away still draws after order 0 at 2 away.
    std::stable_sort(_View.transparent.begin(), _View.transparent.end(), [](const DrawItem& a, const DrawItem& b) {
        if (a.queue != b.queue) return a.queue < b.queue;
        if (a.renderer->m_SortingOrder != b.renderer->m_SortingOrder) return a.renderer->m_SortingOrder < b.renderer->m_SortingOrder;
        return a.distance > b.distance;
    });
}

void GlRenderer::DrawItems(View& _View, bool _Transparent)
{
    for (const DrawItem& item : _Transparent ? _View.transparent : _View.opaque) {
        if (_View.replacement) {
            // The material still supplies the values. Transparent items take the replacement's
            // second pass if it has one, otherwise its first.
            DrawOne(_View, item, item.material, _View.replacement, _Transparent && _View.replacement->GetPassCount() > 1 ? 1 : 0);
            continue;
        }
        const Shader* shader = item.material->GetShader().get();
        for (int pass = 0; pass < shader->GetPassCount(); ++pass) DrawOne(_View, item, item.material, shader, pass);
    }
}

void GlRenderer::DrawOne(View& _View, const DrawItem& _Item, const Material* _Material, const Shader* _Shader, int _Pass)
{
    const GlPassProgram& program = m_Shaders.Get(*_Shader, _Pass);
    // A failed program is still drawn, but with null here, which makes ApplyPassState fall back to
    // default state.
    const ShaderPass* state = program.failed ? nullptr : &_Shader->GetPasses()[static_cast<size_t>(_Pass)];
    ApplyPassState(state, _Item.mirrored);
    // Camera-facing geometry is turned whichever way it came out.
    if (_Item.geometry) glDisable(GL_CULL_FACE);
    program.program->Use();
    m_ItemPointLights = _Item.pointLights;
    SetUniforms(program, _Material, &_View, _Item.objectToWorld, _Item.receiveShadows);
    // Draws that set uniforms without an item must see all the view's point lights, so the mask
    // goes back to all ones.
    m_ItemPointLights = ~0u;
    CountItemPixels(_Item, _View.viewProjection, state);
    const int triangles = _Item.mesh ? m_Meshes.DrawSubMesh(*_Item.mesh, _Item.subMesh) : m_Meshes.DrawDynamic(*_Item.geometry);
    CountDrawCall(triangles);
}

} // namespace Engine
