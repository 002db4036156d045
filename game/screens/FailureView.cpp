#include "game/screens/FailureView.h"
#include "platform/assets/Fields.h"
#include "platform/services/Audio.h"

namespace Game {

FORGE_DEFINE_TYPE(FailureView)

void FailureView::DeclareFields(Fields<FailureView>& _Fields)
{
    _Fields.Add("m_LevelText", &FailureView::m_LevelText);
    _Fields.Add("m_ContinueButton", &FailureView::m_ContinueButton);
}

void FailureView::Awake()
{
    View::Awake();
    m_ContinueToken = m_ContinueButton->m_OnClick.Subscribe([this] { OnContinueButton(); });
}

void FailureView::OnDestroy()
{
    if (m_ContinueButton) m_ContinueButton->m_OnClick.Unsubscribe(m_ContinueToken);
    View::OnDestroy();
}

void FailureView::Show(int _LevelIndex)
{
    Show();
    Audio::Play("FailureSting");
    m_LevelText->m_Text = "LEVEL " + std::to_string(_LevelIndex) + "\nFAILED";
}

void FailureView::OnContinueButton() { SceneManager::LoadScene("Game"); }

} // namespace Game
