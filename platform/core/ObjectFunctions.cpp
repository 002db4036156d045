/*
 * Copies hierarchies into a scene and passes destruction, persistence and layer changes on for
 * game code. The Instantiate variants share one path: the copy is made dormant, its fields settle,
 * it is placed if asked, and then it wakes. A copy context lives for one call and links originals
 * to their copies, which is how the component variants find their result.
 */
#include "platform/core/ObjectFunctions.h"
#include "platform/assets/LoadContext.h"
#include "platform/assets/ObjectFile.h"

namespace Engine {

// The copy is placed, when a placement is given, after its fields settled (an interface
// rectangle places itself from them) and before it wakes, so that Awake and OnEnable already
// see where it is (a particle system that starts playing there emits from there).
static GameObject* CopyAndWake(const GameObject& _Original, Transform* _Parent, const Vector3* _Position, const Quaternion* _Rotation,
                               CopyContext& _Context)
{
    Runtime& runtime = Runtime::Current();
    // The parent decides the scene, so a copy placed under a persistent object joins the
    // persistent scene.
    Scene& scene = _Parent ? *_Parent->GetGameObject()->GetScene() : runtime.GetActiveScene();
    GameObject* copy = ObjectCopier::CopyDormant(_Original, scene, _Parent, _Context);
    ObjectCopier::FinishLoading(*copy);
    // The callers give both position and rotation or neither, so one check covers the pair.
    if (_Position) copy->GetTransform()->SetPositionAndRotation(*_Position, *_Rotation);
    runtime.WakeHierarchy(*copy);
    return copy;
}

GameObject* Instantiate(const GameObject& _Original, Transform* _Parent)
{
    CopyContext context;
    return CopyAndWake(_Original, _Parent, nullptr, nullptr, context);
}

GameObject* Instantiate(const GameObject& _Original, const Vector3& _Position, const Quaternion& _Rotation, Transform* _Parent)
{
    CopyContext context;
    return CopyAndWake(_Original, _Parent, &_Position, &_Rotation, context);
}

Component* InstantiateComponent(const Component& _Original, Transform* _Parent)
{
    CopyContext context;
    CopyAndWake(*_Original.GetGameObject(), _Parent, nullptr, nullptr, context);
    // The component's whole object was copied; the context maps the original component to its
    // counterpart there.
    return static_cast<Component*>(context.Find(&_Original));
}

Component* InstantiateComponent(const Component& _Original, const Vector3& _Position, const Quaternion& _Rotation, Transform* _Parent)
{
    CopyContext context;
    CopyAndWake(*_Original.GetGameObject(), _Parent, &_Position, &_Rotation, context);
    return static_cast<Component*>(context.Find(&_Original));
}

void Destroy(GameObject* _Object)
{
    if (_Object) Runtime::Current().Destroy(*_Object);
}

void Destroy(Component* _Component)
{
    if (_Component) Runtime::Current().Destroy(*_Component);
}

void DontDestroyOnLoad(GameObject* _Object)
{
    // The root is marked, so passing a child also keeps its ancestors and their other children.
    if (_Object) Runtime::Current().MarkPersistent(*_Object->GetTransform()->GetRoot()->GetGameObject());
}

void SetLayerRecursively(GameObject& _Object, int _Layer, bool _IncludeChildren)
{
    // A layer outside 0..31 throws here for the topmost object, before any descendant has changed.
    _Object.SetLayer(_Layer);
    if (!_IncludeChildren) return;
    for (Transform* child : _Object.GetTransform()->GetChildren()) SetLayerRecursively(*child->GetGameObject(), _Layer, true);
}

} // namespace Engine
