/*
 * Builds the world and the systems around it, installs each system in its global slot and drives
 * them through one frame at a time. The constructor makes the systems in order of need, installs
 * them, then reads the project settings, which fill the layer names and the build list. A scene
 * load by name or by index is first resolved in that list and then takes one common path.
 * Destruction lets the objects go first and empties the slots afterwards.
 */
#include "platform/runtime/Runtime.h"
#include "platform/animation/AnimationSystem.h"
#include "platform/assets/AssetDatabase.h"
#include "platform/assets/ObjectFile.h"
#include "platform/core/Installed.h"
#include "platform/core/Layers.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/math/Random.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/services/Analytics.h"
#include "platform/services/Audio.h"
#include "platform/services/Haptics.h"
#include "platform/services/PreferenceStore.h"
#include "platform/ui/UiSystem.h"

#include <nlohmann/json.hpp>

#include <variant>

namespace Engine {

Runtime* Runtime::s_Current = nullptr;

Runtime::Runtime(Settings _Settings) : m_Settings(std::move(_Settings))
{
    static uint64_t s_LastId = 0;
    m_Id = ++s_LastId;
    // Thrown ahead of the try block, so the runtime already running keeps its slots and stays
    // current.
    if (s_Current) throw EngineError("a second runtime was created while one is running");
    s_Current = this;
    try {
        Random::InitState(m_Settings.seed);
        // The world comes first: the asset database is built on its template store and layers.
        m_World = std::make_unique<World>(m_Settings.fixedDeltaTime, m_Settings.screenWidth, m_Settings.screenHeight);
        m_Assets = std::make_unique<AssetDatabase>(m_Settings.assetsDirectory, m_World->GetTemplateStore(), m_World->GetLayers());
        m_Input = std::make_unique<InputState>();
        m_Physics = std::make_unique<PhysicsWorld>();
        m_Animation = std::make_unique<AnimationSystem>();

        const auto& data = m_Settings.dataDirectory;
        if (!data.empty()) {
            // The runner says at start when the directory cannot be written; each failed save says so again.
            std::error_code error;
            // The error_code overload reports a failure instead of throwing, so an unwritable
            // directory does not stop the start.
            std::filesystem::create_directories(data, error);
        }
        m_Prefs = std::make_unique<PreferenceStore>(data.empty() ? std::filesystem::path() : data / "prefs.json", m_Settings.preferenceKeys);
        m_Haptics = std::make_unique<HapticsService>(m_Settings.recordServices);
        // Tests read what was played; a run of the game plays nothing unless the runner gives it a
        // mixer's service.
        const World& world = *m_World;
        // The clock reads this world through a reference, so it must not be called once the world
        // is gone.
        auto time = [&world] { return world.GetTimeExact(); };
        if (m_Settings.recordServices) m_Audio = std::make_unique<RecordingAudio>(*m_Assets, time, m_Settings.seed);
        else m_Audio = std::make_unique<SilentAudio>(*m_Assets, time, m_Settings.seed);
        m_Analytics = std::make_unique<AnalyticsService>(data.empty() ? std::filesystem::path() : data / "analytics.jsonl", m_Settings.recordServices);
        m_Ui = std::make_unique<UiSystem>();
        InstallSystems(true);

        LoadProjectSettings();
    } catch (...) {
        // The destructor does not run for a constructor that throws, so the slots and s_Current
        // are cleared here; otherwise they would point at destroyed systems and no later runtime
        // could start.
        InstallSystems(false);
        s_Current = nullptr;
        throw;
    }
}

Runtime::~Runtime()
{
    // Objects leave the systems as they go, and their OnDestroy may still use any of them.
    m_World->Shutdown();
    m_Assets.reset();
    m_World.reset();
    InstallSystems(false);
    s_Current = nullptr;
}

// With false every slot is emptied without looking at the members, so this also works when the
// constructor failed with only some of them made.
void Runtime::InstallSystems(bool _Installed)
{
    Installed<AssetDatabase>::Set(_Installed ? m_Assets.get() : nullptr);
    Installed<InputState>::Set(_Installed ? m_Input.get() : nullptr);
    Installed<PhysicsWorld>::Set(_Installed ? m_Physics.get() : nullptr);
    Installed<AnimationSystem>::Set(_Installed ? m_Animation.get() : nullptr);
    Installed<PreferenceStore>::Set(_Installed ? m_Prefs.get() : nullptr);
    Installed<HapticsService>::Set(_Installed ? m_Haptics.get() : nullptr);
    Installed<AudioService>::Set(_Installed ? m_Audio.get() : nullptr);
    Installed<AnalyticsService>::Set(_Installed ? m_Analytics.get() : nullptr);
    Installed<UiSystem>::Set(_Installed ? m_Ui.get() : nullptr);
}

// The old service is destroyed here and nothing is carried over: the new one brings its own mute
// flag.
void Runtime::SetAudio(std::unique_ptr<AudioService> _Audio)
{
    m_Audio = std::move(_Audio);
    Installed<AudioService>::Set(m_Audio.get());
}

Runtime& Runtime::Current()
{
    if (!s_Current) throw EngineError("no runtime is running");
    return *s_Current;
}

Runtime* Runtime::TryCurrent() { return s_Current; }

void Runtime::LoadProjectSettings()
{
    const std::string file = "ProjectSettings.json";
    // The file is optional; without it the build list stays empty and every LoadScene throws.
    if (!m_Assets->Exists(file)) return;
    const Json settings = m_Assets->ReadJson(file);
    if (!settings.is_object()) throw AssetError(file, "", "expected an object");
    for (const auto& [key, value] : settings.items()) {
        if (key == "layers") {
            if (!value.is_object()) throw AssetError(file, "layers", "expected {\"index\": \"name\", ...}");
            for (const auto& [index, name] : value.items()) {
                int layer = -1;
                // stoi throws when the text does not start with a number or the number is too
                // large; layer then stays -1 and the range check below reports it.
                try {
                    layer = std::stoi(index);
                } catch (...) {
                }
                if (layer < 0 || layer > 31 || !name.is_string()) throw AssetError(file, "layers." + index, "expected an index 0..31 naming a layer");
                m_World->GetLayers().SetName(layer, name.get<std::string>());
            }
        } else if (key == "scenes") {
            if (!value.is_array()) throw AssetError(file, "scenes", "expected the list of scene files, by build index");
            for (const auto& scene : value) {
                if (!scene.is_string()) throw AssetError(file, "scenes", "expected scene file paths");
                m_SceneList.push_back(scene.get<std::string>());
            }
        } else {
            throw AssetError(file, key, "unknown setting (layers, scenes)");
        }
    }
}

void Runtime::RunFrame(float _DeltaTime)
{
    World& world = *m_World;
    world.BeginFrame(_DeltaTime);
    // A guard, so that LeaveFrame runs however the frame ends, also when an update or a scene load
    // throws.
    struct FrameEnd {
        World& world;
        ~FrameEnd() { world.LeaveFrame(); }
    } frameEnd{world};

    m_Input->Sample();
    world.RunStarts();
    m_Ui->HandlePointer(*m_Input);
    m_Physics->Step(_DeltaTime);
    world.RunUpdates();
    world.ResumeSequences();
    m_Animation->Step(_DeltaTime);
    world.RunLateUpdates();
    // Ahead of rendering, so that objects destroyed during this frame's updates are gone before it
    // is drawn.
    world.ProcessDestroyed();
    if (m_Render) m_Render();
    world.ResumeEndOfFrame();

    // Taken after the frame's last callbacks, so the scene is not replaced while its objects are
    // still being updated. The request holds a name or a build index; get_if gives null for an
    // index.
    if (const auto request = world.TakeSceneLoadRequest()) {
        if (const std::string* name = std::get_if<std::string>(&*request)) LoadScene(*name);
        else LoadScene(std::get<int>(*request));
    }
    world.CountFrame();
}

int FindSceneIn(const std::vector<std::string>& _SceneList, const std::string& _Name)
{
    for (size_t i = 0; i < _SceneList.size(); ++i) {
        // With {"scenes/Menu.json", "scenes/Level.json"}, both "scenes/Level.json" and "Level"
        // give 1, but "Level.json" gives -1. When two folders hold the same file name, the short
        // name finds the earlier entry.
        if (_SceneList[i] == _Name || std::filesystem::path(_SceneList[i]).stem() == _Name) return static_cast<int>(i);
    }
    return -1;
}

int Runtime::FindScene(const std::string& _Name) const { return FindSceneIn(m_SceneList, _Name); }

void Runtime::LoadScene(const std::string& _Name)
{
    const int index = FindScene(_Name);
    if (index < 0) throw AssetError("ProjectSettings.json", "scenes", "no scene named \"" + _Name + "\" in the build list");
    LoadSceneFile(m_SceneList[static_cast<size_t>(index)], _Name, index);
}

void Runtime::LoadScene(int _BuildIndex)
{
    if (_BuildIndex < 0 || static_cast<size_t>(_BuildIndex) >= m_SceneList.size()) {
        throw AssetError("ProjectSettings.json", "scenes", "no scene with build index " + std::to_string(_BuildIndex));
    }
    const std::string& path = m_SceneList[static_cast<size_t>(_BuildIndex)];
    LoadSceneFile(path, std::filesystem::path(path).stem().string(), _BuildIndex);
}

void Runtime::LoadSceneFile(const std::string& _Path, const std::string& _Name, int _BuildIndex)
{
    // The name may have come in as a file path; taking the stem makes "scenes/Level.json" and
    // "Level" both name the scene "Level". The scene is replaced before the file is read, so an
    // error in the file surfaces with the previous scene no longer active.
    Scene& scene = m_World->ReplaceActiveScene(std::filesystem::path(_Name).stem().string(), _BuildIndex);
    ObjectFile::LoadScene(*m_Assets, *m_World, scene, _Path);
}

} // namespace Engine
