/*
 * Runs the engine: owns the scenes and systems, drives each frame in a fixed order and controls
 * component lifetimes. Components are registered in one update list, activated through Awake and
 * OnEnable, and queued for Start, after which the frame loops call them. Destroying and scene
 * loading during a frame are only requests: destruction is carried out after LateUpdate, a scene
 * load at the very end. Only one runtime can exist at a time, and errors in hooks are logged,
 * except asset errors, which end the frame.
 */
#include "platform/core/Runtime.h"
#include "platform/animation/AnimationSystem.h"
#include "platform/assets/AssetDatabase.h"
#include "platform/assets/ObjectFile.h"
#include "platform/core/Layers.h"
#include "platform/input/Input.h"
#include "platform/math/Random.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/services/Analytics.h"
#include "platform/services/Audio.h"
#include "platform/services/Haptics.h"
#include "platform/services/Log.h"
#include "platform/services/PreferenceStore.h"
#include "platform/ui/UiSystem.h"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace Engine {

Runtime* Runtime::s_Current = nullptr;

void ReportComponentError(const Component& _Component, const char* _Where, const std::exception& _Error)
{
    Log::Error(_Component.GetType().GetName() + "." + _Where + " on " + _Component.GetName() + ": " + _Error.what());
}

// Like a mainstream engine, an error in one component's hook is logged and the frame goes on
// with the next component. A data file that cannot be read stops the run instead: nothing
// sensible can be played without it.
template <class Hook>
static void CallHook(Component& _Component, const char* _Where, Hook&& _Hook)
{
    try {
        _Hook();
    } catch (const AssetError&) {
        throw;
    } catch (const std::exception& error) {
        ReportComponentError(_Component, _Where, error);
    }
}

Runtime::Runtime(Settings _Settings) : m_Settings(std::move(_Settings))
{
    // Counts up over the whole process, so runtimes created one after another have different ids.
    static uint64_t s_LastId = 0;
    m_Id = ++s_LastId;
    // Thrown before s_Current is assigned, so the runtime already running stays installed.
    if (s_Current) throw EngineError("a second runtime was created while one is running");
    s_Current = this;
    Random::InitState(m_Settings.seed);
    m_DeltaTime = m_Settings.fixedDeltaTime;
    m_ScreenWidth = m_Settings.screenWidth;
    m_ScreenHeight = m_Settings.screenHeight;

    // The scenes and the layer table come first because the asset database is given references to
    // the template store and the layers.
    m_ActiveScene = std::make_unique<Scene>("", -1, Scene::Kind::ACTIVE);
    m_PersistentScene = std::make_unique<Scene>("DontDestroyOnLoad", -1, Scene::Kind::PERSISTENT);
    m_TemplateStore = std::make_unique<Scene>("Templates", -1, Scene::Kind::TEMPLATES);
    m_Layers = std::make_unique<LayerTable>();
    m_Assets = std::make_unique<AssetDatabase>(m_Settings.assetsDirectory, *m_TemplateStore, *m_Layers);
    m_Input = std::make_unique<InputState>();
    m_Physics = std::make_unique<PhysicsWorld>();
    m_Animation = std::make_unique<AnimationSystem>();

    const auto& data = m_Settings.dataDirectory;
    if (!data.empty()) {
        // The runner says at start when the directory cannot be written; each failed save says so again.
        std::error_code error;
        std::filesystem::create_directories(data, error);
    }
    m_Prefs = std::make_unique<PreferenceStore>(data.empty() ? std::filesystem::path() : data / "prefs.json", m_Settings.preferenceKeys);
    m_Haptics = std::make_unique<HapticsService>(m_Settings.recordServices);
    // Tests read what was played; a run of the game plays nothing unless the runner gives it a
    // mixer's service.
    if (m_Settings.recordServices) m_Audio = std::make_unique<RecordingAudio>(*m_Assets, [this] { return m_Time; }, m_Settings.seed);
    else m_Audio = std::make_unique<SilentAudio>(*m_Assets, [this] { return m_Time; }, m_Settings.seed);
    m_Analytics = std::make_unique<AnalyticsService>(data.empty() ? std::filesystem::path() : data / "analytics.jsonl", m_Settings.recordServices);
    m_Ui = std::make_unique<UiSystem>();

    try {
        LoadProjectSettings();
    } catch (...) {
        // A constructor that throws gets no destructor call, so the pointer has to be cleared
        // here; otherwise it would dangle and block the next runtime.
        s_Current = nullptr;
        throw;
    }
}

