#pragma once

#include "game/core/EngineNames.h"

namespace Game {

// The obstacles shared by cutting and bordering, and the bordering phase's types; its check
// of a bordering level.
void RegisterBorderingTypes();

} // namespace Game
