/*
 * Enters the component types of the worked object in the type registry with one call; a type added
 * to this group needs its own line here.
 */
#include "game/flow/MetalObjectTypes.h"
#include "game/flow/MetalObject.h"
#include "game/flow/MetalObject_Base.h"
#include "game/flow/MetalObject_Container.h"
#include "game/flow/MetalObject_Shard.h"
#include "game/flow/PassiveManager.h"

namespace Game {

void RegisterMetalObjectTypes()
{
    TypeRegistry::Register<MetalObject>();
    TypeRegistry::Register<MetalObject_Container>();
    TypeRegistry::Register<MetalObject_Shard>();
    TypeRegistry::Register<MetalObject_Base>();
    TypeRegistry::Register<PassiveManager>();
}

} // namespace Game
