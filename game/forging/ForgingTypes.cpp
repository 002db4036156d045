/*
 * Makes the forging components known to the type registry and adds the plate's and the tools'
 * checks to the level checks.
 */
#include "game/forging/ForgingTypes.h"
#include "game/data/LevelChecks.h"
#include "game/forging/ForgeManager.h"
#include "game/forging/ForgeView.h"
#include "game/forging/MetalObject_Mesh.h"
#include "game/forging/Tool.h"
#include "game/forging/ToolButtonView.h"

namespace Game {

void RegisterForgingTypes()
{
    TypeRegistry::Register<MetalObject_Mesh>();
    TypeRegistry::Register<ForgeManager>();
    TypeRegistry::Register<ForgeView>();
    TypeRegistry::Register<ToolButtonView>();
    TypeRegistry::Register<Tool>();
    // Both checks are static and work on level data, without a running phase.
    AddLevelCheck(&MetalObject_Mesh::CheckLevel);
    AddLevelCheck(&ForgeManager::CheckLevel);
}

} // namespace Game
