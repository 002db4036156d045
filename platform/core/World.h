#pragma once
// World: the objects of one running runtime and their life. It owns the scenes and the template
// store, the components in creation order, the layer names and the sequences, keeps the frame's
// time and the screen's size, and runs the component steps of a frame (Start, Update, LateUpdate,
// the removal of destroyed objects, the sequences). The runtime (platform/runtime) owns one and
// calls those steps in the frame order, between the systems' own steps.

#include "platform/core/Object.h"
#include "platform/core/Scene.h"
#include "platform/core/Sequence.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace Engine {

class LayerTable;

// Logs an error raised inside a component's hook or sequence: "Type.Hook on Object: what".
void ReportComponentError(const Component& _Component, const char* _Where, const std::exception& _Error);

class World {
public:
    World(float _FixedDeltaTime, int _ScreenWidth, int _ScreenHeight);
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // The world of this program (or of the running test). Only one exists at a time.
    static World& Current();
    static World* TryCurrent();

    // The component steps of a frame, for the runtime to call in the frame order.
    // BeginFrame: _DeltaTime is the duration of the previous frame; engine time moves on by it.
    void BeginFrame(float _DeltaTime);
    void RunStarts();
    void RunUpdates();
    // Sequences waiting one frame, or whose time or condition has come.
    void ResumeSequences();
    void RunLateUpdates();
    // Runs the removal step now (also scene loads and shutdown).
    void ProcessDestroyed();
    // Sequences waiting for the drawn frame.
    void ResumeEndOfFrame();
    // The frame is over: the next one gets the next index.
    void CountFrame();
    // Always called when a frame is left, also by an error.
    void LeaveFrame();
    // Stops every sequence and destroys what is left of the active and persistent scenes (their
    // OnDestroy hooks run); the destructor does it too, but systems that outlive the world ask
    // for it first.
    void Shutdown();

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
    Scene& GetTemplateStore() { return *m_TemplateStore; }
    LayerTable& GetLayers() { return *m_Layers; }
    SequenceScheduler& GetSequences() { return m_Sequences; }
    // Scenes are never loaded additively here, so one is loaded at any time.
    int GetLoadedSceneCount() const { return 1; }

    // Scene loads take effect at the end of the frame (the runtime builds the scene from its
    // file): a name from the build list, or a build index.
    using SceneRequest = std::variant<std::string, int>;
    void RequestSceneLoad(SceneRequest _Scene) { m_PendingScene = std::move(_Scene); }
    std::optional<SceneRequest> TakeSceneLoadRequest();
    // Destroys every object of the active scene and puts an empty one named _Name in its place.
    Scene& ReplaceActiveScene(const std::string& _Name, int _BuildIndex);
    // Keeps an object (and its descendants) alive across scene loads.
    void MarkPersistent(GameObject& _Object);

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
    size_t GetComponentCount() const;

private:
    void DestroyNow(GameObject& _Object);
    void DestroyComponentNow(Component& _Component);
    void DestroyScene(Scene& _Scene);

    static World* s_Current;

    std::unique_ptr<Scene> m_ActiveScene;
    std::unique_ptr<Scene> m_PersistentScene;
    std::unique_ptr<Scene> m_TemplateStore;
    std::unique_ptr<LayerTable> m_Layers;
    SequenceScheduler m_Sequences;

    std::vector<Component*> m_Components; // creation order; nullptr where destroyed
    // The same for the components whose type has an Update, and those with a LateUpdate: the
    // frame's loops visit only them.
    std::vector<Component*> m_Updating;
    std::vector<Component*> m_LateUpdating;
    size_t m_DestroyedSlots = 0;
    bool m_ObjectsDestroyed = false; // since the scenes last let go of their destroyed objects
    std::vector<Ref<Component>> m_StartQueue;
    std::vector<Ref<GameObject>> m_DestroyQueue;
    std::vector<Ref<Component>> m_ComponentDestroyQueue;
    std::optional<SceneRequest> m_PendingScene;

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
std::vector<T*> World::FindAll(bool _IncludeInactive) const
{
    std::vector<T*> found;
    for (Component* component : m_Components) {
        if (!component) continue;
        const GameObject* object = component->GetGameObject();
        if (object->IsDormant() || (!_IncludeInactive && !object->IsActiveInHierarchy())) continue;
        if (T* typed = ObjectCast<T>(component)) found.push_back(typed);
    }
    return found;
}

template <class T>
T* World::FindFirst(bool _IncludeInactive) const
{
    for (Component* component : m_Components) {
        if (!component) continue;
        const GameObject* object = component->GetGameObject();
        if (object->IsDormant() || (!_IncludeInactive && !object->IsActiveInHierarchy())) continue;
        if (T* typed = ObjectCast<T>(component)) return typed;
    }
    return nullptr;
}

} // namespace Engine
