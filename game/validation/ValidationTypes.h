#pragma once

#include "game/core/EngineNames.h"

namespace Game {

// The validation's manager, and its check of where the level presents a failed object.
void RegisterValidationTypes();

} // namespace Game
