/*
 * Makes the touch input component known to the type registry.
 */
#include "game/input/InputTypes.h"
#include "game/input/InputManager.h"

namespace Game {

void RegisterInputTypes()
{
    TypeRegistry::Register<InputManager>();
}

} // namespace Game
