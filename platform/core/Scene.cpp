/*
 * Keeps the objects of one scene as shared pointers in a single flat list and hands out raw
 * pointers to them. CreateObject fills that list, Adopt moves entries over from another scene's
 * list, and RemoveDestroyed drops the flagged ones. Parent and child links live in the transforms,
 * so the hierarchy is read from there.
 */
#include "platform/core/Scene.h"
#include "platform/core/World.h"

#include <algorithm>

namespace Engine {

Scene::Scene(std::string _Name, int _BuildIndex, Kind _Kind) : m_Name(std::move(_Name)), m_BuildIndex(_BuildIndex), m_Kind(_Kind) {}

Scene::~Scene() = default;

GameObject* Scene::CreateObject(const std::string& _Name, Transform* _Parent, bool _Dormant)
{
    auto object = std::make_shared<GameObject>();
    GameObject* raw = object.get();
    raw->m_Name = _Name;
    raw->m_Scene = this;
    // A template store overrides _Dormant: its objects are dormant even when the caller passes
    // false.
    raw->m_Dormant = _Dormant || m_Kind == Kind::TEMPLATES;
    m_Objects.push_back(std::move(object));

    auto transform = std::make_shared<Transform>();
    raw->m_Transform = transform.get();
    raw->AttachComponent(std::move(transform));
    if (_Parent) raw->m_Transform->SetParent(_Parent, false);
    raw->RefreshActiveInHierarchy();
    return raw;
}

std::vector<GameObject*> Scene::GetRootObjects() const
{
    std::vector<GameObject*> roots;
    for (const auto& object : m_Objects) {
        // Destroyed objects stay in the list until RemoveDestroyed runs, so they are filtered out
        // here.
        if (!object->m_Destroyed && !object->GetTransform()->GetParent()) roots.push_back(object.get());
    }
    return roots;
}

void Scene::Adopt(GameObject* _Object)
{
    Scene* from = _Object->m_Scene;
    if (from == this) return;
    // The whole hierarchy is collected before anything moves. With children B and C under A, the
    // stack yields A, C, B, and that is their order in the new list.
    std::vector<GameObject*> moving;
    std::vector<GameObject*> pending{_Object};
    while (!pending.empty()) {
        GameObject* at = pending.back();
        pending.pop_back();
        moving.push_back(at);
        for (Transform* child : at->GetTransform()->GetChildren()) pending.push_back(child->GetGameObject());
    }
    for (GameObject* object : moving) {
        auto found = std::find_if(from->m_Objects.begin(), from->m_Objects.end(),
                                  [object](const auto& owned) { return owned.get() == object; });
        if (found == from->m_Objects.end()) continue;
        // The shared pointer is copied before the old entry is erased, so the object keeps an
        // owner throughout.
        m_Objects.push_back(*found);
        from->m_Objects.erase(found);
        object->m_Scene = this;
    }
}

void Scene::RemoveDestroyed()
{
    std::erase_if(m_Objects, [](const auto& object) { return object->m_Destroyed; });
}

} // namespace Engine
