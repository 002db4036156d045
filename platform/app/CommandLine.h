#pragma once
// The runner's command line. Unknown or malformed options are a UsageError (exit code 2).
// Game code may add flags of its own before the line is parsed.

#include "platform/core/Errors.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace Engine {

class UsageError : public EngineError {
public:
    using EngineError::EngineError;
};

struct CommandLine {
    bool headless = false;
    bool offscreen = false;
    bool stats = false;
    bool passStats = false; // --stats with every pass's pixels and GPU time
    int64_t drawEvery = 1;  // offscreen: draw one frame in this many (and every screenshot)
    int64_t statsFrom = 0; // frames before this one are left out of the update stats
    int64_t stepsPerFrame = 0; // the browser: this many fixed steps per animation frame (0: as time passes)
    bool verbose = false;
    bool progress = false; // a line at every tenth of the run (every 100 frames without --frames)
    bool help = false;
    std::optional<int64_t> frames;
    float deltaTime = 1.0f / 60.0f;
    uint32_t seed = 0;
    int width = 1080;
    int height = 1920;
    bool sizeGiven = false; // --size was on the line (a window otherwise fits the display)
    // The screen size the input script's pixel positions were written for (0: the screen's).
    int inputWidth = 0;
    int inputHeight = 0;
    std::filesystem::path dataDirectory;
    std::filesystem::path assetsDirectory;
    std::filesystem::path inputScript;
    // --record: the run's pointer and key input written to this file as an input script. A
    // window run that records steps the fixed time step, so that the script replays it exactly.
    std::filesystem::path recordFile;
    std::string scene; // empty: build index 0
    std::filesystem::path audioOut; // --audio-out: the run's mixed sound as a WAV file
    struct Screenshot {
        int64_t frame;
        std::filesystem::path file;
    };
    std::vector<Screenshot> screenshots;
    std::vector<int64_t> uiDumps;
};

// A flag that another layer handles (for example the game's --trace). A flag with a valueName
// takes a value, handed to onValue with the line parsed so far (a flag may imply settings of
// the runner's, which options after it still change); onValue throws UsageError for a bad
// value. A flag without a value calls onSet.
struct ExtraFlag {
    std::string name;
    std::string help;
    std::function<void()> onSet;
    std::string valueName = {};
    std::function<void(const std::string& _Value, CommandLine& _Line)> onValue = {};
};

CommandLine ParseCommandLine(const std::vector<std::string>& _Arguments, const std::vector<ExtraFlag>& _Extra);
std::string UsageText(const std::vector<ExtraFlag>& _Extra);
// The user's data directory for the game: $XDG_DATA_HOME/forgeworks or ~/.local/share/forgeworks.
std::filesystem::path DefaultDataDirectory();

} // namespace Engine
