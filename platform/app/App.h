#pragma once
// The runner: parses the command line, sets up logging and the runtime, picks the backend
// (headless, offscreen or window) and drives frames until the run is over.

#include "platform/app/CommandLine.h"

#include <functional>
#include <string>
#include <vector>

namespace Engine {

class Runtime;

struct AppHooks {
    // Registers the game's component and record types by name.
    std::function<void()> registerTypes;
    // Flags of the game's own (for example --trace).
    std::vector<ExtraFlag> flags;
    // What the frame being run is part of (the game: its phase), for --stats per part; may be
    // empty.
    std::function<std::string()> frameLabel;
    // The keys the game keeps in the preference store; other keys of the file are a later
    // version's, kept as they are.
    std::vector<std::string> preferenceKeys;
};

// Exit codes: 0 done; 1 an error: a data error or an engine error ends the run at once, and a
// run that logged any other error (a failing component or sequence, a shader that did not
// compile, a screenshot or a save that failed) ends with 1 too; 2 bad command line (an option,
// the input script, the assets folder or the scene); 3 no display for a window.
int RunApp(int _Argc, char** _Argv, const AppHooks& _Hooks);

// Registers every type the engine layer itself offers to asset files.
void RegisterPlatformTypes();

} // namespace Engine
