/*
 * Passes a component's enable changes and sequence calls to the current runtime, and name and
 * transform queries to its object.
 */
#include "platform/core/Component.h"
#include "platform/assets/Fields.h"
#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "platform/core/Sequence.h"

namespace Engine {

FORGE_DEFINE_TYPE(Component)

void Component::DeclareFields(Fields<Component>& _Fields) { _Fields.Add("m_Enabled", &Component::m_Enabled); }

Transform* Component::GetTransform() const { return m_GameObject->GetTransform(); }

const std::string& Component::GetName() const { return m_GameObject->GetName(); }

void Component::SetEnabled(bool _Enabled)
{
    if (m_Enabled == _Enabled) return;
    m_Enabled = _Enabled;
    Runtime* runtime = Runtime::TryCurrent();
    // The flag is stored by now; with no runtime, a dormant object or a destroyed component,
    // nothing is activated or deactivated.
    if (!runtime || m_GameObject->IsDormant() || m_Destroyed) return;
    if (_Enabled) runtime->ActivateComponent(*this);
    else runtime->DeactivateComponent(*this);
}

SequenceHandle Component::StartSequence(Sequence _Sequence)
{
    return Runtime::Current().GetSequences().Start(*this, std::move(_Sequence));
}

void Component::StopSequence(const SequenceHandle& _Handle)
{
    const auto state = _Handle.GetState().lock();
    // A handle whose sequence is gone locks to null, and one owned by another component is
    // ignored.
    if (state && state->owner == this) Runtime::Current().GetSequences().Stop(state);
}

void Component::StopAllSequences() { Runtime::Current().GetSequences().StopAllOf(*this); }

} // namespace Engine
