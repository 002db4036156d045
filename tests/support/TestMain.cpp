#include "platform/app/App.h"
#include "platform/log/Log.h"

#ifdef FORGE_TEST_GAME_TYPES
#include "game/GameTypes.h"
#endif

#include <gtest/gtest.h>

int main(int _Argc, char** _Argv)
{
    ::testing::InitGoogleTest(&_Argc, _Argv);
    // Tests check the log through captures; keep the console for failures.
    Engine::Log::SetConsoleLevel(Engine::LogLevel::ERROR);
    Engine::RegisterPlatformTypes();
#ifdef FORGE_TEST_GAME_TYPES
    Game::RegisterGameTypes();
#endif
    return RUN_ALL_TESTS();
}
