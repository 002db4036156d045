#pragma once

#include "game/core/EngineNames.h"

namespace Game {

// The soaking phase's types, and its check of the level's dip.
void RegisterSoakingTypes();

} // namespace Game
