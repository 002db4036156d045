#pragma once
// The runner: parses the command line, sets up logging and the runtime, picks the backend
// (headless, offscreen or window) and drives frames until the run is over.

#include "platform/app/CommandLine.h"
#include "platform/runtime/Runtime.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace Engine {

class FrameDriver;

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
    // A run of the game's own instead of the usual one (the autoplay report), called once the
    // types are registered and the log is set up: its exit code, or nothing to run as usual.
    std::function<std::optional<int>(const CommandLine& _Options)> takeOver;
    // Before the first frame, the first scene loaded: what the game adds to the run (an input
    // source, labels for the stats).
    std::function<void(Runtime& _Runtime, FrameDriver& _Driver)> beginRun;
    // After the last frame: the run's exit code, given the backend's.
    std::function<int(Runtime& _Runtime, int _ExitCode)> endRun;
    // Comment lines (without '#') the game adds above the events of a --record file.
    std::function<std::vector<std::string>()> recordHeader;
};

// Exit codes: 0 done; 1 an error: a data error or an engine error ends the run at once, and a
// run that logged any other error (a failing component or sequence, a shader that did not
// compile, a screenshot or a save that failed) ends with 1 too; 2 bad command line (an option,
// the input script, the assets folder or the scene); 3 no display for a window.
int RunApp(int _Argc, char** _Argv, const AppHooks& _Hooks);

// One headless run inside this program, as `forge --headless` makes one: a runtime on
// _Settings (headless) with its first scene loaded, stepped at _Settings.fixedDeltaTime by a
// driver on _Options (frame limit, stats) until the driver is done. _Begin adds to the run
// before the first frame; _End sees it after the last one. Throws what a run throws (a data
// error, an engine error).
void RunHeadlessSession(Runtime::Settings _Settings, const CommandLine& _Options, const std::function<void(Runtime&, FrameDriver&)>& _Begin,
                        const std::function<void(Runtime&, FrameDriver&)>& _End);

// Registers every type the engine layer itself offers to asset files.
void RegisterPlatformTypes();

} // namespace Engine
