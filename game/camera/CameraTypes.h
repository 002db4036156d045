#pragma once

#include "game/core/EngineNames.h"

namespace Game {

// The camera rig, and its check of the level's camera placement.
void RegisterCameraTypes();

} // namespace Game
