#pragma once

#include "game/core/EngineNames.h"

namespace Game {

// The effect pool and its kinds, selective bloom, and the small motion components.
void RegisterFxTypes();

} // namespace Game
