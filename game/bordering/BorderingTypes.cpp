/*
 * Enters the obstacle, path, crack, view and manager types in the type registry and adds the
 * bordering check to the level checks, all in one call.
 */
#include "game/bordering/BorderingTypes.h"
#include "game/bordering/AObstacle.h"
#include "game/bordering/BorderingManager.h"
#include "game/bordering/BorderingObstacle.h"
#include "game/bordering/BorderView.h"
#include "game/bordering/Crack.h"
#include "game/bordering/FollowObstacle.h"
#include "game/bordering/FollowPath.h"
#include "game/bordering/LineObstacle.h"
#include "game/bordering/MetalObject_Border.h"
#include "game/bordering/ObstacleSpot.h"
#include "game/bordering/ObstacleWarning.h"
#include "game/bordering/SidePathPopulate.h"
#include "game/bordering/SidePointPath.h"
#include "game/data/LevelChecks.h"

namespace Game {

void RegisterBorderingTypes()
{
    // An abstract type, registered beside its kinds; BorderingManager's m_ObstaclePrefab refers to
    // its obstacle through this base.
    TypeRegistry::Register<AObstacle>();
    TypeRegistry::Register<LineObstacle>();
    TypeRegistry::Register<FollowObstacle>();
    TypeRegistry::Register<BorderingObstacle>();
    TypeRegistry::Register<ObstacleSpot>();
    TypeRegistry::Register<ObstacleWarning>();
    TypeRegistry::Register<Crack>();
    TypeRegistry::Register<FollowPath>();
    TypeRegistry::Register<SidePointPath>();
    TypeRegistry::Register<SidePathPopulate>();
    TypeRegistry::Register<MetalObject_Border>();
    TypeRegistry::Register<BorderingManager>();
    TypeRegistry::Register<BorderView>();
    // CheckLevel is static, so a plain function pointer will do and no BorderingManager has to
    // exist when a level is checked.
    AddLevelCheck(&BorderingManager::CheckLevel);
}

} // namespace Game
