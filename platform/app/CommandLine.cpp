/*
 * Turns the program's arguments into one CommandLine in a single pass from left to right, and
 * builds the help text. The small parsers convert one value each and throw a UsageError that names
 * the option and quotes the bad text, so nothing half-parsed is returned. Options the runner does
 * not know are looked up in the caller's ExtraFlag list, which the help text walks as well. Rules
 * about combinations are checked once the pass is over, when the order of the options no longer
 * matters.
 */
#include "platform/app/CommandLine.h"

#include <cmath>
#include <cstdlib>

namespace Engine {

// Text that is no number and a number too large for long long both make stoll throw; the empty
// catch lets these fall through to the same UsageError as a value below _Min.
static int64_t ParseInteger(const std::string& _Option, const std::string& _Text, int64_t _Min)
{
    try {
        size_t used = 0;
        const long long value = std::stoll(_Text, &used);
        // stoll stops at the first character it cannot use, so the length must match too: for
        // "12abc" used is 2 of 5 characters and the text is refused instead of being read as 12.
        if (used == _Text.size() && value >= _Min) return value;
    } catch (...) {
    }
    throw UsageError(_Option + " expects a whole number of at least " + std::to_string(_Min) + ", got '" + _Text + "'");
}

// The fixed step is a frame's duration: finite, and between a ten-thousandth of a second and a
// whole second. Beyond that a frame jumps past whole moves at once (an infinite step turned
// progress values into NaN, and 1e30 hung the pour).
static constexpr float c_MinDeltaTime = 1e-4f;
static constexpr float c_MaxDeltaTime = 1.0f;

static float ParseTimeStep(const std::string& _Option, const std::string& _Text)
{
    try {
        size_t used = 0;
        const float value = std::stof(_Text, &used);
        // stof accepts "inf" and "nan", hence the isfinite test. Both bounds are allowed values. A
        // fraction is not understood: for "1/60" stof uses 1 of 4 characters, so the step has to
        // be written as a decimal such as 0.016667.
        if (used == _Text.size() && std::isfinite(value) && value >= c_MinDeltaTime && value <= c_MaxDeltaTime) return value;
    } catch (...) {
    }
    throw UsageError(_Option + " expects a time step in seconds from 0.0001 to 1, got '" + _Text + "'");
}

// A folder or file option given an empty value would quietly mean its default.
static const std::string& NotEmpty(const std::string& _Option, const std::string& _Text)
{
    if (_Text.empty()) throw UsageError(_Option + " expects a name, got an empty one");
    return _Text;
}

// "WIDTHxHEIGHT", each at least 16.
static void ParseSize(const std::string& _Option, const std::string& _Size, int& _Width, int& _Height)
{
    // Splits at the first 'x': "1080x1920" has it at index 4, giving "1080" and "1920". A second
    // 'x' stays in the height, where ParseInteger refuses it as trailing text, and a missing side
    // is an empty string, which it refuses as well.
    const size_t x = _Size.find('x');
    if (x == std::string::npos) throw UsageError(_Option + " expects WIDTHxHEIGHT, got '" + _Size + "'");
    _Width = static_cast<int>(ParseInteger(_Option, _Size.substr(0, x), 16));
    _Height = static_cast<int>(ParseInteger(_Option, _Size.substr(x + 1), 16));
}

// A repeated option overwrites its earlier value, except --screenshot and --ui-dump, which add to
// a list. The runner's own names are compared first, so an extra flag with the same name as one of
// them is never reached.
CommandLine ParseCommandLine(const std::vector<std::string>& _Arguments, const std::vector<ExtraFlag>& _Extra)
{
    CommandLine line;
    for (size_t i = 0; i < _Arguments.size(); ++i) {
        const std::string& option = _Arguments[i];
        // Moves i on to the option's value, and the loop's own ++i then steps past it: with
        // "--frames 600" at i = 0 it returns argument 1 and the loop goes on at 2. Each branch may
        // therefore call it only once. The option reference was bound before i moves, so error
        // messages still name the option and not its value.
        auto value = [&]() -> const std::string& {
            if (i + 1 >= _Arguments.size()) throw UsageError(option + " needs a value");
            return _Arguments[++i];
        };
        if (option == "--headless") line.headless = true;
        else if (option == "--offscreen") line.offscreen = true;
        else if (option == "--stats") line.stats = true;
        else if (option == "--pass-stats") line.stats = line.passStats = true;
        else if (option == "--draw-every") line.drawEvery = ParseInteger(option, value(), 1);
        else if (option == "--input-size") ParseSize(option, value(), line.inputWidth, line.inputHeight);
        else if (option == "--stats-from") {
            // Asking where the stats begin turns them on too, as the number has no effect without
            // them.
            line.stats = true;
            line.statsFrom = ParseInteger(option, value(), 0);
        }
        else if (option == "--steps-per-frame") line.stepsPerFrame = ParseInteger(option, value(), 1);
        else if (option == "--verbose") line.verbose = true;
        else if (option == "--progress") line.progress = true;
        else if (option == "--help" || option == "-h") line.help = true;
        else if (option == "--frames") line.frames = ParseInteger(option, value(), 1);
        else if (option == "--dt") line.deltaTime = ParseTimeStep(option, value());
        else if (option == "--seed") line.seed = static_cast<uint32_t>(ParseInteger(option, value(), 0));
        else if (option == "--data-dir") line.dataDirectory = NotEmpty(option, value());
        else if (option == "--assets") line.assetsDirectory = NotEmpty(option, value());
        else if (option == "--input") line.inputScript = NotEmpty(option, value());
        else if (option == "--record") line.recordFile = NotEmpty(option, value());
        else if (option == "--scene") line.scene = NotEmpty(option, value());
        else if (option == "--audio-out") line.audioOut = NotEmpty(option, value());
        else if (option == "--size") {
            ParseSize(option, value(), line.width, line.height);
            line.sizeGiven = true;
        } else if (option == "--screenshot") {
            const std::string& argument = value();
            // Only the first colon separates, so the path may hold more of them: "120:out/a.png"
            // is frame 120 and "out/a.png". The test below refuses a missing colon and an empty
            // path; an empty frame number is left for ParseInteger to refuse.
            const size_t colon = argument.find(':');
            if (colon == std::string::npos || colon + 1 == argument.size()) throw UsageError("--screenshot expects FRAME:PATH, got '" + argument + "'");
            line.screenshots.push_back({ParseInteger(option, argument.substr(0, colon), 0), argument.substr(colon + 1)});
        } else if (option == "--ui-dump") {
            line.uiDumps.push_back(ParseInteger(option, value(), 0));
        } else {
            bool handled = false;
            for (const ExtraFlag& flag : _Extra) {
                if (flag.name != option) continue;
                // It is onValue that decides whether the flag consumes the next argument;
                // valueName only shows in the help text. A flag without onValue must have onSet,
                // since calling an empty std::function throws.
                if (flag.onValue) flag.onValue(value(), line);
                else flag.onSet();
                handled = true;
                break;
            }
            if (!handled) throw UsageError("unknown option '" + option + "'");
        }
    }
    // These checks wait for the whole line, so "--screenshot 0:a.png --headless" fails just as the
    // reverse order does. They apply to a line with --help as well.
    if (line.headless && line.offscreen) throw UsageError("--headless and --offscreen exclude each other");
    // The default is 1, so an explicit "--draw-every 1" passes in every mode.
    if (line.drawEvery > 1 && !line.offscreen) throw UsageError("--draw-every is for --offscreen runs");
#ifndef __EMSCRIPTEN__
    // Zero means the option was not given, because ParseInteger demands at least 1 for it.
    if (line.stepsPerFrame > 0) throw UsageError("--steps-per-frame is for the browser build");
#endif
    if (line.headless && !line.screenshots.empty()) throw UsageError("--screenshot needs rendering; use --offscreen or a window instead of --headless");
    // A window's sound goes to the device in real time; the file needs the fixed step of the two
    // other modes to be the same run after run.
    if (!line.audioOut.empty() && !line.headless && !line.offscreen) throw UsageError("--audio-out needs --headless or --offscreen");
    return line;
}

// The extra flags are listed after the runner's options and before --help, in the order the caller
// supplied them.
std::string UsageText(const std::vector<ExtraFlag>& _Extra)
{
    std::string text =
        "usage: forge [options]\n"
        "  --headless           no window and no GL; fixed time step, as fast as the CPU allows\n"
        "  --offscreen          real GL rendering without a window (for screenshots)\n"
        "  --size WxH           screen size in pixels (default 1080x1920)\n"
        "  --frames N           stop after N frames (headless default: 600)\n"
        "  --dt S               fixed time step in seconds, 0.0001 to 1 (default 1/60)\n"
        "  --seed N             seed of the random source (default 0)\n"
        "  --data-dir DIR       where progress, logs and analytics live\n"
        "  --assets DIR         the game's data files\n"
        "  --scene NAME         start in this scene instead of build index 0\n"
        "  --input FILE         scripted input: 'FRAME down|move|up X Y', 'FRAME down|move|up ELEMENT',\n"
        "                       'FRAME key NAME', 'FRAME tap ELEMENT', '#' comments\n"
        "  --input-size WxH     the screen size the script's pixel positions were written for; they are\n"
        "                       scaled to the screen (tests/play scripts: 1080x1920)\n"
        "  --record FILE        write the run's pointer and key input as an input script that replays it\n"
        "                       (a window run then steps the fixed time step, as --dt sets it)\n"
        "  --screenshot F:PATH  write frame F as a PNG (repeatable)\n"
        "  --ui-dump F          print the visible interface at frame F (repeatable)\n"
        "  --audio-out FILE     write the run's mixed sound to a WAV file (with --headless or --offscreen)\n"
        "  --stats              print the per-frame update cost (p50, p99, max) and frames per second\n"
        "  --stats-from F       the same, leaving out the frames before F (start-up, a menu)\n"
        "  --pass-stats         --stats, and for every part of the run (the game: each phase) every\n"
        "                       pass of a drawn frame: its target, draw calls, pixels and GPU time\n"
        "  --draw-every N       offscreen: draw one frame in N (and every screenshot's); the run is the same\n"
        "  --steps-per-frame N  the browser: N fixed steps per animation frame, whatever the time (tests)\n"
        "  --verbose            also print debug lines\n"
        "  --progress           say how far the run is, every tenth of it (long offscreen runs)\n";
    for (const ExtraFlag& flag : _Extra) {
        std::string name = "  " + flag.name + (flag.valueName.empty() ? "" : " " + flag.valueName);
        // Help texts start at column 23, in line with the fixed text above: "  --trace" has 9
        // characters and gets 14 spaces.
        name.resize(23, ' ');
        if (name.back() != ' ') name += "\n" + std::string(23, ' ');
        text += name + flag.help + "\n";
    }
    text += "  --help               this text\n"
            "exit codes:\n"
            "  0  the run ended as asked\n"
            "  1  an error: a data file that cannot be read ends the run at once; a run that goes on after\n"
            "     logging an error (a failing component, a shader that did not compile, a save that failed)\n"
            "     ends with 1 as well\n"
            "  2  bad command line: an option, the input script, the assets folder or the scene name\n"
            "  3  no display for a window (try --offscreen or --headless)\n";
    return text;
}

// Only works out a path; nothing is created here.
std::filesystem::path DefaultDataDirectory()
{
    // A variable that is set but empty counts as unset. Otherwise the result would be the relative
    // path "forgeworks", which depends on the folder the program was started from.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::filesystem::path(xdg) / "forgeworks";
    if (const char* home = std::getenv("HOME"); home && *home) return std::filesystem::path(home) / ".local/share/forgeworks";
    return std::filesystem::current_path() / "forgeworks-data";
}

} // namespace Engine
