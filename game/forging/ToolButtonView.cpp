/*
 * Shows one tool's button and passes its taps, as an index, to the forge view. Init must run
 * before the index means anything, and it resets the button to unselected. After that, Select and
 * Unselect switch the frame and the height together, with m_IsSelected guarding against repeats.
 * An animated change runs as a sequence over several frames, a plain one takes effect at once.
 */
#include "game/forging/ToolButtonView.h"
#include "game/forging/ForgeView.h"
#include "platform/assets/Fields.h"
#include "platform/core/Time.h"
#include "platform/math/Mathf.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace Game {

FORGE_DEFINE_TYPE(ToolButtonView)

void ToolButtonView::DeclareFields(Fields<ToolButtonView>& _Fields)
{
    _Fields.Add("m_Button", &ToolButtonView::m_Button);
    _Fields.Add("m_ButtonTr", &ToolButtonView::m_ButtonTr);
    _Fields.Add("m_ButtonImage", &ToolButtonView::m_ButtonImage);
    _Fields.Add("m_Border", &ToolButtonView::m_Border);
    _Fields.Add("m_LockImage", &ToolButtonView::m_LockImage);
    _Fields.Add("m_NextUnlockText", &ToolButtonView::m_NextUnlockText);
    _Fields.Add("m_SelectYOffset", &ToolButtonView::m_SelectYOffset);
    _Fields.Add("m_SelectDuration", &ToolButtonView::m_SelectDuration);
    _Fields.Add("m_SelectCurve", &ToolButtonView::m_SelectCurve);
}

void ToolButtonView::Awake()
{
    m_ForgeView = ForgeView::Instance();
    // The subscription is scoped, so its handle is kept in a member; the lambda captures this and
    // must not outlive the component.
    m_ClickSubscription = m_Button->m_OnClick.SubscribeScoped([this] { OnClick(); });
}

void ToolButtonView::Init(int _Index, std::shared_ptr<const Sprite> _Sprite, bool _Enable, int _LevelIndex)
{
    m_Index = _Index;
    m_ButtonImage->m_Sprite = std::move(_Sprite);
    m_IsSelected = false;
    m_Border->SetActive(false);
    // Puts the button down directly, since Unselect would return early with m_IsSelected already
    // false.
    PlaceAt(0.0f);
    m_ButtonImage->GetGameObject()->SetActive(_Enable);
    m_LockImage->SetActive(!_Enable);
    m_NextUnlockText->GetGameObject()->SetActive(!_Enable);
    m_NextUnlockText->m_Text = "LVL " + std::to_string(_LevelIndex);
    // The icon and the padlock with its level text exclude each other, and a locked button does
    // not take taps.
    m_Button->m_Interactable = _Enable;
}

void ToolButtonView::PlaceAt(float _Height) { m_ButtonTr->SetAnchoredPosition(Vector2(0.0f, _Height)); }

void ToolButtonView::Select(bool _Animated)
{
    // A repeated call leaves here, otherwise an already raised button would drop to 0 and rise
    // again.
    if (m_IsSelected) return;
    m_IsSelected = true;
    m_Border->SetActive(true);
    // Stops a movement still under way, or two sequences would set the height in the same frame.
    StopAllSequences();
    if (_Animated) StartSequence(Raise(0.0f, m_SelectYOffset));
    else PlaceAt(m_SelectYOffset);
}

void ToolButtonView::Unselect(bool _Animated)
{
    if (!m_IsSelected) return;
    m_IsSelected = false;
    m_Border->SetActive(false);
    StopAllSequences();
    if (_Animated) StartSequence(Raise(m_SelectYOffset, 0.0f));
    else PlaceAt(0.0f);
}

Sequence ToolButtonView::Raise(float _From, float _To)
{
    // t is the elapsed share of the duration: with 0.2 s and frames of 0.06 s it runs 0.3, 0.6,
    // 0.9, 1.2.
    for (float t = 0.0f; t < 1.0f;) {
        t += Time::DeltaTime() / m_SelectDuration;
        PlaceAt(Mathf::Lerp(_From, _To, m_SelectCurve.Evaluate(t)));
        co_await NextFrame();
    }
    // The last t may overshoot 1 and the curve need not end at 1, so the exact end height is set
    // here.
    PlaceAt(_To);
}

void ToolButtonView::OnClick() { m_ForgeView->OnToolButton(m_Index); }

} // namespace Game
