#pragma once
// GameObject: a named scene object with an active flag, a layer, a transform and components.
// Objects are owned by their scene; hold them as Ref<GameObject> (weak) outside the scene.

#include "platform/core/Component.h"

#include <memory>
#include <string>
#include <vector>

namespace Engine {

class Scene;
class Transform;

class GameObject final : public Object {
    FORGE_OBJECT_TYPE(GameObject, Object)
public:
    GameObject() = default;

    // A new, active object at the root of the active scene.
    static GameObject* Create(const std::string& _Name = "GameObject");

    const std::string& GetName() const { return m_Name; }
    void SetName(const std::string& _Name) { m_Name = _Name; }

    bool IsActiveSelf() const { return m_ActiveSelf; }
    bool IsActiveInHierarchy() const { return m_ActiveInHierarchy; }
    void SetActive(bool _Active);

    // Layer index 0..31 (see Layers.h for names and masks).
    int GetLayer() const { return m_Layer; }
    void SetLayer(int _Layer);

    Transform* GetTransform() const { return m_Transform; }
    Scene* GetScene() const { return m_Scene; }
    // Templates and objects still being loaded are dormant: they get no frame calls.
    bool IsDormant() const { return m_Dormant; }
    bool IsPendingDestroy() const { return m_PendingDestroy; }

    template <class T>
    T* AddComponent()
    {
        return static_cast<T*>(AddComponent(T::StaticType()));
    }
    Component* AddComponent(const TypeInfo& _Type);

    template <class T>
    T* GetComponent() const;
    template <class T>
    std::vector<T*> GetComponents() const;
    template <class T>
    T* GetComponentInChildren(bool _IncludeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool _IncludeInactive = false) const;
    template <class T>
    T* GetComponentInParent() const;

    const std::vector<std::shared_ptr<Component>>& GetAllComponents() const { return m_Components; }
    // Puts _Component just before _Before in this object's list, so that GetComponent finds it
    // first (a replacement taking the place of what it replaces). Both must be on this object.
    void MoveComponentBefore(const Component& _Component, const Component& _Before);
    // Swaps the plain transform for a derived kind (an interface rectangle); loaders only.
    Transform* ReplaceTransform(const TypeInfo& _Type);

private:
    friend class Scene;
    friend class World;
    friend class Transform;
    friend class Component;

    void AttachComponent(std::shared_ptr<Component> _Component);

    void RefreshActiveInHierarchy();

    std::string m_Name;
    bool m_ActiveSelf = true;
    bool m_ActiveInHierarchy = true;
    bool m_Dormant = false;
    bool m_PendingDestroy = false;
    bool m_Destroyed = false;
    int m_Layer = 0;
    Scene* m_Scene = nullptr;
    Transform* m_Transform = nullptr;
    std::vector<std::shared_ptr<Component>> m_Components; // the transform first
};

} // namespace Engine

#include "platform/core/Transform.h"

namespace Engine {

template <class T>
T* GameObject::GetComponent() const
{
    for (const auto& component : m_Components) {
        if (T* found = ObjectCast<T>(component.get())) return found;
    }
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponents() const
{
    std::vector<T*> found;
    for (const auto& component : m_Components) {
        if (T* typed = ObjectCast<T>(component.get())) found.push_back(typed);
    }
    return found;
}

template <class T>
T* GameObject::GetComponentInChildren(bool _IncludeInactive) const
{
    if (!_IncludeInactive && !m_ActiveInHierarchy) return nullptr;
    if (T* own = GetComponent<T>()) return own;
    for (Transform* child : m_Transform->GetChildren()) {
        if (T* found = child->GetGameObject()->GetComponentInChildren<T>(_IncludeInactive)) return found;
    }
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool _IncludeInactive) const
{
    std::vector<T*> found;
    if (!_IncludeInactive && !m_ActiveInHierarchy) return found;
    for (T* own : GetComponents<T>()) found.push_back(own);
    for (Transform* child : m_Transform->GetChildren()) {
        for (T* below : child->GetGameObject()->GetComponentsInChildren<T>(_IncludeInactive)) found.push_back(below);
    }
    return found;
}

template <class T>
T* GameObject::GetComponentInParent() const
{
    for (const Transform* at = m_Transform; at; at = at->GetParent()) {
        if (T* found = at->GetGameObject()->GetComponent<T>()) return found;
    }
    return nullptr;
}

template <class T>
T* Component::GetComponent() const
{
    return m_GameObject->GetComponent<T>();
}

template <class T>
T* Component::GetComponentInChildren(bool _IncludeInactive) const
{
    return m_GameObject->GetComponentInChildren<T>(_IncludeInactive);
}

template <class T>
T* Component::GetComponentInParent() const
{
    return m_GameObject->GetComponentInParent<T>();
}

template <class T>
std::vector<T*> Component::GetComponentsInChildren(bool _IncludeInactive) const
{
    return m_GameObject->GetComponentsInChildren<T>(_IncludeInactive);
}

} // namespace Engine
