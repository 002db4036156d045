/*
 * Makes the pouring components known to the type registry and adds the pouring check to the level
 * checks.
 */
#include "game/pouring/PouringTypes.h"
#include "game/data/LevelChecks.h"
#include "game/pouring/MetalButton.h"
#include "game/pouring/PouringDrop.h"
#include "game/pouring/PouringEmitter.h"
#include "game/pouring/PouringManager.h"
#include "game/pouring/PouringMould.h"
#include "game/pouring/PouringView.h"
#include "game/pouring/SpreadOutMesh.h"

namespace Game {

void RegisterPouringTypes()
{
    TypeRegistry::Register<PouringManager>();
    TypeRegistry::Register<SpreadOutMesh>();
    TypeRegistry::Register<PouringEmitter>();
    TypeRegistry::Register<PouringDrop>();
    TypeRegistry::Register<PouringMould>();
    TypeRegistry::Register<PouringView>();
    TypeRegistry::Register<MetalButton>();
    // CheckLevel is static, so the check works from the level's data alone and needs no
    // PouringManager in the scene.
    AddLevelCheck(&PouringManager::CheckLevel);
}

} // namespace Game
