/*
 * Makes SaveManager known to the type registry through one function.
 */
#include "game/save/SaveTypes.h"
#include "game/save/SaveManager.h"

namespace Game {

void RegisterSaveTypes()
{
    TypeRegistry::Register<SaveManager>();
}

} // namespace Game
