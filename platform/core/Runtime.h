#pragma once
// Runtime: one running instance of the engine layer. It owns the scenes, the template store,
// the asset database, input, time, the sequences and the platform services, and runs one frame
// per RunFrame call. The platform backend (window, offscreen or headless) drives the calls, so
// nothing here ever blocks or loops on its own.
//
// Frame order (RunFrame):
//   1. input sampled        2. pending Start calls
//   2b. the interface is laid out and takes the pointer (button presses, releases, clicks)
//   2c. physics step (bodies move)
//   3. Update, in creation order                        4. sequences resume
//   4b. animators step      5. LateUpdate               6. destroyed objects removed
//   7. rendering (callback) 8. sequences waiting for the drawn frame resume
//   then a requested scene load takes effect, ready for the next frame.

#include "platform/core/Object.h"
#include "platform/core/Scene.h"
#include "platform/core/Sequence.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Engine {

class AssetDatabase;
class InputState;
class PreferenceStore;
class HapticsService;
class AudioService;
class AnalyticsService;
class LayerTable;
class UiSystem;

// The build index of the scene named _Name in a build list (its file, or the file's name without
// the folder and extension), or -1.
int FindSceneIn(const std::vector<std::string>& _SceneList, const std::string& _Name);

// Logs an error raised inside a component's hook or sequence: "Type.Hook on Object: what".
void ReportComponentError(const Component& _Component, const char* _Where, const std::exception& _Error);
class PhysicsWorld;
class AnimationSystem;

class Runtime {
public:
    struct Settings {
        std::filesystem::path assetsDirectory;
        std::filesystem::path dataDirectory;
        float fixedDeltaTime = 1.0f / 60.0f;
        uint32_t seed = 0;
        int screenWidth = 1080;
        int screenHeight = 1920;
        bool headless = true;
        // The keys the program keeps in the preference store (every key counts when empty).
        std::vector<std::string> preferenceKeys;
        // The services keep what they were asked to do (haptics played, analytics events) for
        // tests to read; a game run keeps nothing, or its memory would grow with every level.
        bool recordServices = true;
    };

    explicit Runtime(Settings _Settings);
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    // The runtime of this program (or of the running test). Only one exists at a time.
    static Runtime& Current();
    static Runtime* TryCurrent();

    // One whole frame. _DeltaTime is the duration of the previous frame.
    void RunFrame(float _DeltaTime);
    void SetRenderCallback(std::function<void()> _Render) { m_Render = std::move(_Render); }

    const Settings& GetSettings() const { return m_Settings; }
    // Different for every runtime of the process (tests make many), never reused.
    uint64_t GetId() const { return m_Id; }
    float GetDeltaTime() const { return m_DeltaTime; }
    // Engine time at the start of the current frame.
    double GetTimeExact() const { return m_Time; }
    int64_t GetFrameCount() const { return m_FrameCount; }
    bool IsInEndOfFrameStep() const { return m_InEndOfFrameStep; }
    // The frame a wait of one frame started now ends on: the next one when called during a
    // frame, the coming one when called between frames (start-up, tests).
    int64_t GetNextFrameIndex() const { return m_InFrame ? m_FrameCount + 1 : m_FrameCount; }
    int GetTargetFrameRate() const { return m_TargetFrameRate; }
    void SetTargetFrameRate(int _FramesPerSecond) { m_TargetFrameRate = _FramesPerSecond; }
    int GetScreenWidth() const { return m_ScreenWidth; }
    int GetScreenHeight() const { return m_ScreenHeight; }
    void SetScreenSize(int _Width, int _Height);
    bool IsQuitRequested() const { return m_QuitRequested; }
    void RequestQuit() { m_QuitRequested = true; }

    Scene& GetActiveScene() { return *m_ActiveScene; }
    Scene& GetPersistentScene() { return *m_PersistentScene; }
    Scene& GetTemplateStore() { return *m_TemplateStore; }
    const std::vector<std::string>& GetSceneList() const { return m_SceneList; }
    // The build index of the scene named _Name (its file, or the file's name without the
    // folder and extension), or -1.
    int FindScene(const std::string& _Name) const;
    // Scenes are never loaded additively here, so one is loaded at any time.
    int GetLoadedSceneCount() const { return 1; }

    // Scene loads take effect at the end of the frame: every object of the active scene is
    // destroyed and the new scene is built from its file.
    void RequestSceneLoad(const std::string& _Name);
    void RequestSceneLoad(int _BuildIndex);
    // Immediately (used at start-up and by tests).
    void LoadScene(const std::string& _Name);
    void LoadScene(int _BuildIndex);
    // Keeps an object (and its descendants) alive across scene loads.
    void MarkPersistent(GameObject& _Object);

