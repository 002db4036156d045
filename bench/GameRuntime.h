#pragma once
// Benchmarks of the game's own content share one set-up: a runtime on the game's assets, the game's
// component types registered once per process, and a scratch data folder, so no player's progress
// is read or written.

#include "game/GameTypes.h"
#include "platform/app/App.h"
#include "platform/runtime/Runtime.h"

#include <filesystem>
#include <memory>

namespace BenchSupport {

inline std::unique_ptr<Engine::Runtime> MakeGameRuntime()
{
    static const bool registered = [] {
        Engine::RegisterPlatformTypes();
        Game::RegisterGameTypes();
        return true;
    }();
    (void)registered;
    Engine::Runtime::Settings settings;
    settings.assetsDirectory = FORGE_ASSETS_DIR;
    settings.dataDirectory = std::filesystem::temp_directory_path();
    return std::make_unique<Engine::Runtime>(settings);
}

} // namespace BenchSupport
