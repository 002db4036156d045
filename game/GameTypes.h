#pragma once
// The game's side of start-up: its types and its command-line flags.

#include "game/core/EngineNames.h"
#include "platform/app/App.h"

namespace Game {

// Registers every component and record type of the game by name, for the asset files.
void RegisterGameTypes();
Engine::AppHooks MakeAppHooks();

} // namespace Game
