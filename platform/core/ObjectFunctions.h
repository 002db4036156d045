#pragma once
// Destroying and finding scene objects, as game code does it (copies: platform/assets/Instantiate.h).

#include "platform/core/GameObject.h"
#include "platform/core/World.h"

#include <vector>

namespace Engine {

// Destruction takes effect after the frame's updates; null is ignored.
void Destroy(GameObject* _Object);
void Destroy(Component* _Component);
// Keeps an object alive across scene loads.
void DontDestroyOnLoad(GameObject* _Object);

// The first component of type T on an active object of the live scenes, in creation order.
template <class T>
T* FindObjectOfType(bool _IncludeInactive = false)
{
    return World::Current().FindFirst<T>(_IncludeInactive);
}

template <class T>
std::vector<T*> FindObjectsOfType(bool _IncludeInactive = false)
{
    return World::Current().FindAll<T>(_IncludeInactive);
}

// Puts an object, and with _IncludeChildren all its descendants (inactive ones included), on a layer.
void SetLayerRecursively(GameObject& _Object, int _Layer, bool _IncludeChildren);

} // namespace Engine
