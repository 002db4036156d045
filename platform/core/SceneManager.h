#pragma once
// Scene loading as game code asks for it. Loads take effect at the end of the current frame.

#include <string>

namespace Engine {

namespace SceneManager {
void LoadScene(const std::string& _Name);
void LoadScene(int _BuildIndex);
// Scenes are never loaded additively, so this is 1 once a scene is loaded.
int SceneCount();
} // namespace SceneManager

} // namespace Engine
