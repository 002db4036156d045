/*
 * Enters the worked object's components in the type registry and adds the check that goes with
 * them.
 */
#include "game/object/ObjectTypes.h"
#include "game/data/LevelChecks.h"
#include "game/object/MetalObject.h"
#include "game/object/MetalObject_Base.h"
#include "game/object/MetalObject_Container.h"
#include "game/object/MetalObject_Shard.h"
#include "game/object/PassiveManager.h"

namespace Game {

void RegisterObjectTypes()
{
    TypeRegistry::Register<MetalObject>();
    TypeRegistry::Register<MetalObject_Container>();
    TypeRegistry::Register<MetalObject_Shard>();
    TypeRegistry::Register<MetalObject_Base>();
    TypeRegistry::Register<PassiveManager>();
    // The check covers what PassiveManager later relies on: a MetalObject on the template, usable
    // passive objects and finite placements.
    AddLevelCheck(&PassiveManager::CheckLevel);
}

} // namespace Game
