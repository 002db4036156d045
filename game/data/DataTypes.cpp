/*
 * Registers the level and metal record types with the type registry.
 */
#include "game/data/DataTypes.h"
#include "game/data/LevelData.h"
#include "game/data/MetalData.h"

namespace Game {

void RegisterDataTypes()
{
    TypeRegistry::Register<LevelData>();
    TypeRegistry::Register<MetalData>();
}

} // namespace Game
