/*
 * Makes the manager's type known to the registry and adds its static check of levels.
 */
#include "game/validation/ValidationTypes.h"
#include "game/data/LevelChecks.h"
#include "game/validation/ValidationManager.h"

namespace Game {

void RegisterValidationTypes()
{
    TypeRegistry::Register<ValidationManager>();
    AddLevelCheck(&ValidationManager::CheckLevel);
}

} // namespace Game
