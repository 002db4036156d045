#pragma once
// Component: behaviour attached to a scene object. The engine calls the hooks below in the frame
// order documented in docs/ENGINE.md:
//   Awake      once, when the object is first active (right after creation or loading);
//   OnEnable   each time the component becomes active and enabled;
//   Start      once, before the component's first Update;
//   Update     every frame while active and enabled, in creation order;
//   LateUpdate every frame after the sequences have resumed;
//   OnDisable  when it stops being active and enabled (also before destruction);
//   OnDestroy  once, when the destruction takes effect (only if Awake ran).

#include "platform/core/Object.h"
#include "platform/core/TypeInfo.h"

#include <string>
#include <vector>

namespace Engine {

class GameObject;
class LoadContext;
class Transform;
class Sequence;
class SequenceHandle;
struct SequenceState;

class Component : public Object {
    FORGE_OBJECT_TYPE(Component, Object)
public:
    Component() = default;

    GameObject* GetGameObject() const { return m_GameObject; }
    Transform* GetTransform() const;
    const std::string& GetName() const;

    bool IsEnabled() const { return m_Enabled; }
    void SetEnabled(bool _Enabled);
    // Enabled, and its object active in the hierarchy.
    bool IsActiveAndEnabled() const { return m_EnableNotified; }

    template <class T>
    T* GetComponent() const;
    template <class T>
    T* GetComponentInChildren(bool _IncludeInactive = false) const;
    template <class T>
    T* GetComponentInParent() const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool _IncludeInactive = false) const;

    // Timed sequences owned by this component. A sequence runs at once up to its first wait and
    // stops when this component's object is destroyed or deactivated.
    SequenceHandle StartSequence(Sequence _Sequence);
    void StopSequence(const SequenceHandle& _Handle);
    void StopAllSequences();

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    // After the designer fields were loaded from a file or copied from a template, before Awake.
    virtual void OnFieldsLoaded() {}
    // Once its fields are read from a scene or template file (not for copies or components added
    // by code): the place for range checks of designer values, which fail with
    // _Context.FailField("m_Field", "why"), a data error naming the file and the field.
    virtual void CheckLoaded(const LoadContext& _Context) const { (void)_Context; }

protected:
    bool m_Enabled = true;

private:
    friend class GameObject;
    friend class World;
    friend class SequenceScheduler;

    GameObject* m_GameObject = nullptr;
    bool m_Awoken = false;
    bool m_EnableNotified = false;
    bool m_Started = false;
    bool m_Destroyed = false;
    bool m_PendingDestroy = false;
    int m_UpdateIndex = -1;       // in the world's list of every component
    int m_UpdatingIndex = -1;     // in its list of those with an Update
    int m_LateUpdatingIndex = -1; // and of those with a LateUpdate
    std::vector<std::weak_ptr<SequenceState>> m_Sequences;
};

} // namespace Engine
