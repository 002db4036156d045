#pragma once

#include "game/core/EngineNames.h"

namespace Game {

// The end challenges: shield, key and sword, their screens and props; the check of a key level.
void RegisterEndTypes();

} // namespace Game
