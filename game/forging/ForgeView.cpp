/*
 * Passes button presses on to ForgeManager and carries out what it asks of the screen: hints,
 * locked buttons, the selected tool and the guiding hand. Awake fetches the manager and subscribes
 * the three fixed buttons, so it has to run before they are used. Tool buttons are known by their
 * position in m_ToolButtons, the same index that is sent to the manager. The hand is run by two
 * sequences, one for its opacity and one for its position, which ShowHand stops and starts
 * together.
 */
#include "game/forging/ForgeView.h"
#include "game/data/ToolData.h"
#include "game/forging/ForgeManager.h"
#include "game/forging/ToolButtonView.h"
#include "platform/assets/Fields.h"
#include "platform/assets/Instantiate.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/math/Elementary.h"
#include "platform/math/Mathf.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"

namespace Game {

FORGE_DEFINE_TYPE(ForgeView)

void ForgeView::DeclareFields(Fields<ForgeView>& _Fields)
{
    _Fields.Add("m_ToolButtonView", &ForgeView::m_ToolButtonView);
    _Fields.Add("m_ToolButtonContainer", &ForgeView::m_ToolButtonContainer);
    _Fields.Add("m_ReturnButton", &ForgeView::m_ReturnButton);
    _Fields.Add("m_ReturnIconTr", &ForgeView::m_ReturnIconTr);
    _Fields.Add("m_ValidationButton", &ForgeView::m_ValidationButton);
    _Fields.Add("m_RestartButton", &ForgeView::m_RestartButton);
    _Fields.Add("m_TutoTool", &ForgeView::m_TutoTool);
    _Fields.Add("m_TutoReturn", &ForgeView::m_TutoReturn);
    _Fields.Add("m_TutoValidation", &ForgeView::m_TutoValidation);
    _Fields.Add("m_HandGroup", &ForgeView::m_HandGroup);
    _Fields.Add("m_HandTr", &ForgeView::m_HandTr);
    _Fields.Add("m_HandDuration", &ForgeView::m_HandDuration);
    _Fields.Add("m_HandCenterExtent", &ForgeView::m_HandCenterExtent);
    _Fields.Add("m_HandRadius", &ForgeView::m_HandRadius);
    _Fields.Add("m_HandShowDuration", &ForgeView::m_HandShowDuration);
    _Fields.Add("m_HandShowCurve", &ForgeView::m_HandShowCurve);
}

void ForgeView::Awake()
{
    View::Awake();
    m_ForgeManager = ForgeManager::Instance();
    m_HandGroup->m_Alpha = 0.0f;
    m_ReturnSubscription = m_ReturnButton->m_OnClick.SubscribeScoped([this] { OnReturnButton(); });
    m_ValidationSubscription = m_ValidationButton->m_OnClick.SubscribeScoped([this] { OnValidationButton(); });
    m_RestartSubscription = m_RestartButton->m_OnClick.SubscribeScoped([this] { OnRestartButton(); });
}

void ForgeView::RegisterTool(const ToolData& _ToolData, bool _Enabled, int _LevelIndex)
{
    ToolButtonView* button = Instantiate(*m_ToolButtonView, m_ToolButtonContainer.Get());
    // Named after its tool, so that a script or a dump can tell the buttons apart.
    if (_ToolData.m_Tool) button->GetGameObject()->SetName(_ToolData.m_Tool->GetName() + "Button");
    // The index is the list's size before the button is added, so the first button gets 0 and the
    // index equals its position in m_ToolButtons. SelectTool relies on that match.
    button->Init(static_cast<int>(m_ToolButtons.size()), _ToolData.m_Icon, _Enabled, _LevelIndex);
    m_ToolButtons.push_back(button);
}

// Goes through the whole list so that at most one button stays selected; an index outside it, such
// as -1, unselects them all.
void ForgeView::SelectTool(int _Index, bool _Animated)
{
    for (size_t i = 0; i < m_ToolButtons.size(); ++i) {
        if (static_cast<int>(i) == _Index) m_ToolButtons[i]->Select(_Animated);
        else m_ToolButtons[i]->Unselect(_Animated);
    }
}

void ForgeView::OnToolButton(int _Index)
{
    SelectTool(_Index, true);
    m_ForgeManager->OnSelectTool(_Index);
}

void ForgeView::ShowToolHint(bool _Show) { m_TutoTool->SetActive(_Show); }
void ForgeView::ShowReturnHint(bool _Show) { m_TutoReturn->SetActive(_Show); }
void ForgeView::ShowValidationHint(bool _Show) { m_TutoValidation->SetActive(_Show); }
void ForgeView::SetReturnInteractable(bool _Interactable) { SetInteractable(*m_ReturnButton, _Interactable); }
void ForgeView::SetValidationInteractable(bool _Interactable) { SetInteractable(*m_ValidationButton, _Interactable); }

// The fade needs a CanvasGroup on the button's object; without one the button is still locked or
// unlocked, but looks the same.
void ForgeView::SetInteractable(Button& _Button, bool _Interactable)
{
    _Button.m_Interactable = _Interactable;
    // A button out of reach fades with its icon, so that it reads as waiting.
    if (CanvasGroup* group = _Button.GetComponent<CanvasGroup>()) group->m_Alpha = _Interactable ? 1.0f : c_UnavailableAlpha;
}

void ForgeView::ShowHand(bool _Show)
{
    // Only the hand runs sequences on this screen: one fade and one figure eight at a time.
    StopAllSequences();
    StartSequence(FadeHand(_Show));
    // When hiding, the figure eight is not restarted, so the hand fades out at the spot where it
    // was stopped.
    if (_Show) StartSequence(FigureEight());
}

Sequence ForgeView::FadeHand(bool _Show)
{
    const float from = _Show ? 0.0f : 1.0f;
    const float to = _Show ? 1.0f : 0.0f;
    for (float t = 0.0f; t < 1.0f;) {
        // Progress is a share of m_HandShowDuration: at 0.5 seconds, frames of 0.125 seconds add a
        // quarter each and the loop ends after four.
        t += Time::DeltaTime() / m_HandShowDuration;
        m_HandGroup->m_Alpha = Mathf::Lerp(from, to, m_HandShowCurve.Evaluate(t));
        co_await NextFrame();
    }
    // The last step may overshoot 1 and the curve need not end at 1, so the final opacity is set
    // outright.
    m_HandGroup->m_Alpha = to;
}

// Each quarter of the time draws half a circle round one of two centres. The first goes from angle
// PI to 0 round the left centre, from x = -extent - radius over the top to x = -extent + radius.
// The next starts at x = extent - radius, so the path joins up in the middle when radius and
// extent are equal.
Sequence ForgeView::FigureEight()
{
    struct Quarter {
        float centre; // along x, in units of m_HandCenterExtent
        float from;
        float to;
    };
    // Over the left loop, through the middle, under the right loop, over it back to the
    // middle, and under the left loop home.
    const Quarter quarters[] = {{-1.0f, Mathf::PI, 0.0f}, {1.0f, Mathf::PI, 2.0f * Mathf::PI}, {1.0f, 0.0f, Mathf::PI}, {-1.0f, 2.0f * Mathf::PI, Mathf::PI}};
    const float quarterDuration = m_HandDuration / 4.0f;
    // A duration of zero, below zero or NaN leaves the hand where it is, as it would otherwise be
    // a divisor below.
    if (!(quarterDuration > 0.0f)) co_return;
    // Has no end of its own; the StopAllSequences in ShowHand ends it.
    while (true) {
        for (const Quarter& quarter : quarters) {
            for (float t = 0.0f; t < 1.0f;) {
                const float angle = Mathf::Lerp(quarter.from, quarter.to, t);
                const Vector2 centre(quarter.centre * m_HandCenterExtent, 0.0f);
                m_HandTr->SetAnchoredPosition(centre + Vector2(Mathf::Cos(angle), Mathf::Sin(angle)) * m_HandRadius);
                t += Time::DeltaTime() / quarterDuration;
                co_await NextFrame();
            }
        }
    }
}

void ForgeView::OnReturnButton()
{
    m_IsReturned = !m_IsReturned;
    // Only x is mirrored, so the scale set on the icon's other axes is kept.
    Vector3 scale = m_ReturnIconTr->GetLocalScale();
    scale.x = m_IsReturned ? -1.0f : 1.0f;
    m_ReturnIconTr->SetLocalScale(scale);
    m_ForgeManager->OnReturnKey();
}

void ForgeView::OnValidationButton() { m_ForgeManager->Validation(); }

void ForgeView::OnRestartButton() { SceneManager::LoadScene("Game"); }

} // namespace Game
