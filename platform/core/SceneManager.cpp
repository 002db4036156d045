/*
 * Forwards scene requests to the current World, which has to exist; LoadScene just files a request
 * and returns.
 */
#include "platform/core/SceneManager.h"
#include "platform/core/World.h"

namespace Engine {

namespace SceneManager {
void LoadScene(const std::string& _Name) { World::Current().RequestSceneLoad(_Name); }
void LoadScene(int _BuildIndex) { World::Current().RequestSceneLoad(_BuildIndex); }
int SceneCount() { return World::Current().GetLoadedSceneCount(); }
} // namespace SceneManager

} // namespace Engine
