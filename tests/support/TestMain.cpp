#include "platform/app/App.h"
#include "platform/services/Log.h"

#include <gtest/gtest.h>

int main(int _Argc, char** _Argv)
{
    ::testing::InitGoogleTest(&_Argc, _Argv);
    // Tests check the log through captures; keep the console for failures.
    Engine::Log::SetConsoleLevel(Engine::LogLevel::ERROR);
    Engine::RegisterPlatformTypes();
    return RUN_ALL_TESTS();
}