    AssetDatabase& GetAssets() { return *m_Assets; }
    InputState& GetInput() { return *m_Input; }
    SequenceScheduler& GetSequences() { return m_Sequences; }
    PreferenceStore& GetPrefs() { return *m_Prefs; }
    HapticsService& GetHaptics() { return *m_Haptics; }
    // Recording (recordServices) or silent, unless the runner sets the mixer's.
    AudioService& GetAudio() { return *m_Audio; }
    void SetAudio(std::unique_ptr<AudioService> _Audio);
    AnalyticsService& GetAnalytics() { return *m_Analytics; }
    LayerTable& GetLayers() { return *m_Layers; }
    UiSystem& GetUi() { return *m_Ui; }
    PhysicsWorld& GetPhysics() { return *m_Physics; }
    AnimationSystem& GetAnimation() { return *m_Animation; }

    // Every component of the live scenes that is of type T, in creation order.
    template <class T>
    std::vector<T*> FindAll(bool _IncludeInactive) const;
    template <class T>
    T* FindFirst(bool _IncludeInactive) const;

    // Lifecycle, used by GameObject, Component and the loaders.
    void RegisterComponent(Component& _Component);
    void UnregisterComponent(Component& _Component);
    void ActivateComponent(Component& _Component);
    void DeactivateComponent(Component& _Component);
    // Ends the dormancy of a freshly loaded or copied hierarchy: Awake and OnEnable run.
    void WakeHierarchy(GameObject& _Root);
    // The same for every root of a scene file at once: no Awake runs before every object of the
    // file can be found.
    void WakeHierarchies(const std::vector<GameObject*>& _Roots);
    void Destroy(GameObject& _Object);
    void Destroy(Component& _Component);
    // Runs the removal step now (scene loads and shutdown).
    void ProcessDestroyed();
    size_t GetComponentCount() const;

private:
    void DestroyNow(GameObject& _Object);
    void DestroyComponentNow(Component& _Component);
    void RunStarts();
    void LoadSceneFile(const std::string& _Path, const std::string& _Name, int _BuildIndex);
    void LoadProjectSettings();
    void DestroyScene(Scene& _Scene);

    static Runtime* s_Current;

    Settings m_Settings;
    uint64_t m_Id;
    std::unique_ptr<Scene> m_ActiveScene;
    std::unique_ptr<Scene> m_PersistentScene;
    std::unique_ptr<Scene> m_TemplateStore;
    std::unique_ptr<LayerTable> m_Layers;
    std::unique_ptr<AssetDatabase> m_Assets;
    std::unique_ptr<InputState> m_Input;
    std::unique_ptr<PreferenceStore> m_Prefs;
    std::unique_ptr<HapticsService> m_Haptics;
    std::unique_ptr<AudioService> m_Audio;
    std::unique_ptr<AnalyticsService> m_Analytics;
    std::unique_ptr<UiSystem> m_Ui;
    std::unique_ptr<PhysicsWorld> m_Physics;
    std::unique_ptr<AnimationSystem> m_Animation;
    SequenceScheduler m_Sequences;

    std::vector<Component*> m_Components; // creation order; nullptr where destroyed
    size_t m_DestroyedSlots = 0;
    std::vector<Ref<Component>> m_StartQueue;
    std::vector<Ref<GameObject>> m_DestroyQueue;
    std::vector<Ref<Component>> m_ComponentDestroyQueue;

    std::vector<std::string> m_SceneList; // build index -> scene file
    std::function<void()> m_Render;
    std::optional<std::string> m_PendingSceneName;
    std::optional<int> m_PendingSceneIndex;

    float m_DeltaTime = 1.0f / 60.0f;
    double m_Time = 0.0;
    int64_t m_FrameCount = 0;
    bool m_InEndOfFrameStep = false;
    bool m_InFrame = false;
    bool m_QuitRequested = false;
    int m_TargetFrameRate = -1;
    int m_ScreenWidth = 1080;
    int m_ScreenHeight = 1920;
};

template <class T>
std::vector<T*> Runtime::FindAll(bool _IncludeInactive) const
{
    std::vector<T*> found;
    for (Component* component : m_Components) {
        if (!component) continue;
        const GameObject* object = component->GetGameObject();
        if (object->IsDormant() || (!_IncludeInactive && !object->IsActiveInHierarchy())) continue;
        if (T* typed = dynamic_cast<T*>(component)) found.push_back(typed);
    }
    return found;
}

template <class T>
T* Runtime::FindFirst(bool _IncludeInactive) const
{
    for (Component* component : m_Components) {
        if (!component) continue;
        const GameObject* object = component->GetGameObject();
        if (object->IsDormant() || (!_IncludeInactive && !object->IsActiveInHierarchy())) continue;
        if (T* typed = dynamic_cast<T*>(component)) return typed;
    }
    return nullptr;
}

} // namespace Engine
