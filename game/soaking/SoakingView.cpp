#include "game/soaking/SoakingView.h"
#include "game/screens/TutorialHand.h"
#include "platform/assets/Fields.h"

namespace Game {

FORGE_DEFINE_TYPE(SoakingView)

void SoakingView::DeclareFields(Fields<SoakingView>& _Fields)
{
    _Fields.Add("m_GaugeGroupList", &SoakingView::m_GaugeGroupList);
    _Fields.Add("m_HandGroup", &SoakingView::m_HandGroup);
    _Fields.Add("m_HandShowDuration", &SoakingView::m_HandShowDuration);
    _Fields.Add("m_HandShowCurve", &SoakingView::m_HandShowCurve);
    _Fields.Add("m_TutoHandTr", &SoakingView::m_TutoHandTr);
    _Fields.Add("m_TutoHandScaleFactor", &SoakingView::m_TutoHandScaleFactor);
    _Fields.Add("m_TutoHandScaleDuration", &SoakingView::m_TutoHandScaleDuration);
    _Fields.Add("m_TutoHandScaleCurve", &SoakingView::m_TutoHandScaleCurve);
}

void SoakingView::Awake()
{
    View::Awake();
    m_GaugeGroup = m_GaugeGroupList.at(static_cast<size_t>(Random::Range(0, static_cast<int>(m_GaugeGroupList.size()))));
    m_GaugeGroup->GetGameObject()->SetActive(true);
    StartSequence(PulseTutorialHand(m_TutoHandTr, m_TutoHandScaleFactor, m_TutoHandScaleDuration, m_TutoHandScaleCurve));
}

void SoakingView::ShowGauge() { StartSequence(ChangeShowCoroutine(m_GaugeGroup, 0.0f, 1.0f)); }

void SoakingView::HideHand() { StartSequence(ChangeShowCoroutine(m_HandGroup, 1.0f, 0.0f)); }

Sequence SoakingView::ChangeShowCoroutine(Ref<CanvasGroup> _ToShow, float _From, float _To)
{
    float t = 0.0f;
    while (t < 1.0f) {
        t += Time::DeltaTime() / m_HandShowDuration;
        _ToShow->m_Alpha = Mathf::Lerp(_From, _To, m_HandShowCurve.Evaluate(t));
        co_await NextFrame();
    }
    _ToShow->m_Alpha = _To;
}

} // namespace Game
