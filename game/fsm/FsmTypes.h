#pragma once

#include "game/core/EngineNames.h"

namespace Game {

// The phase machine, the watch over phases no controller runs, and the fixed scores of previews.
void RegisterFsmTypes();

} // namespace Game
