#include "game/validation/ValidationTypes.h"
#include "game/screens/ValidationView.h"
#include "game/validation/ValidationManager.h"

namespace Game {

void RegisterValidationTypes()
{
    TypeRegistry::Register<ValidationManager>();
    TypeRegistry::Register<ValidationView>();
}

} // namespace Game
