#pragma once
// The runner: parses the command line, sets up logging and the runtime, picks the backend
// (headless, offscreen or window) and drives frames until the run is over.

#include "platform/app/CommandLine.h"

#include <functional>
#include <vector>

namespace Engine {

class Runtime;

struct AppHooks {
    // Registers the game's component and record types by name.
    std::function<void()> registerTypes;
    // Flags of the game's own (for example --trace).
    std::vector<ExtraFlag> flags;
};

// Exit codes: 0 done, 1 error while running (a data error, for one), 2 bad command line.
int RunApp(int _Argc, char** _Argv, const AppHooks& _Hooks);

// Registers every type the engine layer itself offers to asset files.
void RegisterPlatformTypes();

} // namespace Engine
