/*
 * Keeps the plates in the order they are registered, so the last entry is the top one that
 * GetMetalObject and GetHeight answer for.
 */
#include "game/flow/MetalObject_Container.h"
#include "game/flow/GameManager.h"
#include "game/flow/MainCamera.h"
#include "game/flow/MetalObject.h"
#include "platform/assets/Fields.h"

namespace Game {

FORGE_DEFINE_TYPE(MetalObject_Container)

void MetalObject_Container::DeclareFields(Fields<MetalObject_Container>&) {}

void MetalObject_Container::Awake()
{
    m_GameManager = GameManager::Instance();
    m_MainCamera = MainCamera::Instance();
}

void MetalObject_Container::RegisterObject(MetalObject* _MetalObject) { m_Objects.push_back(_MetalObject); }

// back() on an empty vector is undefined, hence the empty Ref; callers must test the result, as
// GetHeight does.
Ref<MetalObject> MetalObject_Container::GetMetalObject() const { return m_Objects.empty() ? Ref<MetalObject>() : m_Objects.back(); }

float MetalObject_Container::GetHeight() const
{
    const Ref<MetalObject> top = GetMetalObject();
    return top ? top->GetTransform()->GetPosition().y : 0.0f;
}

void MetalObject_Container::RemoveBloom()
{
    // Goes through the whole stack, not just the top plate, and skips empty entries.
    for (const Ref<MetalObject>& object : m_Objects) {
        if (object) object->RemoveBloom();
    }
}

} // namespace Game
