/*
 * Ties the hand's pulse and its fade together through one shared value, the opacity of
 * m_HandGroup. Show starts the pulse, which goes on while that opacity is above zero; HideHand
 * starts the fade that brings it to zero and so ends the pulse too. Hide stops whichever of the
 * two is still running.
 */
#include "game/bordering/BorderView.h"
#include "game/screens/TutorialHand.h"
#include "platform/assets/Fields.h"
#include "platform/core/Time.h"
#include "platform/math/Mathf.h"
#include "platform/ui/CanvasGroup.h"

namespace Game {

FORGE_DEFINE_TYPE(BorderView)

void BorderView::DeclareFields(Fields<BorderView>& _Fields)
{
    _Fields.Add("m_ReleaseHint", &BorderView::m_ReleaseHint);
    _Fields.Add("m_HandGroup", &BorderView::m_HandGroup);
    _Fields.Add("m_HandShowDuration", &BorderView::m_HandShowDuration);
    _Fields.Add("m_HandShowCurve", &BorderView::m_HandShowCurve);
    _Fields.Add("m_TutoHandTr", &BorderView::m_TutoHandTr);
    _Fields.Add("m_TutoHandScaleFactor", &BorderView::m_TutoHandScaleFactor);
    _Fields.Add("m_TutoHandScaleDuration", &BorderView::m_TutoHandScaleDuration);
    _Fields.Add("m_TutoHandScaleCurve", &BorderView::m_TutoHandScaleCurve);
}

void BorderView::Show()
{
    ViewBase::Show();
    // Until the hand has faded away.
    StartSequence(PulseTutorialHand(m_TutoHandTr, m_TutoHandScaleFactor, m_TutoHandScaleDuration, m_TutoHandScaleCurve,
                                    [this] { return m_HandGroup->m_Alpha > 0.0f; }));
}

void BorderView::Hide()
{
    ViewBase::Hide();
    StopAllSequences();
}

void BorderView::HideHand()
{
    // Called on every held frame: one fade at a time, so the hand really goes.
    if (m_HandGroup->m_Alpha > 0.0f && !m_HandFade.IsRunning()) m_HandFade = StartSequence(FadeHand());
}

Sequence BorderView::FadeHand()
{
    float t = 0.0f;
    while (t < 1.0f) {
        // With a duration of 0.5 s and frames of 0.1 s, t gains 0.2 a frame and the fade takes
        // five frames.
        t += Time::DeltaTime() / m_HandShowDuration;
        m_HandGroup->m_Alpha = Mathf::Lerp(1.0f, 0.0f, m_HandShowCurve.Evaluate(t));
        co_await NextFrame();
    }
    // Set outright, since the curve need not end on exactly 1: any opacity left over would keep
    // the pulse alive and let HideHand start another fade.
    m_HandGroup->m_Alpha = 0.0f;
}

void BorderView::ShowReleaseHint() { m_ReleaseHint->SetActive(true); }

void BorderView::HideReleaseHint() { m_ReleaseHint->SetActive(false); }

} // namespace Game
