/*
 * Drives the life of components, from waking to destruction, and lets one World exist at a time.
 * Activation runs Awake and OnEnable at once but queues Start for RunStarts, and the update passes
 * call only components that are started and enabled. Destroy merely marks and queues;
 * ProcessDestroyed later runs the hooks, clears out the scenes and closes the gaps in the
 * component lists. Hooks can call back into this class, so the awake, enable and start flags are
 * set before their hooks run, and the frame loops go by index.
 */
#include "platform/core/World.h"
#include "platform/core/Layers.h"
#include "platform/log/Log.h"

#include <algorithm>

namespace Engine {

World* World::s_Current = nullptr;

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
    // Handlers are tried in order, so the AssetError one has to stay ahead of the general one to
    // let such errors out.
    try {
        _Hook();
    } catch (const AssetError&) {
        throw;
    } catch (const std::exception& error) {
        ReportComponentError(_Component, _Where, error);
    }
}

World::World(float _FixedDeltaTime, int _ScreenWidth, int _ScreenHeight)
    : m_DeltaTime(_FixedDeltaTime), m_ScreenWidth(_ScreenWidth), m_ScreenHeight(_ScreenHeight)
{
    if (s_Current) throw EngineError("a second runtime was created while one is running");
    m_ActiveScene = std::make_unique<Scene>("", -1, Scene::Kind::ACTIVE);
    m_PersistentScene = std::make_unique<Scene>("DontDestroyOnLoad", -1, Scene::Kind::PERSISTENT);
    m_TemplateStore = std::make_unique<Scene>("Templates", -1, Scene::Kind::TEMPLATES);
    m_Layers = std::make_unique<LayerTable>();
    // Set last, so a constructor that throws leaves no half-built World registered, and a refused
    // second one leaves the first in place.
    s_Current = this;
}

World::~World()
{
    // Runs while the scenes exist and s_Current is still set, because destruction hooks may reach
    // for World::Current().
    Shutdown();
    m_ActiveScene.reset();
    m_PersistentScene.reset();
    m_TemplateStore.reset();
    s_Current = nullptr;
}

void World::Shutdown()
{
    m_Sequences.StopAll();
    try {
        for (Scene* scene : {m_ActiveScene.get(), m_PersistentScene.get()}) {
            // Destroy only queues here, so the root list is not changed by the destruction hooks
            // while it is walked.
            for (GameObject* root : scene->GetRootObjects()) Destroy(*root);
        }
        ProcessDestroyed();
    } catch (const std::exception& error) {
        Log::Error(std::string("while shutting down: ") + error.what());
    }
    // Catches sequences that the destruction hooks started after the first stop.
    m_Sequences.StopAll();
}

World& World::Current()
{
    if (!s_Current) throw EngineError("no runtime is running");
    return *s_Current;
}

World* World::TryCurrent() { return s_Current; }

void World::SetScreenSize(int _Width, int _Height)
{
    m_ScreenWidth = std::max(1, _Width);
    m_ScreenHeight = std::max(1, _Height);
}

void World::BeginFrame(float _DeltaTime)
{
    m_DeltaTime = _DeltaTime;
    // While the frame count is 0 the clock stands still: the first frame reports its delta but
    // does not add it.
    if (m_FrameCount > 0) m_Time += _DeltaTime;
    m_InFrame = true;
}

void World::RunUpdates()
{
    // An Update may register components and make the vector reallocate, so the loop uses an index
    // and reads the size again each round. Places of destroyed components are null until
    // ProcessDestroyed closes them.
    for (size_t i = 0; i < m_Updating.size(); ++i) {
        Component* component = m_Updating[i];
        if (component && component->m_Started && component->m_EnableNotified) CallHook(*component, "Update", [&] { component->Update(); });
    }
}

void World::ResumeSequences() { m_Sequences.ResumeDue(m_FrameCount, m_Time); }

void World::RunLateUpdates()
{
    for (size_t i = 0; i < m_LateUpdating.size(); ++i) {
        Component* component = m_LateUpdating[i];
        if (component && component->m_Started && component->m_EnableNotified) CallHook(*component, "LateUpdate", [&] { component->LateUpdate(); });
    }
}

void World::ResumeEndOfFrame()
{
    m_InEndOfFrameStep = true;
    m_Sequences.ResumeEndOfFrame(m_FrameCount);
    m_InEndOfFrameStep = false;
}

void World::CountFrame() { ++m_FrameCount; }

void World::LeaveFrame()
{
    m_InFrame = false;
    // Cleared here as well, since an exception during the end-of-frame step would skip the reset
    // in ResumeEndOfFrame.
    m_InEndOfFrameStep = false;
}

void World::RunStarts()
{
    // Start may create objects whose Start is due too; they join the end of the queue.
    for (size_t i = 0; i < m_StartQueue.size(); ++i) {
        Component* component = m_StartQueue[i].Get();
        // A component can be queued twice if it is disabled and enabled again before its Start;
        // the started flag drops the repeat. One that is disabled now is dropped too, and
        // ActivateComponent queues it again when it is next enabled.
        if (!component || component->m_Started || !component->m_EnableNotified) continue;
        component->m_Started = true;
        CallHook(*component, "Start", [&] { component->Start(); });
    }
    m_StartQueue.clear();
}

