#pragma once

#include "game/core/EngineNames.h"

namespace Game {

// The autoplay bot's skills.
void RegisterAutoplayTypes();

} // namespace Game
