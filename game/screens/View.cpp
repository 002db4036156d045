/*
 * Drives a screen's fade from three stored values: Transition records direction, start time and
 * length, Update turns elapsed time into opacity each frame, and FinishTransition sets the end
 * state and raises the finished event.
 */
#include "game/screens/View.h"
#include "platform/assets/Fields.h"
#include "platform/core/Time.h"
#include "platform/ui/CanvasGroup.h"

namespace Game {

FORGE_DEFINE_TYPE(ViewBase)

void ViewBase::DeclareFields(Fields<ViewBase>& _Fields)
{
    _Fields.Add("m_FadeInDuration", &ViewBase::m_FadeInDuration);
    _Fields.Add("m_FadeOutDuration", &ViewBase::m_FadeOutDuration);
    _Fields.Add("m_Group", &ViewBase::m_Group);
}

void ViewBase::Awake() { Init(); }

void ViewBase::Init()
{
    m_Visible = false;
    m_Group->m_Alpha = 0.0f;
    m_Group->m_Interactable = false;
    m_Group->m_BlocksRaycasts = false;
}

void ViewBase::Show()
{
    Transition(true);
    RaiseShow();
}

void ViewBase::Hide()
{
    // A screen already hidden starts no second fade, which would flash it up to full opacity, yet
    // the hide event is still raised.
    if (m_Visible) Transition(false);
    RaiseHide();
}

void ViewBase::Transition(bool _Visible)
{
    m_Visible = _Visible;
    m_StartTime = Time::GetTime();
    m_InTransition = true;
    m_Duration = _Visible ? m_FadeInDuration : m_FadeOutDuration;
    m_Group->m_Interactable = false;
    m_Group->m_BlocksRaycasts = false;
}

void ViewBase::Update()
{
    if (!m_InTransition) return;
    const float t = (Time::GetTime() - m_StartTime) / m_Duration;
    if (t < 1.0f) {
        m_Group->m_Alpha = m_Visible ? t : 1.0f - t;
        return;
    }
    FinishTransition();
}

void ViewBase::FinishTransition()
{
    if (!m_InTransition) return;
    // Cleared before the event is raised, so a handler that calls Show or Hide keeps the fade it
    // starts.
    m_InTransition = false;
    m_Group->m_Alpha = m_Visible ? 1.0f : 0.0f;
    m_Group->m_Interactable = m_Visible;
    m_Group->m_BlocksRaycasts = m_Visible;
    RaiseTransitionFinished();
}

} // namespace Game
