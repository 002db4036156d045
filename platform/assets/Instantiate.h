#pragma once
// Copies of scene objects and templates, as game code makes them.

#include "platform/core/GameObject.h"
#include "platform/math/MathTypes.h"

#include <type_traits>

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

} // namespace Engine
