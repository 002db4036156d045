#include "platform/app/App.h"
#include "platform/app/AudioCapture.h"
#include "platform/app/DataDirectory.h"
#include "platform/app/FrameDriver.h"
#include "platform/app/HeadlessBackend.h"
#ifdef __EMSCRIPTEN__
#include "platform/app/WebBackend.h"
#else
#include "platform/app/SdlBackend.h"
#endif
#include "platform/assets/JsonText.h"
#include "platform/input/InputRecorder.h"
#include "platform/input/InputScript.h"
#include "platform/audio/Mixer.h"
#include "platform/core/World.h"
#include "platform/log/Log.h"
#include "platform/runtime/Runtime.h"
#include "platform/services/Audio.h"

#include <algorithm>
#include <cstdio>
#include <exception>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

namespace Engine {

static constexpr int64_t c_DefaultHeadlessFrames = 600;

// Counts the error lines of a run. A run goes on past a failing component or sequence, a shader
// that does not compile or a save that fails, so a scripted check would pass over them; the run
// ends with exit code 1 instead.
class ErrorTally {
public:
    ErrorTally()
        : m_Sink(Log::AddSink([this](LogLevel _Level, const std::string& _Message) {
              if (_Level != LogLevel::ERROR) return;
              if (m_Count++ > 0) return;
              m_First = _Message;
              std::replace(m_First.begin(), m_First.end(), '\n', ' ');
          }))
    {
    }
    ~ErrorTally() { Log::RemoveSink(m_Sink); }
    ErrorTally(const ErrorTally&) = delete;
    ErrorTally& operator=(const ErrorTally&) = delete;

