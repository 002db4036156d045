/*
 * Brings up the shared part of a result screen: ViewBase's Show, then the sting and the caption,
 * whose words come from the derived class's GetSting and GetOutcome.
 */
#include "game/screens/ResultView.h"
#include "platform/assets/Fields.h"
#include "platform/core/SceneManager.h"
#include "platform/services/Audio.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace Game {

FORGE_DEFINE_TYPE(ResultView)

void ResultView::DeclareFields(Fields<ResultView>& _Fields)
{
    _Fields.Add("m_LevelText", &ResultView::m_LevelText);
    _Fields.Add("m_ContinueButton", &ResultView::m_ContinueButton);
}

void ResultView::Awake()
{
    ViewBase::Awake();
    m_ContinueSubscription = m_ContinueButton->m_OnClick.SubscribeScoped([this] { OnContinueButton(); });
}

void ResultView::Show(int _LevelIndex)
{
    // The overload without arguments is ViewBase's, kept visible by the header's using
    // declaration.
    Show();
    Audio::Play(GetSting());
    m_LevelText->m_Text = "LEVEL " + std::to_string(_LevelIndex) + "\n" + GetOutcome();
}

void ResultView::OnContinueButton() { SceneManager::LoadScene("Game"); }

} // namespace Game
