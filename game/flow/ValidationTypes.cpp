/*
 * Registers the validation manager and its screen with the type registry.
 */
#include "game/flow/ValidationTypes.h"
#include "game/flow/ValidationManager.h"
#include "game/flow/ValidationView.h"

namespace Game {

void RegisterValidationTypes()
{
    TypeRegistry::Register<ValidationManager>();
    TypeRegistry::Register<ValidationView>();
}

} // namespace Game
