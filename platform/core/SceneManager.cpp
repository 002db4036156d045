/*
 * Forwards each call to the current Runtime; a load is only requested here, so the active scene's
 * name does not change within the call.
 */
#include "platform/core/SceneManager.h"
#include "platform/core/Runtime.h"

namespace Engine {

namespace SceneManager {
void LoadScene(const std::string& _Name) { Runtime::Current().RequestSceneLoad(_Name); }
void LoadScene(int _BuildIndex) { Runtime::Current().RequestSceneLoad(_BuildIndex); }
int SceneCount() { return Runtime::Current().GetLoadedSceneCount(); }
const std::string& GetActiveSceneName() { return Runtime::Current().GetActiveScene().GetName(); }
} // namespace SceneManager

} // namespace Engine
