#include "game/bordering/BorderView.h"
#include "platform/assets/Fields.h"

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
    StartSequence(Pulse());
}

void BorderView::Hide()
{
    ViewBase::Hide();
    StopAllSequences();
}

Sequence BorderView::Pulse()
{
    // Grow and shrink until the hand has faded away.
    while (m_HandGroup->m_Alpha > 0.0f) {
        for (const bool growing : {true, false}) {
            const float from = growing ? 1.0f : m_TutoHandScaleFactor;
            const float to = growing ? m_TutoHandScaleFactor : 1.0f;
            float t = 0.0f;
            while (t < 1.0f) {
                t += Time::DeltaTime() / m_TutoHandScaleDuration;
                m_TutoHandTr->SetLocalScale(VectorOne * Mathf::Lerp(from, to, m_TutoHandScaleCurve.Evaluate(t)));
                co_await NextFrame();
            }
        }
    }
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
        t += Time::DeltaTime() / m_HandShowDuration;
        m_HandGroup->m_Alpha = Mathf::Lerp(1.0f, 0.0f, m_HandShowCurve.Evaluate(t));
        co_await NextFrame();
    }
    m_HandGroup->m_Alpha = 0.0f;
}

void BorderView::ShowReleaseHint() { m_ReleaseHint->SetActive(true); }

void BorderView::HideReleaseHint() { m_ReleaseHint->SetActive(false); }

} // namespace Game
