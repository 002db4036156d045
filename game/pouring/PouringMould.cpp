/*
 * Registers PouringMould as a component type that declares no fields.
 */
#include "game/pouring/PouringMould.h"
#include "platform/assets/Fields.h"

namespace Game {

FORGE_DEFINE_TYPE(PouringMould)

void PouringMould::DeclareFields(Fields<PouringMould>&) {}

} // namespace Game
