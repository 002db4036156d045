#pragma once
// Puts an object on a render layer, and with _IncludeChildren every descendant too (inactive
// ones included).

#include "game/core/EngineNames.h"
#include "platform/core/ObjectFunctions.h"

namespace Engine {
class GameObject;
} // namespace Engine

namespace Game {

inline void SetLayer(GameObject& _Parent, int _Layer, bool _IncludeChildren)
{
    SetLayerRecursively(_Parent, _Layer, _IncludeChildren);
}

} // namespace Game
