#pragma once
// A test of the game scene: a fresh runtime on the project's assets, the scene loaded at a saved
// level. For the game's tests only (it needs the game's types).

#include "game/flow/GameManager.h"
#include "platform/services/PreferenceStore.h"
#include "tests/support/RuntimeFixture.h"

namespace TestSupport {

class GameSceneFixture : public RuntimeFixture {
protected:
    // The saved level is _Level; the game scene is loaded and its first two frames run (the
    // managers awake, the level selected, MENU entered). m_Game is its game controller, none
    // when the scene has none.
    void LoadGameScene(int _Level)
    {
        GetRuntime().GetPrefs().SetInt("Level", _Level);
        GetRuntime().LoadScene("Game");
        RunFrames(2);
        m_Game = Game::GameManager::Instance().Get();
    }

    Game::GameManager* m_Game = nullptr;
};

} // namespace TestSupport
