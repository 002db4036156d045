/*
 * Turns the prompt asked for into what the player sees. SetPrompt merely stores the wish; Update
 * moves the alpha of the two groups towards it frame by frame, while Show resets both and starts
 * the hand's pulse.
 */
#include "game/cutting/CutView.h"
#include "game/screens/HintFade.h"
#include "game/screens/TutorialHand.h"
#include "platform/assets/Fields.h"
#include "platform/ui/CanvasGroup.h"

namespace Game {

FORGE_DEFINE_TYPE(CutView)

void CutView::DeclareFields(Fields<CutView>& _Fields)
{
    _Fields.Add("m_TutoHandTr", &CutView::m_TutoHandTr);
    _Fields.Add("m_TutoHandScaleFactor", &CutView::m_TutoHandScaleFactor);
    _Fields.Add("m_TutoHandScaleDuration", &CutView::m_TutoHandScaleDuration);
    _Fields.Add("m_TutoHandScaleCurve", &CutView::m_TutoHandScaleCurve);
    _Fields.Add("m_HoldGroup", &CutView::m_HoldGroup);
    _Fields.Add("m_LiftGroup", &CutView::m_LiftGroup);
    _Fields.Add("m_PromptFadeDuration", &CutView::m_PromptFadeDuration);
}

void CutView::Show()
{
    ViewBase::Show();
    // The torch comes down first: nothing is asked before it is.
    m_Prompt = CutPrompt::NONE;
    // Set outright, since Hide leaves the alphas as they are and an old prompt would otherwise
    // fade out on the new screen.
    m_HoldGroup->m_Alpha = 0.0f;
    m_LiftGroup->m_Alpha = 0.0f;
    StopSequence(m_Pulse);
    // Without end: Hide stops it.
    m_Pulse = StartSequence(PulseTutorialHand(m_TutoHandTr, m_TutoHandScaleFactor, m_TutoHandScaleDuration, m_TutoHandScaleCurve));
}

void CutView::Hide()
{
    ViewBase::Hide();
    StopSequence(m_Pulse);
}

void CutView::Update()
{
    ViewBase::Update();
    // Both groups are driven every frame, so a change from HOLD to LIFT cross-fades them and NONE
    // fades both out.
    FadeHintTowards(*m_HoldGroup, m_Prompt == CutPrompt::HOLD, m_PromptFadeDuration);
    FadeHintTowards(*m_LiftGroup, m_Prompt == CutPrompt::LIFT, m_PromptFadeDuration);
}

} // namespace Game