std::optional<World::SceneRequest> World::TakeSceneLoadRequest()
{
    std::optional<SceneRequest> request = std::move(m_PendingScene);
    // A moved-from optional still counts as holding a value, so without the reset the same request
    // would be taken again.
    m_PendingScene.reset();
    return request;
}

Scene& World::ReplaceActiveScene(const std::string& _Name, int _BuildIndex)
{
    // The old scene must stay in m_ActiveScene during this call, because ProcessDestroyed uses
    // that pointer to remove the destroyed objects.
    DestroyScene(*m_ActiveScene);
    m_ActiveScene = std::make_unique<Scene>(_Name, _BuildIndex, Scene::Kind::ACTIVE);
    return *m_ActiveScene;
}

void World::DestroyScene(Scene& _Scene)
{
    for (GameObject* root : _Scene.GetRootObjects()) Destroy(*root);
    ProcessDestroyed();
}

void World::MarkPersistent(GameObject& _Object) { m_PersistentScene->Adopt(&_Object); }

static void Enlist(std::vector<Component*>& _List, int& _Index, Component& _Component)
{
    _Index = static_cast<int>(_List.size());
    _List.push_back(&_Component);
}

static void Unlist(std::vector<Component*>& _List, int& _Index)
{
    if (_Index < 0) return;
    // The place is emptied, not erased, so that the other components' indices and a loop in
    // progress stay valid. An index of -1 means the component is not on the list.
    _List[static_cast<size_t>(_Index)] = nullptr;
    _Index = -1;
}

// Takes out the places of destroyed components and numbers the rest again.
static void CloseGaps(std::vector<Component*>& _List, int Component::*_Index)
{
    // The order of the survivors is kept, and with it the update order: [A, null, C] becomes [A,
    // C], and C's index goes from 2 to 1.
    std::erase(_List, nullptr);
    for (size_t i = 0; i < _List.size(); ++i) _List[i]->*_Index = static_cast<int>(i);
}

void World::RegisterComponent(Component& _Component)
{
    Enlist(m_Components, _Component.m_UpdateIndex, _Component);
    const TypeInfo& type = _Component.GetType();
    if (type.HasUpdate()) Enlist(m_Updating, _Component.m_UpdatingIndex, _Component);
    if (type.HasLateUpdate()) Enlist(m_LateUpdating, _Component.m_LateUpdatingIndex, _Component);
}

void World::UnregisterComponent(Component& _Component)
{
    // Registration always fills m_UpdateIndex, so a negative value means there is nothing to undo,
    // and a second call cannot count the slot twice.
    if (_Component.m_UpdateIndex < 0) return;
    Unlist(m_Components, _Component.m_UpdateIndex);
    Unlist(m_Updating, _Component.m_UpdatingIndex);
    Unlist(m_LateUpdating, _Component.m_LateUpdatingIndex);
    ++m_DestroyedSlots;
}

// Emptied places remain until the next clean-up: 10 places with 3 destroyed count as 7.
size_t World::GetComponentCount() const { return m_Components.size() - m_DestroyedSlots; }

void World::ActivateComponent(Component& _Component)
{
    GameObject* object = _Component.m_GameObject;
    if (object->m_Dormant || object->m_Destroyed || _Component.m_Destroyed || !object->m_ActiveInHierarchy) return;
    if (!_Component.m_Awoken) {
        // Set before the hook, so an activation triggered from within Awake does not run Awake
        // again. An Awake that fails with a logged error still counts as done.
        _Component.m_Awoken = true;
        CallHook(_Component, "Awake", [&] { _Component.Awake(); });
        // Awake may have switched its own object off.
        if (!object->m_ActiveInHierarchy || _Component.m_Destroyed) return;
    }
    if (_Component.m_Enabled && !_Component.m_EnableNotified) {
        _Component.m_EnableNotified = true;
        CallHook(_Component, "OnEnable", [&] { _Component.OnEnable(); });
        if (!_Component.m_Started) m_StartQueue.emplace_back(&_Component);
    }
}

void World::DeactivateComponent(Component& _Component)
{
    if (!_Component.m_EnableNotified) return;
    // Cleared first, so a nested deactivation returns early and each OnEnable is matched by at
    // most one OnDisable.
    _Component.m_EnableNotified = false;
    CallHook(_Component, "OnDisable", [&] { _Component.OnDisable(); });
}

static void CollectSubtree(GameObject& _Root, std::vector<GameObject*>& _Out)
{
    // Parents come before their children, which sets the order of the hooks run over the list.
    _Out.push_back(&_Root);
    for (Transform* child : _Root.GetTransform()->GetChildren()) CollectSubtree(*child->GetGameObject(), _Out);
}

void World::WakeHierarchy(GameObject& _Root) { WakeHierarchies({&_Root}); }

