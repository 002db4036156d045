/*
 * Folds the groups on an object and its parents into one GroupState, which starts fully open and
 * passes through Enter once per group from the root down.
 */
#include "platform/ui/CanvasGroup.h"
#include "platform/assets/Fields.h"

namespace Engine {

FORGE_DEFINE_TYPE(CanvasGroup)

void CanvasGroup::DeclareFields(Fields<CanvasGroup>& _Fields)
{
    _Fields.Add("m_Alpha", &CanvasGroup::m_Alpha);
    _Fields.Add("m_Interactable", &CanvasGroup::m_Interactable);
    _Fields.Add("m_BlocksRaycasts", &CanvasGroup::m_BlocksRaycasts);
    _Fields.Add("m_IgnoreParentGroups", &CanvasGroup::m_IgnoreParentGroups);
}

GroupState GroupState::Enter(const CanvasGroup& _Group) const
{
    // A disabled group changes nothing and passes on what came from above.
    if (!_Group.IsEnabled()) return *this;
    // Ignoring the parents starts afresh: alphas 0.5 and 0.8 give 0.4, but 0.8 when the lower
    // group ignores its parents.
    const GroupState above = _Group.m_IgnoreParentGroups ? GroupState{} : *this;
    return {above.alpha * _Group.m_Alpha, above.interactable && _Group.m_Interactable, above.blocksRaycasts && _Group.m_BlocksRaycasts};
}

GroupState GroupState::Of(const GameObject& _Object)
{
    // Collect the chain first: groups combine from the top down.
    std::vector<const CanvasGroup*> groups;
    for (const Transform* at = _Object.GetTransform(); at; at = at->GetParent()) {
        for (const CanvasGroup* group : at->GetGameObject()->GetComponents<CanvasGroup>()) groups.push_back(group);
    }
    GroupState state;
    for (auto it = groups.rbegin(); it != groups.rend(); ++it) state = state.Enter(**it);
    return state;
}

} // namespace Engine
