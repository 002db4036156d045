/*
 * Registers the camera rig's type and its check on each level's data.
 */
#include "game/camera/CameraTypes.h"
#include "game/camera/MainCamera.h"
#include "game/data/LevelChecks.h"

namespace Game {

void RegisterCameraTypes()
{
    TypeRegistry::Register<MainCamera>();
    AddLevelCheck(&MainCamera::CheckLevel);
}

} // namespace Game
