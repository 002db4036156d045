#pragma once

#include "game/core/EngineNames.h"

namespace Game {

// The worked object and its moves between the phases: the plates, their stack, cut-out
// pieces, and the controller that carries the object; and its check of the level's object.
void RegisterObjectTypes();

} // namespace Game
