/*
 * Gives each renderer its list of material slots and makes private copies of them on demand.
 * Setters put materials in the slots as given; the getters without "Shared" go through OwnCopy,
 * which swaps a slot's shared material for a copy and remembers it in m_OwnCopies. The two vectors
 * are matched by index, so code that replaces a slot through a setter also forgets its remembered
 * copy.
 */
#include "platform/render/Renderer.h"
#include "platform/assets/Fields.h"
#include "platform/core/Transform.h"

namespace Engine {

FORGE_DEFINE_TYPE(Renderer)

void Renderer::DeclareFields(Fields<Renderer>& _Fields)
{
    _Fields.Add("m_Materials", &Renderer::m_Materials);
    _Fields.Add("m_CastShadows", &Renderer::m_CastShadows);
    _Fields.Add("m_ReceiveShadows", &Renderer::m_ReceiveShadows);
    _Fields.Add("m_SortingOrder", &Renderer::m_SortingOrder);
}

std::shared_ptr<Material> Renderer::GetSharedMaterial() const { return m_Materials.empty() ? nullptr : m_Materials.front(); }

void Renderer::SetSharedMaterial(std::shared_ptr<Material> _Material) { SetMaterial(std::move(_Material)); }

void Renderer::SetSharedMaterials(std::vector<std::shared_ptr<Material>> _Materials) { SetMaterials(std::move(_Materials)); }

// _Slot must be below m_Materials.size(). An empty slot gives nullptr and stays empty.
std::shared_ptr<Material> Renderer::OwnCopy(size_t _Slot)
{
    if (m_OwnCopies.size() < m_Materials.size()) m_OwnCopies.resize(m_Materials.size());
    std::shared_ptr<Material>& slot = m_Materials[_Slot];
    if (!slot) return nullptr;
    // A slot is copied unless it still holds the very copy made here, so a material written
    // straight into the public m_Materials is noticed too. The weak reference doesn't keep a
    // replaced copy alive.
    if (m_OwnCopies[_Slot].lock() != slot) {
        auto copy = std::make_shared<Material>(*slot);
        const std::string& name = slot->GetName();
        const std::string suffix = " (Instance)";
        // Copying a copy doesn't pile up suffixes: "Lit" becomes "Lit (Instance)", and that name
        // stays as it is.
        if (name.size() < suffix.size() || name.compare(name.size() - suffix.size(), suffix.size(), suffix) != 0) copy->SetName(name + suffix);
        slot = copy;
        m_OwnCopies[_Slot] = copy;
    }
    return slot;
}

std::shared_ptr<Material> Renderer::GetMaterial() { return m_Materials.empty() ? nullptr : OwnCopy(0); }

void Renderer::SetMaterial(std::shared_ptr<Material> _Material)
{
    if (m_Materials.empty()) m_Materials.resize(1);
    m_Materials[0] = std::move(_Material);
    // Forgetting the copy makes the next GetMaterial copy again, even when the material set is the
    // one this renderer made earlier.
    if (!m_OwnCopies.empty()) m_OwnCopies[0].reset();
}

std::vector<std::shared_ptr<Material>> Renderer::GetMaterials()
{
    for (size_t i = 0; i < m_Materials.size(); ++i) OwnCopy(i);
    return m_Materials;
}

void Renderer::SetMaterials(std::vector<std::shared_ptr<Material>> _Materials)
{
    m_Materials = std::move(_Materials);
    m_OwnCopies.assign(m_Materials.size(), {});
}

// A box of no size at the object's position; subclasses that draw something larger override it.
Bounds Renderer::GetBounds() const { return Bounds{GetTransform()->GetPosition(), Vector3(0.0f)}; }

} // namespace Engine
