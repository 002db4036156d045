#pragma once
// Renderer: the base of every component that draws (meshes, particles, trails). It holds one
// material per slot and the shadow switches.
//
// Shared materials versus own copies, as designers expect:
//   GetSharedMaterial(s)  the materials as assigned (assets shared by every renderer using them);
//                         editing one changes every renderer that uses it.
//   GetMaterial(s)        this renderer's own copies: the first call copies each shared
//                         material of a slot into one that belongs to this renderer alone and puts
//                         it in the slot; later calls return the same copy.
//   SetMaterial(s)        assigns materials as given; a later GetMaterial copies them again.

#include "platform/core/Component.h"
#include "platform/math/Bounds.h"
#include "platform/render/Material.h"

#include <memory>
#include <vector>

namespace Engine {

class RenderItems;

class Renderer : public Component {
    FORGE_OBJECT_TYPE(Renderer, Component)
public:
    std::vector<std::shared_ptr<Material>> m_Materials;
    bool m_CastShadows = true;
    bool m_ReceiveShadows = true;
    // Among transparent objects of one queue, a higher order draws later (on top).
    int m_SortingOrder = 0;

    // Slot 0; nullptr when the renderer has no material.
    std::shared_ptr<Material> GetSharedMaterial() const;
    void SetSharedMaterial(std::shared_ptr<Material> _Material);
    const std::vector<std::shared_ptr<Material>>& GetSharedMaterials() const { return m_Materials; }
    void SetSharedMaterials(std::vector<std::shared_ptr<Material>> _Materials);

    // This renderer's own copy of slot 0 (made on first use); nullptr when it has no material.
    std::shared_ptr<Material> GetMaterial();
    // Sets slot 0 (adding it when the renderer has none).
    void SetMaterial(std::shared_ptr<Material> _Material);
    // Own copies of every slot.
    std::vector<std::shared_ptr<Material>> GetMaterials();
    void SetMaterials(std::vector<std::shared_ptr<Material>> _Materials);

    // World-space box around what it draws.
    virtual Bounds GetBounds() const;
    // Hands what it draws for one view to the frame (see RenderItems.h). Asked only while
    // active and enabled, on a layer the view draws, with its bounds in view; for cameras only
    // when it has a material slot.
    virtual void CollectRenderItems(RenderItems& _Items) {}

private:
    std::shared_ptr<Material> OwnCopy(size_t _Slot);
    std::vector<std::weak_ptr<Material>> m_OwnCopies; // per slot: the copy this renderer made, if any
};

} // namespace Engine
