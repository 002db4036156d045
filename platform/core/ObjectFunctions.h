#pragma once
// Creating, destroying and finding scene objects, as game code does it.

#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "platform/math/MathTypes.h"

#include <vector>

namespace Engine {

// A copy of a hierarchy (a template or a scene object) in the active scene, with every
// component's fields copied and references inside the hierarchy pointing into the copy. The
// copy keeps its local placement under _Parent; Awake and OnEnable run before this returns.
GameObject* Instantiate(const GameObject& _Original, Transform* _Parent = nullptr);
// The same, placed at a world position and rotation before Awake and OnEnable run.
GameObject* Instantiate(const GameObject& _Original, const Vector3& _Position, const Quaternion& _Rotation, Transform* _Parent = nullptr);
// Copies the component's object and returns the copy's matching component.
Component* InstantiateComponent(const Component& _Original, Transform* _Parent);
Component* InstantiateComponent(const Component& _Original, const Vector3& _Position, const Quaternion& _Rotation, Transform* _Parent);

template <class T>
    requires std::is_base_of_v<Component, T>
T* Instantiate(const T& _Original, Transform* _Parent = nullptr)
{
    return static_cast<T*>(InstantiateComponent(_Original, _Parent));
}

template <class T>
    requires std::is_base_of_v<Component, T>
T* Instantiate(const T& _Original, const Vector3& _Position, const Quaternion& _Rotation, Transform* _Parent = nullptr)
{
    return static_cast<T*>(InstantiateComponent(_Original, _Position, _Rotation, _Parent));
}

// Destruction takes effect after the frame's updates; null is ignored.
void Destroy(GameObject* _Object);
void Destroy(Component* _Component);
// Keeps an object alive across scene loads.
void DontDestroyOnLoad(GameObject* _Object);

// The first component of type T on an active object of the live scenes, in creation order.
template <class T>
T* FindObjectOfType(bool _IncludeInactive = false)
{
    return Runtime::Current().FindFirst<T>(_IncludeInactive);
}

template <class T>
std::vector<T*> FindObjectsOfType(bool _IncludeInactive = false)
{
    return Runtime::Current().FindAll<T>(_IncludeInactive);
}

// Puts an object, and with _IncludeChildren all its descendants (inactive ones included), on a layer.
void SetLayerRecursively(GameObject& _Object, int _Layer, bool _IncludeChildren);

} // namespace Engine
