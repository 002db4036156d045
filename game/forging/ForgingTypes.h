#pragma once

#include "game/core/EngineNames.h"

namespace Game {

// The forging phase's components: the plate, the tools, the phase and its screen; the checks
// of the level's plate and tools.
void RegisterForgingTypes();

} // namespace Game
