/*
 * Registers the soaking components with the type registry and adds the dip-depth check to those
 * made on level data.
 */
#include "game/soaking/SoakingTypes.h"
#include "game/data/LevelChecks.h"
#include "game/soaking/HeatWave.h"
#include "game/soaking/SoakingManager.h"
#include "game/soaking/SoakingView.h"

namespace Game {

void RegisterSoakingTypes()
{
    TypeRegistry::Register<SoakingManager>();
    TypeRegistry::Register<SoakingView>();
    TypeRegistry::Register<HeatWave>();
    AddLevelCheck(&SoakingManager::CheckLevel);
}

} // namespace Game
