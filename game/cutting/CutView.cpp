/*
 * Pulses the tutorial hand's scale while the view is shown. Show starts the sequence and keeps its
 * handle in m_Pulse, through which Hide stops it.
 */
#include "game/cutting/CutView.h"
#include "platform/assets/Fields.h"

namespace Game {

FORGE_DEFINE_TYPE(CutView)

void CutView::DeclareFields(Fields<CutView>& _Fields)
{
    _Fields.Add("m_TutoHandTr", &CutView::m_TutoHandTr);
    _Fields.Add("m_TutoHandScaleFactor", &CutView::m_TutoHandScaleFactor);
    _Fields.Add("m_TutoHandScaleDuration", &CutView::m_TutoHandScaleDuration);
    _Fields.Add("m_TutoHandScaleCurve", &CutView::m_TutoHandScaleCurve);
}

void CutView::Show()
{
    ViewBase::Show();
    // A second Show without a Hide would otherwise leave two pulses writing the same scale.
    StopSequence(m_Pulse);
    m_Pulse = StartSequence(Pulse());
}

void CutView::Hide()
{
    ViewBase::Hide();
    StopSequence(m_Pulse);
}

Sequence CutView::Pulse()
{
    // Grow, then shrink, without end; one sequence, so that Hide stops the whole pulse.
    bool growing = true;
    for (;;) {
        // With a factor of 1.2 the legs run from 1 to 1.2, then from 1.2 to 1.
        const float from = growing ? 1.0f : m_TutoHandScaleFactor;
        const float to = growing ? m_TutoHandScaleFactor : 1.0f;
        float t = 0.0f;
        while (t < 1.0f) {
            t += Time::DeltaTime() / m_TutoHandScaleDuration;
            m_TutoHandTr->SetLocalScale(VectorOne * Mathf::Lerp(from, to, m_TutoHandScaleCurve.Evaluate(t)));
            co_await NextFrame();
        }
        growing = !growing;
    }
}

} // namespace Game
