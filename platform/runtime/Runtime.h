#pragma once
// Runtime: one running instance of the engine layer. It builds the world of objects (core) and
// the systems around it (assets, input, physics, animation, the interface, the platform services),
// installs each system for the code of its folder, and runs one frame per RunFrame call. The
// platform backend (window, offscreen or headless) drives the calls, so nothing here ever blocks
// or loops on its own.
//
// Frame order (RunFrame):
//   1. input sampled        2. pending Start calls
//   2b. the interface is laid out and takes the pointer (button presses, releases, clicks)
//   2c. physics step (bodies move)
//   3. Update, in creation order                        4. sequences resume
//   4b. animators step      5. LateUpdate               6. destroyed objects removed
//   7. rendering (callback) 8. sequences waiting for the drawn frame resume
//   then a requested scene load takes effect, ready for the next frame.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Engine {

class World;
class AssetDatabase;
class InputState;
class PreferenceStore;
class HapticsService;
class AudioService;
class AnalyticsService;
class UiSystem;
class PhysicsWorld;
class AnimationSystem;

// The build index of the scene named _Name in a build list (its file, or the file's name without
// the folder and extension), or -1.
int FindSceneIn(const std::vector<std::string>& _SceneList, const std::string& _Name);

class Runtime {
public:
    struct Settings {
        std::filesystem::path assetsDirectory;
        std::filesystem::path dataDirectory;
        float fixedDeltaTime = 1.0f / 60.0f;
        uint32_t seed = 0;
        int screenWidth = 1080;
        int screenHeight = 1920;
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

    const std::vector<std::string>& GetSceneList() const { return m_SceneList; }
    // FindSceneIn of the build list.
    int FindScene(const std::string& _Name) const;
    // Immediately (start-up and tests); game code asks through SceneManager, at the frame's end.
    void LoadScene(const std::string& _Name);
    void LoadScene(int _BuildIndex);

    World& GetWorld() { return *m_World; }
    AssetDatabase& GetAssets() { return *m_Assets; }
    InputState& GetInput() { return *m_Input; }
    PreferenceStore& GetPrefs() { return *m_Prefs; }
    HapticsService& GetHaptics() { return *m_Haptics; }
    // Recording (recordServices) or silent, unless the runner sets the mixer's.
    AudioService& GetAudio() { return *m_Audio; }
    void SetAudio(std::unique_ptr<AudioService> _Audio);
    AnalyticsService& GetAnalytics() { return *m_Analytics; }
    UiSystem& GetUi() { return *m_Ui; }
    PhysicsWorld& GetPhysics() { return *m_Physics; }
    AnimationSystem& GetAnimation() { return *m_Animation; }

private:
    void LoadProjectSettings();
    void LoadSceneFile(const std::string& _Path, const std::string& _Name, int _BuildIndex);
    void InstallSystems(bool _Installed);

    static Runtime* s_Current;

    Settings m_Settings;
    uint64_t m_Id;
    std::unique_ptr<InputState> m_Input;
    std::unique_ptr<PreferenceStore> m_Prefs;
    std::unique_ptr<HapticsService> m_Haptics;
    std::unique_ptr<AudioService> m_Audio;
    std::unique_ptr<AnalyticsService> m_Analytics;
    std::unique_ptr<PhysicsWorld> m_Physics;
    std::unique_ptr<AnimationSystem> m_Animation;
    std::unique_ptr<UiSystem> m_Ui;
    // The world goes before the systems above (its objects leave them as they are destroyed),
    // the assets before the world (they hold its template store).
    std::unique_ptr<World> m_World;
    std::unique_ptr<AssetDatabase> m_Assets;

    std::vector<std::string> m_SceneList; // build index -> scene file
    std::function<void()> m_Render;
};

} // namespace Engine
