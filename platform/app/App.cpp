#include "platform/app/App.h"
#include "platform/app/AudioCapture.h"
#include "platform/app/DataDirectory.h"
#include "platform/app/FrameDriver.h"
#include "platform/app/HeadlessBackend.h"
#include "platform/app/SdlBackend.h"
#include "platform/assets/JsonText.h"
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
    if (const std::string reason = PrepareDataDirectory(options.dataDirectory); reason.empty()) {
        Log::SetFile(options.dataDirectory / "forge.log");
    } else {
        Log::Error("the data directory " + options.dataDirectory.string() + " cannot be written (" + reason +
                   "): progress, the log and analytics are not kept in this run (choose another with --data-dir)");
    }

    try {
        RegisterPlatformTypes();
        if (_Hooks.registerTypes) _Hooks.registerTypes();

        Runtime::Settings settings;
        settings.assetsDirectory = options.assetsDirectory;
        settings.dataDirectory = options.dataDirectory;
        settings.fixedDeltaTime = options.deltaTime;
        settings.seed = options.seed;
        settings.screenWidth = options.width;
        settings.screenHeight = options.height;
        settings.headless = options.headless;
        settings.preferenceKeys = _Hooks.preferenceKeys;
        settings.recordServices = false;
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
        int result = 0;
        if (options.headless) result = RunHeadless(runtime, driver, options);
        else result = RunSdl(runtime, driver, options, mixer.get());
        if (capture) {
            try {
                capture->Close();
            } catch (const EngineError& error) {
                Log::Error(error.what());
            }
        }
        if (options.stats) std::printf("%s\n", driver.FormatStats().c_str());
        return errors.Settle(result);
    } catch (const UsageError& error) {
        std::fprintf(stderr, "forge: %s (see forge --help)\n", error.what());
        Log::SetFile({});
        return 2;
    } catch (const AssetError& failure) {
        std::fprintf(stderr, "forge: data error: %s\n", failure.what());
        Log::SetFile({});
        return 1;
    } catch (const std::exception& failure) {
        std::fprintf(stderr, "forge: error: %s\n", failure.what());
        Log::SetFile({});
        return 1;
    }
}

} // namespace Engine
