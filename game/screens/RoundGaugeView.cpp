/*
 * Turns a percentage into a needle angle, and the angle into a band of the gauge. SetPercent
 * stores m_CurrentAngle, which GetGaugeStep later compares with the thresholds, so the band
 * follows the last percentage set. Messages are played separately, as a sequence on the gauge's
 * own text, which Awake leaves switched off.
 */
#include "game/screens/RoundGaugeView.h"
#include "game/screens/PopUpMessage.h"
#include "platform/assets/Fields.h"
#include "platform/math/Mathf.h"
#include "platform/math/Rotation.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace Game {

FORGE_DEFINE_TYPE(RoundGaugeView)
FORGE_DEFINE_TYPE(RoundGaugeView::GaugeStep)

void RoundGaugeView::GaugeStep::DeclareFields(Fields<GaugeStep>& _Fields)
{
    _Fields.Add("m_AngleThreshold", &GaugeStep::m_AngleThreshold);
    _Fields.Add("m_MessageText", &GaugeStep::m_MessageText);
    _Fields.Add("m_MessageColor", &GaugeStep::m_MessageColor);
    _Fields.Add("m_Score", &GaugeStep::m_Score);
}

void RoundGaugeView::DeclareFields(Fields<RoundGaugeView>& _Fields)
{
    _Fields.Add("m_GaugeTr", &RoundGaugeView::m_GaugeTr);
    _Fields.Add("m_NeedleTr", &RoundGaugeView::m_NeedleTr);
    _Fields.Add("m_MessageText", &RoundGaugeView::m_MessageText);
    _Fields.Add("m_AngleRange", &RoundGaugeView::m_AngleRange);
    _Fields.Add("m_Steps", &RoundGaugeView::m_Steps);
    _Fields.Add("m_MessagePopDuration", &RoundGaugeView::m_MessagePopDuration);
    _Fields.Add("m_MessageStayDuration", &RoundGaugeView::m_MessageStayDuration);
}

void RoundGaugeView::Awake()
{
    View::Awake();
    m_MessageText->SetEnabled(false);
}

void RoundGaugeView::SetPercent(float _Percent)
{
    // _Percent is a fraction: with a range of -90 to 90, 0.75 gives 45.
    m_CurrentAngle = Mathf::Lerp(m_AngleRange.x, m_AngleRange.y, _Percent);
    m_NeedleTr->SetRotation(AngleAxis(-m_CurrentAngle, VectorForward));
}

const RoundGaugeView::GaugeStep& RoundGaugeView::GetGaugeStep() const
{
    // The first match wins, so the steps have to be listed by rising threshold. With thresholds
    // 30, 60 and 90, an angle of 30 gives the second band, because the comparison is strict, and
    // 95 gives the last.
    for (const GaugeStep& step : m_Steps) {
        if (step.m_AngleThreshold > m_CurrentAngle) return step;
    }
    // back() on an empty list is undefined, so this check comes first.
    if (m_Steps.empty()) throw EngineError("the gauge " + GetName() + " has no steps");
    return m_Steps.back();
}

void RoundGaugeView::DisplayMessage(const std::string& _Message, const Color& _Color, std::function<void()> _OnEnded)
{
    StartSequence(DisplayMessageCoroutine(_Message, _Color, std::move(_OnEnded)));
}

Sequence RoundGaugeView::DisplayMessageCoroutine(const std::string& _Message, const Color& _Color, std::function<void()> _OnEnded)
{
    return PopUpMessage(m_MessageText, _Message, _Color, m_MessagePopDuration, m_MessageStayDuration, std::move(_OnEnded));
}

} // namespace Game
