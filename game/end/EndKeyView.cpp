/*
 * Runs the hint hand as an endless sequence that moves between two anchored positions, while
 * fading is handled by a separate sequence. Showing the screen restarts the slide from m_MinPos.
 */
#include "game/end/EndKeyView.h"
#include "game/end/EndMotion.h"
#include "platform/assets/Fields.h"
#include "platform/core/Time.h"
#include "platform/math/Mathf.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"

namespace Game {

FORGE_DEFINE_TYPE(EndKeyView)

void EndKeyView::DeclareFields(Fields<EndKeyView>& _Fields)
{
    _Fields.Add("m_HandGroup", &EndKeyView::m_HandGroup);
    _Fields.Add("m_HandShowDuration", &EndKeyView::m_HandShowDuration);
    _Fields.Add("m_HandShowCurve", &EndKeyView::m_HandShowCurve);
    _Fields.Add("m_HandTr", &EndKeyView::m_HandTr);
    _Fields.Add("m_HandMoveCurve", &EndKeyView::m_HandMoveCurve);
    _Fields.Add("m_MinPos", &EndKeyView::m_MinPos);
    _Fields.Add("m_MaxPos", &EndKeyView::m_MaxPos);
    _Fields.Add("m_HandDuration", &EndKeyView::m_HandDuration);
}

void EndKeyView::Show()
{
    View::Show();
    // One slide at a time, should the screen be shown again.
    StopSequence(m_Slide);
    m_Slide = StartSequence(HandSlide());
}

// Leaves m_Slide running, since the fade acts on the group and the slide on the hand's position.
void EndKeyView::HideHand() { StartSequence(FadeOutHand(m_HandGroup, m_HandShowDuration, m_HandShowCurve)); }

Sequence EndKeyView::HandSlide()
{
    m_HandTr->SetAnchoredPosition(m_MinPos);
    // Without a positive duration the hand rests at m_MinPos; this also keeps Slide from dividing
    // by 0.
    if (!(m_HandDuration > 0.0f)) co_return;
    while (true) {
        co_await Slide(m_MinPos, m_MaxPos);
        co_await Slide(m_MaxPos, m_MinPos);
    }
}

// Makes one pass in m_HandDuration seconds; with 2 s and frames of 0.5 s, t goes 0.25, 0.5, 0.75,
// 1.
Sequence EndKeyView::Slide(Vector2 _From, Vector2 _To)
{
    for (float t = 0.0f; t < 1.0f;) {
        t += Time::DeltaTime() / m_HandDuration;
        m_HandTr->SetAnchoredPosition(Lerp(_From, _To, m_HandMoveCurve.Evaluate(t)));
        co_await NextFrame();
    }
}

} // namespace Game