    // The run's exit code once the errors logged are counted in.
    int Settle(int _Result) const
    {
        if (_Result != 0 || m_Count == 0) return _Result;
        std::fprintf(stderr, "forge: the run logged %d error%s (the first: %s)\n", m_Count, m_Count == 1 ? "" : "s", m_First.c_str());
        return 1;
    }

private:
    int m_Sink;
    int m_Count = 0;
    std::string m_First;
};

// Why _Folder cannot be the game's data files, or empty.
static std::string AssetsProblem(const std::filesystem::path& _Folder)
{
    std::error_code error;
    if (!std::filesystem::is_directory(_Folder, error)) return "the assets folder " + _Folder.string() + " does not exist";
    if (!std::filesystem::is_regular_file(_Folder / "ProjectSettings.json", error)) {
        return "the assets folder " + _Folder.string() + " has no ProjectSettings.json, the scene list: is it the game's assets folder?";
    }
    return {};
}

// The scene files of the build list, read before the runtime so that a scene the list lacks is
// refused before anything touches the data directory (no log, no saved progress read). A list
// that cannot be read is left for the runtime to report as the data error it is.
static std::optional<std::vector<std::string>> ListedScenes(const std::filesystem::path& _Assets)
{
    std::ifstream in(_Assets / "ProjectSettings.json", std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    try {
        const nlohmann::json settings = ParseJsonText(text.str(), true);
        if (!settings.is_object() || !settings.contains("scenes") || !settings["scenes"].is_array()) return std::nullopt;
        std::vector<std::string> scenes;
        for (const nlohmann::json& scene : settings["scenes"]) {
            if (!scene.is_string()) return std::nullopt;
            scenes.push_back(scene.get<std::string>());
        }
        return scenes;
    } catch (const JsonTextError&) {
        return std::nullopt;
    }
}

// "no scene named "X" (scenes: Loader, Game, ...)".
static std::string UnknownScene(const std::string& _Name, const std::vector<std::string>& _Scenes)
{
    std::string known;
    for (const std::string& scene : _Scenes) known += (known.empty() ? "" : ", ") + std::filesystem::path(scene).stem().string();
    return "no scene named \"" + _Name + "\" (scenes: " + (known.empty() ? "none" : known) + ")";
}

static std::filesystem::path DefaultAssetsDirectory()
{
    if (const char* fromEnvironment = std::getenv("FORGE_ASSETS"); fromEnvironment && *fromEnvironment) return fromEnvironment;
    return FORGE_ASSETS_DIR;
}

// What the runner says of a failure that ended a run, and its exit code.
static int ExitCodeOf(std::exception_ptr _Failure)
{
    Log::SetFile({});
    try {
        std::rethrow_exception(_Failure);
    } catch (const UsageError& error) {
        std::fprintf(stderr, "forge: %s (see forge --help)\n", error.what());
        return 2;
    } catch (const AssetError& failure) {
        std::fprintf(stderr, "forge: data error: %s\n", failure.what());
        return 1;
    } catch (const std::exception& failure) {
        std::fprintf(stderr, "forge: error: %s\n", failure.what());
        return 1;
    }
}

// The comment lines above a recording: how to replay it, then what the game adds. The frame
// count, size and seed are the ones tests/play scripts read.
static std::vector<std::string> RecordingHeader(const CommandLine& _Options, Runtime& _Runtime, const FrameDriver& _Driver, const AppHooks& _Hooks)
{
    const std::string size = std::to_string(_Runtime.GetWorld().GetScreenWidth()) + "x" + std::to_string(_Runtime.GetWorld().GetScreenHeight());
    const std::string seed = std::to_string(_Options.seed);
    std::vector<std::string> header = {"a recorded run (forge --record), " + size + ", seed " + seed + ": forge --headless --size " + size +
                                       " --seed " + seed + " --frames " + std::to_string(_Driver.GetFramesRun()) + " --input FILE replays it"};
    if (_Runtime.GetWorld().GetScreenWidth() != 1080 || _Runtime.GetWorld().GetScreenHeight() != 1920) header.push_back("size " + size);
    if (_Options.seed != 0) header.push_back("seed " + seed);
    header.push_back("frames " + std::to_string(_Driver.GetFramesRun()));
    if (_Hooks.recordHeader) {
        for (std::string& line : _Hooks.recordHeader()) header.push_back(std::move(line));
    }
    return header;
}

void RunHeadlessSession(Runtime::Settings _Settings, const CommandLine& _Options, const std::function<void(Runtime&, FrameDriver&)>& _Begin,
                        const std::function<void(Runtime&, FrameDriver&)>& _End)
{
    Runtime runtime(_Settings);
    runtime.LoadScene(0);
    CommandLine options = _Options;
    options.headless = true;
    FrameDriver driver(runtime, options, std::nullopt);
    if (_Begin) _Begin(runtime, driver);
    RunHeadless(runtime, driver, options);
    if (_End) _End(runtime, driver);
}

int RunApp(int _Argc, char** _Argv, const AppHooks& _Hooks)
{
    CommandLine options;
    try {
        options = ParseCommandLine(std::vector<std::string>(_Argv + 1, _Argv + _Argc), _Hooks.flags);
    } catch (const UsageError& error) {
        std::fprintf(stderr, "forge: %s (see forge --help)\n", error.what());
        return 2;
    }
    if (options.help) {
        std::fputs(UsageText(_Hooks.flags).c_str(), stdout);
        return 0;
    }
    if (options.dataDirectory.empty()) options.dataDirectory = DefaultDataDirectory();
    // A wrong folder is said as such, not as a scene missing from it: a bad --assets is a bad
    // command line, a bad default (FORGE_ASSETS, or the folder the build was made for) an error.
    const bool assetsGiven = !options.assetsDirectory.empty();
    if (!assetsGiven) options.assetsDirectory = DefaultAssetsDirectory();
    if (const std::string problem = AssetsProblem(options.assetsDirectory); !problem.empty()) {
        std::fprintf(stderr, "forge: %s%s\n", problem.c_str(), assetsGiven ? " (see forge --help)" : "");
        return assetsGiven ? 2 : 1;
    }
    if (!options.scene.empty()) {
        const auto scenes = ListedScenes(options.assetsDirectory);
        if (scenes && FindSceneIn(*scenes, options.scene) < 0) {
            std::fprintf(stderr, "forge: %s (see forge --help)\n", UnknownScene(options.scene, *scenes).c_str());
            return 2;
        }
    }
    if (options.headless && !options.frames) options.frames = c_DefaultHeadlessFrames;
    // A bad script is a bad command line: refuse it before anything runs.
    std::optional<InputScript> script;
    if (!options.inputScript.empty()) {
        try {
            script = InputScript::Load(options.inputScript);
        } catch (const EngineError& error) {
            std::fprintf(stderr, "forge: %s\n", error.what());
            return 2;
        }
        if (options.inputWidth > 0) {
            script->ScalePositions(Vector2(static_cast<float>(options.width) / static_cast<float>(options.inputWidth),
                                           static_cast<float>(options.height) / static_cast<float>(options.inputHeight)));
        }
    }

    Log::SetConsoleLevel(options.verbose ? LogLevel::DEBUG : LogLevel::INFO);
    ErrorTally errors;
    try {
        RegisterPlatformTypes();
        if (_Hooks.registerTypes) _Hooks.registerTypes();
        // The game's own run makes its runtimes (and data directories) itself.
        if (_Hooks.takeOver) {
            if (const std::optional<int> result = _Hooks.takeOver(options)) return errors.Settle(*result);
        }
    } catch (...) {
        return ExitCodeOf(std::current_exception());
    }

    if (const std::string reason = PrepareDataDirectory(options.dataDirectory); reason.empty()) {
        Log::SetFile(options.dataDirectory / "forge.log");
    } else {
        Log::Error("the data directory " + options.dataDirectory.string() + " cannot be written (" + reason +
                   "): progress, the log and analytics are not kept in this run (choose another with --data-dir)");
    }

    try {
        Runtime::Settings settings;
        settings.assetsDirectory = options.assetsDirectory;
        settings.dataDirectory = options.dataDirectory;
        settings.fixedDeltaTime = options.deltaTime;
        settings.seed = options.seed;
        settings.screenWidth = options.width;
        settings.screenHeight = options.height;
        settings.preferenceKeys = _Hooks.preferenceKeys;
        settings.recordServices = false;
#ifdef __EMSCRIPTEN__
        // In a page the browser runs the frames: the run goes on after this returns.
        if (!options.headless) return StartWebRun(settings, options, _Hooks, std::move(script));
#endif
        // Sound: a window plays the mixer through the audio device and --audio-out writes it to a
        // file; other runs play nothing (the runtime's silent service). The mixer outlives the
        // runtime, whose components stop their loops as they go.
        const bool window = !options.headless && !options.offscreen;
        std::unique_ptr<Mixer> mixer;
        if (window || !options.audioOut.empty()) mixer = std::make_unique<Mixer>();
        Runtime runtime(settings);
        if (mixer) runtime.SetAudio(std::make_unique<MixingAudio>(runtime.GetAssets(), [&runtime] { return runtime.GetWorld().GetTimeExact(); }, settings.seed, *mixer));
        std::unique_ptr<AudioCapture> capture;
        if (!options.audioOut.empty()) capture = std::make_unique<AudioCapture>(*mixer, options.audioOut);
        if (options.scene.empty()) runtime.LoadScene(0);
        else runtime.LoadScene(options.scene);

        FrameDriver driver(runtime, options, std::move(script));
        if (_Hooks.frameLabel) driver.SetFrameLabel(_Hooks.frameLabel);
        driver.SetAudioCapture(capture.get());
        std::optional<InputRecorder> recorder;
        if (!options.recordFile.empty()) {
            recorder.emplace(options.recordFile);
            driver.SetInputObserver([&recorder](int64_t _Frame, const std::vector<InputEvent>& _Events) { recorder->Record(_Frame, _Events); });
        }
        if (_Hooks.beginRun) _Hooks.beginRun(runtime, driver);
        int result = 0;
        if (options.headless) result = RunHeadless(runtime, driver, options);
#ifndef __EMSCRIPTEN__
        else result = RunSdl(runtime, driver, options, mixer.get());
#endif
        if (capture) {
            try {
                capture->Close();
            } catch (const EngineError& error) {
                Log::Error(error.what());
            }
        }
        if (recorder) {
            recorder->Finish(RecordingHeader(options, runtime, driver, _Hooks));
            Log::Info("the run's input is recorded in " + options.recordFile.string());
        }
        if (_Hooks.endRun) result = _Hooks.endRun(runtime, result);
        if (options.stats) std::printf("%s\n", driver.FormatStats().c_str());
        return errors.Settle(result);
    } catch (...) {
        return ExitCodeOf(std::current_exception());
    }
}

} // namespace Engine