// Tears down while s_Current is still set, so that OnDisable and OnDestroy hooks can still reach
// the runtime.
Runtime::~Runtime()
{
    m_Sequences.StopAll();
    try {
        for (Scene* scene : {m_ActiveScene.get(), m_PersistentScene.get()}) {
            for (GameObject* root : scene->GetRootObjects()) Destroy(*root);
        }
        // CallHook lets asset errors through, and an exception leaving a destructor would
        // terminate the program, hence the catch.
        ProcessDestroyed();
    } catch (const std::exception& error) {
        Log::Error(std::string("while shutting down: ") + error.what());
    }
    // The hooks that just ran may have started new sequences.
    m_Sequences.StopAll();
    m_ActiveScene.reset();
    m_PersistentScene.reset();
    // The database goes before the template store it refers to.
    m_Assets.reset();
    m_TemplateStore.reset();
    s_Current = nullptr;
}

void Runtime::SetAudio(std::unique_ptr<AudioService> _Audio) { m_Audio = std::move(_Audio); }

Runtime& Runtime::Current()
{
    if (!s_Current) throw EngineError("no runtime is running");
    return *s_Current;
}

Runtime* Runtime::TryCurrent() { return s_Current; }

// Without a settings file the built-in layer names stay and the scene list is empty. An unknown
// key is an error, so a misspelt setting is not silently ignored.
void Runtime::LoadProjectSettings()
{
    const std::string file = "ProjectSettings.json";
    if (!m_Assets->Exists(file)) return;
    const Json settings = m_Assets->ReadJson(file);
    if (!settings.is_object()) throw AssetError(file, "", "expected an object");
    for (const auto& [key, value] : settings.items()) {
        if (key == "layers") {
            if (!value.is_object()) throw AssetError(file, "layers", "expected {\"index\": \"name\", ...}");
            for (const auto& [index, name] : value.items()) {
                int layer = -1;
                try {
                    // Text that is no number leaves layer at -1, which the range check below
                    // reports with the field's name.
                    layer = std::stoi(index);
                } catch (...) {
                }
                if (layer < 0 || layer > 31 || !name.is_string()) throw AssetError(file, "layers." + index, "expected an index 0..31 naming a layer");
                m_Layers->SetName(layer, name.get<std::string>());
            }
        } else if (key == "scenes") {
            if (!value.is_array()) throw AssetError(file, "scenes", "expected the list of scene files, by build index");
            for (const auto& scene : value) {
                if (!scene.is_string()) throw AssetError(file, "scenes", "expected scene file paths");
                // The position in the file becomes the build index, so reordering the list changes
                // which scene LoadScene(int) loads.
                m_SceneList.push_back(scene.get<std::string>());
            }
        } else {
            throw AssetError(file, key, "unknown setting (layers, scenes)");
        }
    }
}

void Runtime::SetScreenSize(int _Width, int _Height)
{
    m_ScreenWidth = std::max(1, _Width);
    m_ScreenHeight = std::max(1, _Height);
}

