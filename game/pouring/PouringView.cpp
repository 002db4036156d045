/*
 * Shows the step counter, the metal buttons, the tutorial hints and the pour and trash buttons,
 * and forwards the player's input to the PouringManager. The manager in turn calls back to
 * register metals, fade their buttons and switch controls on or off. m_MetalButtons keeps the
 * order of registration, and its first entry is the one selected after a metal has been used up.
 * Holding to pour is reported as separate press and release events, both of which pass only while
 * m_IsSpreadable is set.
 */
#include "game/pouring/PouringView.h"
#include "game/pouring/MetalButton.h"
#include "game/pouring/PouringManager.h"
#include "platform/assets/Fields.h"
#include "platform/assets/Instantiate.h"
#include "platform/core/Time.h"
#include "platform/math/Mathf.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace Game {

FORGE_DEFINE_TYPE(PouringView)

void PouringView::DeclareFields(Fields<PouringView>& _Fields)
{
    _Fields.Add("m_StepText", &PouringView::m_StepText);
    _Fields.Add("m_TrashButton", &PouringView::m_TrashButton);
    _Fields.Add("m_MetalButton", &PouringView::m_MetalButton);
    _Fields.Add("m_MetalContainer", &PouringView::m_MetalContainer);
    _Fields.Add("m_MetalContainerGroup", &PouringView::m_MetalContainerGroup);
    _Fields.Add("m_TutoColorArrow", &PouringView::m_TutoColorArrow);
    _Fields.Add("m_TutoColorText", &PouringView::m_TutoColorText);
    _Fields.Add("m_TutoPourText", &PouringView::m_TutoPourText);
    _Fields.Add("m_PourButton", &PouringView::m_PourButton);
    _Fields.Add("m_HighlightTutoColor", &PouringView::m_HighlightTutoColor);
}

void PouringView::Awake()
{
    View::Awake();
    m_PouringManager = PouringManager::Instance();
    // Starts the metal buttons invisible and out of reach, which is the state a fade-in begins
    // from. Not blocking raycasts lets touches reach whatever lies behind the group.
    m_MetalContainerGroup->m_Alpha = 0.0f;
    m_MetalContainerGroup->m_Interactable = false;
    m_MetalContainerGroup->m_BlocksRaycasts = false;
    Button* pour = m_PourButton->GetComponent<Button>();
    m_PressSubscription = pour->m_OnPress.SubscribeScoped([this] { OnSpreadDown(); });
    m_ReleaseSubscription = pour->m_OnRelease.SubscribeScoped([this] { OnSpreadUp(); });
    m_TrashSubscription = m_TrashButton->m_OnClick.SubscribeScoped([this] { OnTrash(); });
}

void PouringView::SetStep(int _Step, int _TotalStep)
{
    // A level with a single pour shows no counter; the second of three pours reads "Step 2/3".
    m_StepText->m_Text = _TotalStep < 2 ? "" : "Step " + std::to_string(_Step) + "/" + std::to_string(_TotalStep);
}

void PouringView::EnableTrashButton(bool _Enable) { m_TrashButton->m_Interactable = _Enable; }

void PouringView::SetActiveTrashButton(bool _Active) { m_TrashButton->GetGameObject()->SetActive(_Active); }

void PouringView::SetActivePourButton(bool _Active) { m_PourButton->SetActive(_Active); }

void PouringView::EnablePourTuto(bool _Enable) { m_TutoPourText->SetActive(_Enable); }

void PouringView::EnableColorTuto(bool _Enable)
{
    m_TutoColorArrow->SetActive(_Enable);
    m_TutoColorText->SetActive(_Enable);
    if (_Enable) {
        for (const Ref<MetalButton>& button : m_MetalButtons) button->SetHighlightColor();
    }
}

void PouringView::EnableMetalButtons(bool _Enable)
{
    // The flag changes at once, while the fade still has to run, so it tells what was last asked
    // for and not what is visible yet.
    m_AreMetalButtonsEnabled = _Enable;
    StartSequence(FadeMetalButtons(_Enable));
}

Sequence PouringView::FadeMetalButtons(bool _Enable)
{
    // Out of reach at once when going; reachable only once fully there when coming.
    if (!_Enable) {
        m_MetalContainerGroup->m_Interactable = false;
        m_MetalContainerGroup->m_BlocksRaycasts = false;
    }
    // The fade starts from a fixed end and not from the current alpha, so it looks smooth only
    // when the group is fully hidden or fully shown beforehand.
    const float from = _Enable ? 0.0f : 1.0f;
    const float to = _Enable ? 1.0f : 0.0f;
    float t = 0.0f;
    while (t < 1.0f) {
        t += Time::DeltaTime() / c_MetalFadeDuration;
        m_MetalContainerGroup->m_Alpha = Mathf::Lerp(from, to, t);
        co_await NextFrame();
    }
    // The loop's last progress value can pass 1, so the final alpha is set exactly.
    m_MetalContainerGroup->m_Alpha = to;
    if (_Enable) {
        m_MetalContainerGroup->m_Interactable = true;
        m_MetalContainerGroup->m_BlocksRaycasts = true;
    }
}

void PouringView::RegisterMetal(std::shared_ptr<const MetalData> _MetalData, bool _Selected)
{
    MetalButton* button = Instantiate(*m_MetalButton, m_MetalContainer.Get());
    button->Init(std::move(_MetalData));
    if (_Selected) button->Select();
    else button->Unselect();
    m_MetalButtons.push_back(button);
}

void PouringView::UnregisterMetal(const std::shared_ptr<const MetalData>& _MetalData)
{
    // Compares pointers, not contents, so it takes the same MetalData object that was given to
    // RegisterMetal.
    const auto found = std::find_if(m_MetalButtons.begin(), m_MetalButtons.end(),
                                    [&](const Ref<MetalButton>& _Button) { return _Button->GetData() == _MetalData; });
    if (found != m_MetalButtons.end()) {
        Destroy((*found)->GetGameObject());
        // Comes after Destroy, which still needs the iterator, and before the loop below, which
        // must not touch the button being destroyed.
        m_MetalButtons.erase(found);
    }
    // Runs even when no button matched. The manager removes the same metal from its own list, so
    // the first button here stands for the metal it selects next.
    for (const Ref<MetalButton>& button : m_MetalButtons) button->Unselect();
    if (!m_MetalButtons.empty()) m_MetalButtons.front()->Select();
}

void PouringView::ClearMetalButtons()
{
    for (const Ref<MetalButton>& button : m_MetalButtons) {
        // An entry may already be empty, so it is tested before use.
        if (button) Destroy(button->GetGameObject());
    }
    m_MetalButtons.clear();
}

void PouringView::OnSpreadDown()
{
    if (m_IsSpreadable) m_PouringManager->OnPlayPouring();
}

void PouringView::OnSpreadUp()
{
    if (m_IsSpreadable) m_PouringManager->OnStopPouring();
}

void PouringView::OnTrash() { m_PouringManager->OnTrash(); }

void PouringView::SelectMetal(std::shared_ptr<const MetalData> _MetalData)
{
    // Clears the marks on all buttons and sets none, so marking the chosen one is left to the
    // caller.
    for (const Ref<MetalButton>& button : m_MetalButtons) button->Unselect();
    m_PouringManager->SelectMetal(std::move(_MetalData));
}

} // namespace Game
