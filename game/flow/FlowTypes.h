#pragma once

#include "game/core/EngineNames.h"

namespace Game {

// The game controller, the main menu, progress tracking and the loader scene's start-up.
void RegisterFlowTypes();

} // namespace Game
