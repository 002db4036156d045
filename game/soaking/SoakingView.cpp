/*
 * Controls the quench screen's hand, gauge and hint through the opacity of their canvas groups.
 * Awake picks the gauge skin that the later calls work on, so it must run before them. From there
 * the screen takes one of two ways: ShowGauge and HideHand fade over several frames, while
 * ShowGaugeAtThumb sets everything in a single call and moves the gauge and hint to the finger.
 */
#include "game/soaking/SoakingView.h"
#include "game/screens/TutorialHand.h"
#include "platform/assets/Fields.h"
#include "platform/core/Time.h"
#include "platform/math/Mathf.h"
#include "platform/math/Random.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"

#include <algorithm>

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
    _Fields.Add("m_KeepHoldingGroup", &SoakingView::m_KeepHoldingGroup);
    _Fields.Add("m_ThumbGaugeHeight", &SoakingView::m_ThumbGaugeHeight);
    _Fields.Add("m_ThumbGaugeScale", &SoakingView::m_ThumbGaugeScale);
    _Fields.Add("m_ThumbHintHeight", &SoakingView::m_ThumbHintHeight);
}

void SoakingView::Awake()
{
    View::Awake();
    // The list needs at least one skin: at() throws on an empty one.
    m_GaugeGroup = m_GaugeGroupList.at(static_cast<size_t>(Random::Range(0, static_cast<int>(m_GaugeGroupList.size()))));
    m_GaugeGroup->GetGameObject()->SetActive(true);
    StartSequence(PulseTutorialHand(m_TutoHandTr, m_TutoHandScaleFactor, m_TutoHandScaleDuration, m_TutoHandScaleCurve));
}

void SoakingView::ShowGauge() { StartSequence(ChangeShowCoroutine(m_GaugeGroup, 0.0f, 1.0f)); }

void SoakingView::HideHand() { StartSequence(ChangeShowCoroutine(m_HandGroup, 1.0f, 0.0f)); }

void SoakingView::ShowGaugeAtThumb(const Vector2& _Thumb)
{
    // Ends the screen's own fade-in, whose low opacity would otherwise still hide the gauge. With
    // no fade under way it does nothing.
    FinishTransition();
    m_HandGroup->m_Alpha = 0.0f;
    m_GaugeGroup->m_Alpha = 1.0f;
    m_KeepHoldingGroup->m_Alpha = 1.0f;
    // In the screen's own units, from its centre.
    const Transform* screen = GetTransform();
    const Vector3 thumb = screen->InverseTransformPoint(Vector3(_Thumb.x, _Thumb.y, 0.0f));
    const Rect area = static_cast<const RectTransform*>(screen)->GetRect();
    const auto place = [&](CanvasGroup& _Element, float _Height, float _Scale) {
        auto* element = static_cast<RectTransform*>(_Element.GetTransform());
        element->SetLocalScale(VectorOne * _Scale);
        const Rect own = element->GetRect();
        // The rectangle's size leaves out the local scale, so it is multiplied in here: a width of
        // 400 at scale 0.5 gives a half width of 100.
        const Vector2 half = Vector2(own.width, own.height) * (0.5f * _Scale);
        // With an area from -540 to 540 and a half width of 100, a thumb at 500 puts the centre at
        // 440. The inner max keeps the upper bound from falling below the lower one, which
        // std::clamp requires; an element wider than the screen is set against the left edge.
        const float x = std::clamp(thumb.x, area.x + half.x, std::max(area.x + half.x, area.x + area.width - half.x));
        const float y = std::clamp(thumb.y + _Height, area.y + half.y, std::max(area.y + half.y, area.y + area.height - half.y));
        element->SetLocalPosition(Vector3(x, y, 0.0f));
    };
    place(*m_GaugeGroup, m_ThumbGaugeHeight, m_ThumbGaugeScale);
    place(*m_KeepHoldingGroup, m_ThumbHintHeight, 1.0f);
}

void SoakingView::HideKeepHolding()
{
    if (m_KeepHoldingGroup) m_KeepHoldingGroup->m_Alpha = 0.0f;
}

Sequence SoakingView::ChangeShowCoroutine(Ref<CanvasGroup> _ToShow, float _From, float _To)
{
    float t = 0.0f;
    while (t < 1.0f) {
        t += Time::DeltaTime() / m_HandShowDuration;
        _ToShow->m_Alpha = Mathf::Lerp(_From, _To, m_HandShowCurve.Evaluate(t));
        co_await NextFrame();
    }
    // Sets the exact end value, since the curve need not finish at 1.
    _ToShow->m_Alpha = _To;
}

} // namespace Game
