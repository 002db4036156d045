#pragma once

#include "game/core/EngineNames.h"

namespace Game {

// The cutting phase: the torch, the cut object, the holes, the controller and its screen; its
// check of a cutting level.
void RegisterCuttingTypes();

} // namespace Game