// Steps run in dependency order: input, due Starts, interface, physics, Update, sequences,
// animation, LateUpdate, destruction, drawing, end-of-frame sequences, scene load. A component
// activated during Update is therefore started in the next frame, before its first Update.
void Runtime::RunFrame(float _DeltaTime)
{
    m_DeltaTime = _DeltaTime;
    // The first frame does not advance the clock. With steps of 0.02, the second frame runs 0.02
    // after the first and the third 0.04 after it.
    if (m_FrameCount > 0) m_Time += _DeltaTime;
    m_InFrame = true;
    // Clears the flags on every way out, including an asset error thrown by a hook.
    struct FrameEnd {
        Runtime& runtime;
        ~FrameEnd()
        {
            runtime.m_InFrame = false;
            runtime.m_InEndOfFrameStep = false;
        }
    } frameEnd{*this};

    m_Input->Sample();
    RunStarts();
    m_Ui->HandlePointer(*m_Input);
    m_Physics->Step(_DeltaTime);
    // Hooks may add components, which can reallocate the list, and unregistering leaves null
    // slots. Hence the index, the size read anew on each pass and the null test. Components
    // waiting for destruction still get their calls until ProcessDestroyed.
    for (size_t i = 0; i < m_Components.size(); ++i) {
        Component* component = m_Components[i];
        if (component && component->m_Started && component->m_EnableNotified) CallHook(*component, "Update", [&] { component->Update(); });
    }
    m_Sequences.ResumeDue(m_FrameCount, m_Time);
    m_Animation->Step(_DeltaTime);
    for (size_t i = 0; i < m_Components.size(); ++i) {
        Component* component = m_Components[i];
        if (component && component->m_Started && component->m_EnableNotified) CallHook(*component, "LateUpdate", [&] { component->LateUpdate(); });
    }
    // Placed before drawing, so objects destroyed in this frame are no longer drawn.
    ProcessDestroyed();
    if (m_Render) m_Render();
    m_InEndOfFrameStep = true;
    m_Sequences.ResumeEndOfFrame(m_FrameCount);
    m_InEndOfFrameStep = false;

    if (m_PendingSceneName || m_PendingSceneIndex) {
        // Copied and cleared before loading, so that a request made by a hook during the load is
        // kept for the end of the next frame.
        const auto name = m_PendingSceneName;
        const auto index = m_PendingSceneIndex;
        m_PendingSceneName.reset();
        m_PendingSceneIndex.reset();
        if (name) LoadScene(*name);
        else LoadScene(*index);
    }
    ++m_FrameCount;
}

void Runtime::RunStarts()
{
    // Start may create objects whose Start is due too; they join the end of the queue.
    for (size_t i = 0; i < m_StartQueue.size(); ++i) {
        Component* component = m_StartQueue[i].Get();
        // A component may be queued twice if it was switched off and on, and the started flag
        // drops the repeat. One that is off now is dropped too; ActivateComponent queues it again
        // when it is next enabled.
        if (!component || component->m_Started || !component->m_EnableNotified) continue;
        component->m_Started = true;
        CallHook(*component, "Start", [&] { component->Start(); });
    }
    m_StartQueue.clear();
}

void Runtime::RequestSceneLoad(const std::string& _Name)
{
    // The latest request wins: a name replaces a pending index, and the other overload does the
    // reverse.
    m_PendingSceneName = _Name;
    m_PendingSceneIndex.reset();
}

void Runtime::RequestSceneLoad(int _BuildIndex)
{
    m_PendingSceneIndex = _BuildIndex;
    m_PendingSceneName.reset();
}

