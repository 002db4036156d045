#pragma once

#include "game/core/EngineNames.h"

namespace Game {

// Touch input.
void RegisterInputTypes();

} // namespace Game
