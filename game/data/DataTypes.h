#pragma once

#include "game/core/EngineNames.h"

namespace Game {

// The configuration records read from the Levels and Metals folders.
void RegisterDataTypes();

} // namespace Game
