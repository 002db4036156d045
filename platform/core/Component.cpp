/*
 * Passes a component's requests on to its object and the current world. SetEnabled stores the flag
 * first and then has the world activate or deactivate the component. Sequences run in the world's
 * scheduler with this component as their owner.
 */
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Sequence.h"
#include "platform/core/World.h"

namespace Engine {

Transform* Component::GetTransform() const { return m_GameObject->GetTransform(); }

const std::string& Component::GetName() const { return m_GameObject->GetName(); }

void Component::SetEnabled(bool _Enabled)
{
    if (m_Enabled == _Enabled) return;
    m_Enabled = _Enabled;
    World* world = World::TryCurrent();
    // In these cases only the stored flag changes.
    if (!world || m_GameObject->IsDormant() || m_Destroyed) return;
    if (_Enabled) world->ActivateComponent(*this);
    else world->DeactivateComponent(*this);
}

SequenceHandle Component::StartSequence(Sequence _Sequence)
{
    return World::Current().GetSequences().Start(*this, std::move(_Sequence));
}

void Component::StopSequence(const SequenceHandle& _Handle)
{
    const auto state = _Handle.GetState().lock();
    // The handle is ignored if its sequence state is gone or belongs to another component.
    if (state && state->owner == this) World::Current().GetSequences().Stop(state);
}

void Component::StopAllSequences() { World::Current().GetSequences().StopAllOf(*this); }

} // namespace Engine
