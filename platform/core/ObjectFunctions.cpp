/*
 * Forwards destruction and persistence requests to the current world, and sets layers down a
 * transform tree.
 */
#include "platform/core/ObjectFunctions.h"

namespace Engine {

void Destroy(GameObject* _Object)
{
    if (_Object) World::Current().Destroy(*_Object);
}

void Destroy(Component* _Component)
{
    if (_Component) World::Current().Destroy(*_Component);
}

void DontDestroyOnLoad(GameObject* _Object)
{
    // The root is marked, so calling this on a child keeps its whole tree.
    if (_Object) World::Current().MarkPersistent(*_Object->GetTransform()->GetRoot()->GetGameObject());
}

void SetLayerRecursively(GameObject& _Object, int _Layer, bool _IncludeChildren)
{
    // An invalid layer throws here, before any object has changed.
    _Object.SetLayer(_Layer);
    if (!_IncludeChildren) return;
    for (Transform* child : _Object.GetTransform()->GetChildren()) SetLayerRecursively(*child->GetGameObject(), _Layer, true);
}

} // namespace Engine
