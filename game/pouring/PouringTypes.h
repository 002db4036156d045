#pragma once

#include "game/core/EngineNames.h"

namespace Game {

// The pouring phase's types, and its check of the level's pours and mould.
void RegisterPouringTypes();

} // namespace Game
