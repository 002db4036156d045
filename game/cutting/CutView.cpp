#include "game/cutting/CutView.h"
#include "game/screens/TutorialHand.h"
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
    StopSequence(m_Pulse);
    // Without end: Hide stops it.
    m_Pulse = StartSequence(PulseTutorialHand(m_TutoHandTr, m_TutoHandScaleFactor, m_TutoHandScaleDuration, m_TutoHandScaleCurve));
}

void CutView::Hide()
{
    ViewBase::Hide();
    StopSequence(m_Pulse);
}

} // namespace Game
