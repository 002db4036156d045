/*
 * Starts the services and sets the frame rate before the game scene is loaded.
 */
#include "game/flow/Preload.h"
#include "platform/assets/Fields.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/services/Analytics.h"

namespace Game {

FORGE_DEFINE_TYPE(Preload)

void Preload::DeclareFields(Fields<Preload>&) {}

void Preload::Start()
{
    Social::Initialize();
    Analytics::Initialize();
    Application::SetTargetFrameRate(c_TargetFrameRate);
    // Loads only when the loader scene is alone; with another scene already open, nothing is
    // added.
    if (SceneManager::SceneCount() == 1) SceneManager::LoadScene(c_GameSceneIndex);
}

} // namespace Game
