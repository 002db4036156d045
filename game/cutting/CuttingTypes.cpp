/*
 * Makes the cutting types known to the type registry and adds the manager's level check, so one
 * call at start-up prepares the phase.
 */
#include "game/cutting/CuttingTypes.h"
#include "game/cutting/CuttingHole.h"
#include "game/cutting/CuttingManager.h"
#include "game/cutting/CuttingTool.h"
#include "game/cutting/CutView.h"
#include "game/cutting/MetalObject_Cut.h"
#include "game/data/LevelChecks.h"

namespace Game {

void RegisterCuttingTypes()
{
    TypeRegistry::Register<CuttingTool>();
    TypeRegistry::Register<CuttingHole>();
    TypeRegistry::Register<CutView>();
    TypeRegistry::Register<MetalObject_Cut>();
    TypeRegistry::Register<CuttingManager>();
    // A static function, so checking a level needs no CuttingManager instance.
    AddLevelCheck(&CuttingManager::CheckLevel);
}

} // namespace Game