void World::WakeHierarchies(const std::vector<GameObject*>& _Roots)
{
    std::vector<GameObject*> objects;
    for (GameObject* root : _Roots) CollectSubtree(*root, objects);
    // The whole set is released before the first Awake, so a hook can activate components on
    // objects later in the list.
    for (GameObject* object : objects) object->m_Dormant = false;
    for (GameObject* object : objects) {
        if (!object->m_ActiveInHierarchy || object->m_Destroyed) continue;
        // Walks a copy, since a hook may add or remove components on this object.
        const auto components = object->m_Components;
        for (const auto& component : components) ActivateComponent(*component);
    }
}

void World::Destroy(GameObject& _Object)
{
    if (_Object.m_PendingDestroy || _Object.m_Destroyed) return;
    std::vector<GameObject*> objects;
    CollectSubtree(_Object, objects);
    // The whole subtree is marked at once, but only its root is queued; DestroyNow gathers the
    // descendants again.
    for (GameObject* object : objects) object->m_PendingDestroy = true;
    m_DestroyQueue.emplace_back(&_Object);
}

void World::Destroy(Component& _Component)
{
    if (&_Component == _Component.GetTransform()) {
        throw EngineError("the transform of " + _Component.GetName() + " cannot be destroyed on its own; destroy the object");
    }
    if (_Component.m_PendingDestroy || _Component.m_Destroyed) return;
    _Component.m_PendingDestroy = true;
    m_ComponentDestroyQueue.emplace_back(&_Component);
}

void World::ProcessDestroyed()
{
    // Destruction hooks may destroy more; keep going until nothing is left.
    while (!m_DestroyQueue.empty() || !m_ComponentDestroyQueue.empty()) {
        // The queues are moved into locals so that hooks can queue more without disturbing the
        // lists being walked; the outer loop picks up the additions.
        const auto components = std::move(m_ComponentDestroyQueue);
        m_ComponentDestroyQueue.clear();
        const auto objects = std::move(m_DestroyQueue);
        m_DestroyQueue.clear();
        for (const auto& handle : components) {
            Component* component = handle.Get();
            // Either may already be gone through an earlier entry, for example when a component
            // and its object were both queued.
            if (component && !component->m_Destroyed && !component->m_GameObject->m_Destroyed) DestroyComponentNow(*component);
        }
        for (const auto& handle : objects) {
            GameObject* object = handle.Get();
            if (object && !object->m_Destroyed) DestroyNow(*object);
        }
    }
    if (m_ObjectsDestroyed) {
        m_ActiveScene->RemoveDestroyed();
        m_PersistentScene->RemoveDestroyed();
        m_ObjectsDestroyed = false;
    }
    if (m_DestroyedSlots > 0) {
        CloseGaps(m_Components, &Component::m_UpdateIndex);
        CloseGaps(m_Updating, &Component::m_UpdatingIndex);
        CloseGaps(m_LateUpdating, &Component::m_LateUpdatingIndex);
        m_DestroyedSlots = 0;
    }
}

void World::DestroyNow(GameObject& _Object)
{
    std::vector<GameObject*> objects;
    CollectSubtree(_Object, objects);
    for (GameObject* object : objects) {
        object->m_PendingDestroy = true;
        if (object->m_Dormant) continue;
        // OnDisable runs across the whole subtree before the first OnDestroy, so no component is
        // torn down while another still awaits its OnDisable.
        for (const auto& component : object->m_Components) DeactivateComponent(*component);
    }
    for (GameObject* object : objects) {
        const auto components = object->m_Components;
        for (const auto& component : components) {
            m_Sequences.StopAllOf(*component);
            // A component that never ran Awake gets no OnDestroy.
            if (component->m_Awoken && !component->m_Destroyed) CallHook(*component, "OnDestroy", [&] { component->OnDestroy(); });
            component->m_Destroyed = true;
            UnregisterComponent(*component);
        }
    }
    // Done after the hooks, so during OnDestroy the objects of the subtree are not yet marked
    // destroyed.
    for (GameObject* object : objects) object->m_Destroyed = true;
    m_ObjectsDestroyed = true;
    Transform* transform = _Object.GetTransform();
    if (Transform* parent = transform->GetParent()) {
        // Only the root is unlinked from its surviving parent; links inside the destroyed subtree
        // stay as they are.
        std::erase(parent->m_Children, transform);
        transform->m_Parent = nullptr;
        transform->ParentChanged();
    }
}

void World::DestroyComponentNow(Component& _Component)
{
    DeactivateComponent(_Component);
    m_Sequences.StopAllOf(_Component);
    if (_Component.m_Awoken) CallHook(_Component, "OnDestroy", [&] { _Component.OnDestroy(); });
    _Component.m_Destroyed = true;
    UnregisterComponent(_Component);
    // Comes last because it may release the last reference to the component, which must not be
    // used afterwards. The raw pointers in the update lists have been emptied by then.
    std::erase_if(_Component.m_GameObject->m_Components, [&](const auto& owned) { return owned.get() == &_Component; });
}

} // namespace Engine
