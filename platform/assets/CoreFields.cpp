// The declared fields of core's own types. They live here, with the readers they are built
// from, so that core knows nothing of files.
#include "platform/assets/Fields.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"

namespace Engine {

FORGE_DEFINE_TYPE(Component)

void Component::DeclareFields(Fields<Component>& _Fields) { _Fields.Add("m_Enabled", &Component::m_Enabled); }

FORGE_DEFINE_TYPE(GameObject)

void GameObject::DeclareFields(Fields<GameObject>&) {}

FORGE_DEFINE_TYPE(Transform)

void Transform::DeclareFields(Fields<Transform>& _Fields)
{
    _Fields.Add("m_LocalPosition", &Transform::m_LocalPosition);
    _Fields.Add("m_LocalRotation", &Transform::m_LocalRotation);
    _Fields.Add("m_LocalScale", &Transform::m_LocalScale);
}

} // namespace Engine
