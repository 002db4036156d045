/*
 * Defines the type of a component that declares no fields.
 */
#include "game/object/MetalObject_Base.h"
#include "platform/assets/Fields.h"

namespace Game {

FORGE_DEFINE_TYPE(MetalObject_Base)

void MetalObject_Base::DeclareFields(Fields<MetalObject_Base>&) {}

} // namespace Game
