/*
 * Builds and changes scene objects: their component lists, their kind of transform and their
 * active state. New components are attached to the object, listed with the current world unless
 * they belong to a template, and then activated unless the object is dormant. A change of active
 * state runs down the transform tree, and each object whose state really changes passes it to its
 * components through the world's activate and deactivate calls.
 */
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/World.h"

#include <algorithm>

namespace Engine {

GameObject* GameObject::Create(const std::string& _Name) { return World::Current().GetActiveScene().CreateObject(_Name); }

void GameObject::SetActive(bool _Active)
{
    if (m_ActiveSelf == _Active) return;
    m_ActiveSelf = _Active;
    RefreshActiveInHierarchy();
}

void GameObject::SetLayer(int _Layer)
{
    if (_Layer < 0 || _Layer > 31) throw EngineError("layer " + std::to_string(_Layer) + " is outside 0..31 on " + m_Name);
    m_Layer = _Layer;
}

Component* GameObject::AddComponent(const TypeInfo& _Type)
{
    // Both checks come before anything is created, so a refused type leaves the object as it was.
    if (!_Type.CanCreate() || !_Type.IsA(Component::StaticType())) {
        throw EngineError("cannot add " + _Type.GetName() + " to " + m_Name + ": not a concrete component type");
    }
    if (_Type.IsA(Transform::StaticType())) {
        throw EngineError("cannot add a second transform (" + _Type.GetName() + ") to " + m_Name);
    }
    auto component = std::static_pointer_cast<Component>(_Type.Create());
    Component* raw = component.get();
    AttachComponent(std::move(component));
    // Attaching comes first because hooks need the owning object. On a dormant object no hook runs
    // here; Runtime::WakeHierarchies activates the component later.
    if (!m_Dormant) {
        raw->OnFieldsLoaded();
        World::Current().ActivateComponent(*raw);
    }
    return raw;
}

void GameObject::AttachComponent(std::shared_ptr<Component> _Component)
{
    _Component->m_GameObject = this;
    Component* raw = _Component.get();
    m_Components.push_back(std::move(_Component));
    // Components of templates stay out of the world's list, so no frame loop visits them.
    if (m_Scene->GetKind() != Scene::Kind::TEMPLATES) {
        if (World* world = World::TryCurrent()) world->RegisterComponent(*raw);
    }
}

void GameObject::MoveComponentBefore(const Component& _Component, const Component& _Before)
{
    auto find = [this](const Component& _Wanted) {
        return std::find_if(m_Components.begin(), m_Components.end(), [&](const auto& _Owned) { return _Owned.get() == &_Wanted; });
    };
    auto moved = find(_Component);
    if (moved == m_Components.end() || find(_Before) == m_Components.end()) throw EngineError("MoveComponentBefore on " + m_Name + ": a component of another object");
    // The extra owner keeps the component alive between erase and insert. Erasing invalidates
    // iterators, so the target is looked up again: in [T, A, B, C], moving C before A gives [T, A,
    // B], then [T, C, A, B].
    std::shared_ptr<Component> held = *moved;
    m_Components.erase(moved);
    m_Components.insert(find(_Before), std::move(held));
}

Transform* GameObject::ReplaceTransform(const TypeInfo& _Type)
{
    if (!_Type.CanCreate() || !_Type.IsA(Transform::StaticType())) {
        throw EngineError(_Type.GetName() + " is not a transform type");
    }
    auto replacement = std::static_pointer_cast<Transform>(_Type.Create());
    Transform* old = m_Transform;
    replacement->m_GameObject = this;
    replacement->m_LocalPosition = old->m_LocalPosition;
    replacement->m_LocalRotation = old->m_LocalRotation;
    replacement->m_LocalScale = old->m_LocalScale;
    replacement->m_Parent = old->m_Parent;
    replacement->m_Children = old->m_Children;
    // Children and the parent's list hold raw pointers to the old transform, so both are
    // redirected before it is released.
    for (Transform* child : replacement->m_Children) {
        child->m_Parent = replacement.get();
        child->ParentChanged();
    }
    if (old->m_Parent) {
        for (Transform*& sibling : old->m_Parent->m_Children) {
            if (sibling == old) sibling = replacement.get();
        }
    }
    m_Transform = replacement.get();
    // Must precede the assignment below, which can free the old transform while the world still
    // lists it.
    if (World* world = World::TryCurrent()) world->UnregisterComponent(*old);
    m_Components[0] = replacement;
    if (m_Scene->GetKind() != Scene::Kind::TEMPLATES) {
        if (World* world = World::TryCurrent()) world->RegisterComponent(*m_Transform);
    }
    return m_Transform;
}

// Each object combines its own flag with its parent's cached one, so the parent must be updated
// before the recursion reaches its children.
void GameObject::RefreshActiveInHierarchy()
{
    const Transform* parent = m_Transform->GetParent();
    const bool active = m_ActiveSelf && (!parent || parent->GetGameObject()->m_ActiveInHierarchy);
    // Descendants depend on this object only through this flag, so an unchanged value ends the
    // walk.
    if (active == m_ActiveInHierarchy) return;
    m_ActiveInHierarchy = active;
    if (!m_Dormant && !m_Destroyed) {
        if (World* world = World::TryCurrent()) {
            // Hooks may add components or reparent children: walk copies.
            const auto components = m_Components;
            for (const auto& component : components) {
                if (active) world->ActivateComponent(*component);
                else world->DeactivateComponent(*component);
            }
            if (!active) {
                for (const auto& component : components) world->GetSequences().StopAllOf(*component);
            }
        }
    }
    const auto children = m_Transform->GetChildren();
    for (Transform* child : children) child->GetGameObject()->RefreshActiveInHierarchy();
}

} // namespace Engine
