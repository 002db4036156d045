#pragma once

#include "game/core/EngineNames.h"

namespace Game {

// Saved progress.
void RegisterSaveTypes();

} // namespace Game
