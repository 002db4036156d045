#include "game/screens/SuccessView.h"
#include "platform/assets/Fields.h"
#include "platform/services/Audio.h"

namespace Game {

FORGE_DEFINE_TYPE(SuccessView)

void SuccessView::DeclareFields(Fields<SuccessView>& _Fields)
{
    _Fields.Add("m_LevelText", &SuccessView::m_LevelText);
    _Fields.Add("m_PictoSystem", &SuccessView::m_PictoSystem);
    _Fields.Add("m_BarSystem", &SuccessView::m_BarSystem);
    _Fields.Add("m_ContinueButton", &SuccessView::m_ContinueButton);
}

void SuccessView::Awake()
{
    View::Awake();
    m_ContinueToken = m_ContinueButton->m_OnClick.Subscribe([this] { OnContinueButton(); });
}

void SuccessView::OnDestroy()
{
    if (m_ContinueButton) m_ContinueButton->m_OnClick.Unsubscribe(m_ContinueToken);
    View::OnDestroy();
}

void SuccessView::SetSuccessData(float _MaxPercent, const std::vector<float>& _Percents, const std::vector<std::shared_ptr<const Sprite>>& _Pictos)
{
    m_BarSystem->SetPrecision(_MaxPercent);
    m_PictoSystem->InitPictoSystem(_Percents, _Pictos);
}

void SuccessView::Show(int _LevelIndex)
{
    Show();
    Audio::Play("SuccessSting");
    m_LevelText->m_Text = "LEVEL " + std::to_string(_LevelIndex) + "\nCOMPLETED";
}

void SuccessView::OnContinueButton() { SceneManager::LoadScene("Game"); }

} // namespace Game