int FindSceneIn(const std::vector<std::string>& _SceneList, const std::string& _Name)
{
    for (size_t i = 0; i < _SceneList.size(); ++i) {
        // Accepts the listed path or the bare file name: "scenes/Menu.json" is found by either
        // that path or "Menu". If two entries share a name, the lower index wins.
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
    // The old scene's destruction hooks finish while it is still the active scene; only then is it
    // replaced.
    DestroyScene(*m_ActiveScene);
    // A scene requested by its path is still named by its stem, so "scenes/Menu.json" becomes
    // "Menu".
    m_ActiveScene = std::make_unique<Scene>(std::filesystem::path(_Name).stem().string(), _BuildIndex, Scene::Kind::ACTIVE);
    ObjectFile::LoadScene(*m_Assets, *this, *m_ActiveScene, _Path);
}

void Runtime::DestroyScene(Scene& _Scene)
{
    // Destroy only marks and queues, so the list of roots does not change during this loop.
    for (GameObject* root : _Scene.GetRootObjects()) Destroy(*root);
    ProcessDestroyed();
}

void Runtime::MarkPersistent(GameObject& _Object) { m_PersistentScene->Adopt(&_Object); }

void Runtime::RegisterComponent(Component& _Component)
{
    // The component remembers its slot, so it can be unregistered without a search.
    _Component.m_UpdateIndex = static_cast<int>(m_Components.size());
    m_Components.push_back(&_Component);
}

void Runtime::UnregisterComponent(Component& _Component)
{
    // An index of -1 means not registered, so a second call neither clears a slot nor counts it
    // twice.
    if (_Component.m_UpdateIndex < 0) return;
    // Emptied and not erased: erasing would shift the slots that other components remember and
    // disturb a frame loop in progress. ProcessDestroyed closes the gaps.
    m_Components[static_cast<size_t>(_Component.m_UpdateIndex)] = nullptr;
    _Component.m_UpdateIndex = -1;
    ++m_DestroyedSlots;
}

// Emptied slots are not counted: 10 slots with 3 of them empty give 7.
size_t Runtime::GetComponentCount() const { return m_Components.size() - m_DestroyedSlots; }

// Awake runs once in a component's life, OnEnable at each switch-on, and Start is queued until it
// has run. The flags are set before each hook, so a hook that leads back here does not run itself
// again.
void Runtime::ActivateComponent(Component& _Component)
{
    GameObject* object = _Component.m_GameObject;
    if (object->m_Dormant || object->m_Destroyed || _Component.m_Destroyed || !object->m_ActiveInHierarchy) return;
    if (!_Component.m_Awoken) {
        _Component.m_Awoken = true;
        CallHook(_Component, "Awake", [&] { _Component.Awake(); });
        // Awake may have switched its own object off.
        if (!object->m_ActiveInHierarchy || _Component.m_Destroyed) return;
    }
    // If Awake switched its object off and on again, the nested call has already sent OnEnable,
    // and this test prevents a second one.
    if (_Component.m_Enabled && !_Component.m_EnableNotified) {
        _Component.m_EnableNotified = true;
        CallHook(_Component, "OnEnable", [&] { _Component.OnEnable(); });
        if (!_Component.m_Started) m_StartQueue.emplace_back(&_Component);
    }
}

void Runtime::DeactivateComponent(Component& _Component)
{
    // Keeps the hooks paired: OnDisable runs only after an OnEnable that has not yet been
    // answered.
    if (!_Component.m_EnableNotified) return;
    _Component.m_EnableNotified = false;
    CallHook(_Component, "OnDisable", [&] { _Component.OnDisable(); });
}

// Lists parents before their children. Callers walk this flat list, so hooks that reparent objects
// cannot disturb the walk.
static void CollectSubtree(GameObject& _Root, std::vector<GameObject*>& _Out)
{
    _Out.push_back(&_Root);
    for (Transform* child : _Root.GetTransform()->GetChildren()) CollectSubtree(*child->GetGameObject(), _Out);
}

void Runtime::WakeHierarchy(GameObject& _Root) { WakeHierarchies({&_Root}); }

void Runtime::WakeHierarchies(const std::vector<GameObject*>& _Roots)
{
    std::vector<GameObject*> objects;
    for (GameObject* root : _Roots) CollectSubtree(*root, objects);
    // The whole group stops being dormant before the first Awake, so a hook that adds a component
    // to another object of the group has it activated at once.
    for (GameObject* object : objects) object->m_Dormant = false;
    for (GameObject* object : objects) {
        if (!object->m_ActiveInHierarchy || object->m_Destroyed) continue;
        // A copy, since Awake may add components; AddComponent activates those itself.
        const auto components = object->m_Components;
        for (const auto& component : components) ActivateComponent(*component);
    }
}

// Marks the whole subtree but queues only its root. A later call for a descendant then does
// nothing, because the root's entry covers it.
void Runtime::Destroy(GameObject& _Object)
{
    if (_Object.m_PendingDestroy || _Object.m_Destroyed) return;
    std::vector<GameObject*> objects;
    CollectSubtree(_Object, objects);
    for (GameObject* object : objects) object->m_PendingDestroy = true;
    m_DestroyQueue.emplace_back(&_Object);
}

void Runtime::Destroy(Component& _Component)
{
    // Every object needs its transform for parenting and active state, so it can only go together
    // with the object.
    if (&_Component == _Component.GetTransform()) {
        throw EngineError("the transform of " + _Component.GetName() + " cannot be destroyed on its own; destroy the object");
    }
    if (_Component.m_PendingDestroy || _Component.m_Destroyed) return;
    _Component.m_PendingDestroy = true;
    m_ComponentDestroyQueue.emplace_back(&_Component);
}

void Runtime::ProcessDestroyed()
{
    // Destruction hooks may destroy more; keep going until nothing is left.
    while (!m_DestroyQueue.empty() || !m_ComponentDestroyQueue.empty()) {
        // Takes the batch out first, because hooks append to the member queues while these loops
        // run; such additions are handled in the next round. The clear is needed because a
        // moved-from vector has unspecified contents.
        const auto components = std::move(m_ComponentDestroyQueue);
        m_ComponentDestroyQueue.clear();
        const auto objects = std::move(m_DestroyQueue);
        m_DestroyQueue.clear();
        for (const auto& handle : components) {
            Component* component = handle.Get();
            // An earlier hook or entry may have finished this component or its object already.
            if (component && !component->m_Destroyed && !component->m_GameObject->m_Destroyed) DestroyComponentNow(*component);
        }
        for (const auto& handle : objects) {
            GameObject* object = handle.Get();
            if (object && !object->m_Destroyed) DestroyNow(*object);
        }
    }
    // Done after the queues are empty, since the hooks above still work with the objects.
    m_ActiveScene->RemoveDestroyed();
    m_PersistentScene->RemoveDestroyed();
    if (m_DestroyedSlots > 0) {
        // Closes the gaps in order and renumbers: [A, null, B, null, C] becomes [A, B, C] with
        // indices 0, 1, 2. Creation of new slots then continues from 3.
        std::erase(m_Components, nullptr);
        for (size_t i = 0; i < m_Components.size(); ++i) m_Components[i]->m_UpdateIndex = static_cast<int>(i);
        m_DestroyedSlots = 0;
    }
}

// Works in passes over the subtree: OnDisable for all of it, then OnDestroy for all of it, then
// the destroyed marks. No OnDestroy in the tree therefore runs before the other components have
// been disabled.
void Runtime::DestroyNow(GameObject& _Object)
{
    std::vector<GameObject*> objects;
    CollectSubtree(_Object, objects);
    for (GameObject* object : objects) {
        object->m_PendingDestroy = true;
        if (object->m_Dormant) continue;
        for (const auto& component : object->m_Components) DeactivateComponent(*component);
    }
    for (GameObject* object : objects) {
        const auto components = object->m_Components;
        for (const auto& component : components) {
            m_Sequences.StopAllOf(*component);
            // Only components that had their Awake get OnDestroy, so an object that was never
            // active goes without either.
            if (component->m_Awoken && !component->m_Destroyed) CallHook(*component, "OnDestroy", [&] { component->OnDestroy(); });
            component->m_Destroyed = true;
            UnregisterComponent(*component);
        }
    }
    for (GameObject* object : objects) object->m_Destroyed = true;
    Transform* transform = _Object.GetTransform();
    // Only the link to a surviving parent has to be cut; links inside the subtree disappear with
    // it.
    if (Transform* parent = transform->GetParent()) {
        std::erase(parent->m_Children, transform);
        transform->m_Parent = nullptr;
    }
}

void Runtime::DestroyComponentNow(Component& _Component)
{
    DeactivateComponent(_Component);
    m_Sequences.StopAllOf(_Component);
    if (_Component.m_Awoken) CallHook(_Component, "OnDestroy", [&] { _Component.OnDestroy(); });
    _Component.m_Destroyed = true;
    UnregisterComponent(_Component);
    // Comes last because the object's list may hold the last owner, after which _Component must
    // not be used.
    std::erase_if(_Component.m_GameObject->m_Components, [&](const auto& owned) { return owned.get() == &_Component; });
}

} // namespace Engine
