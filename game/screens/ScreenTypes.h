#pragma once

#include "game/core/EngineNames.h"

namespace Game {

// The screens, their binding to the phases, and the bars, icons, gauge and messages on them.
void RegisterScreenTypes();

} // namespace Game
