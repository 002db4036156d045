#include "platform/assets/Instantiate.h"
#include "platform/assets/LoadContext.h"
#include "platform/assets/ObjectFile.h"
#include "platform/core/Scene.h"
#include "platform/core/World.h"

namespace Engine {

// The copy is placed, when a placement is given, after its fields settled (an interface
// rectangle places itself from them) and before it wakes, so that Awake and OnEnable already
// see where it is (a particle system that starts playing there emits from there).
static GameObject* CopyAndWake(const GameObject& _Original, Transform* _Parent, const Vector3* _Position, const Quaternion* _Rotation,
                               CopyContext& _Context)
{
    World& world = World::Current();
    Scene& scene = _Parent ? *_Parent->GetGameObject()->GetScene() : world.GetActiveScene();
    GameObject* copy = ObjectCopier::CopyDormant(_Original, scene, _Parent, _Context);
    ObjectCopier::FinishLoading(*copy);
    if (_Position) copy->GetTransform()->SetPositionAndRotation(*_Position, *_Rotation);
    world.WakeHierarchy(*copy);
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
    return static_cast<Component*>(context.Find(&_Original));
}

Component* InstantiateComponent(const Component& _Original, const Vector3& _Position, const Quaternion& _Rotation, Transform* _Parent)
{
    CopyContext context;
    CopyAndWake(*_Original.GetGameObject(), _Parent, &_Position, &_Rotation, context);
    return static_cast<Component*>(context.Find(&_Original));
}

} // namespace Engine
