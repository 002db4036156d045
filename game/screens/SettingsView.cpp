/*
 * Shows and flips two saved switches, vibration and sound, and opens or closes the panel. The
 * switch states are kept in SaveManager, not here: a click writes the inverted value there and
 * then redraws the icon from what is stored, so icon and setting stay in step. The panel's open
 * state is held in this class.
 */
#include "game/screens/SettingsView.h"
#include "game/save/SaveManager.h"
#include "platform/assets/Fields.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Sprite.h"

namespace Game {

FORGE_DEFINE_TYPE(SettingsView)

void SettingsView::DeclareFields(Fields<SettingsView>& _Fields)
{
    _Fields.Add("m_MenuContainer", &SettingsView::m_MenuContainer);
    _Fields.Add("m_VibrationImage", &SettingsView::m_VibrationImage);
    _Fields.Add("m_VibrationOnSprite", &SettingsView::m_VibrationOnSprite);
    _Fields.Add("m_VibrationOffSprite", &SettingsView::m_VibrationOffSprite);
    _Fields.Add("m_SettingsButton", &SettingsView::m_SettingsButton);
    _Fields.Add("m_VibrationButton", &SettingsView::m_VibrationButton);
    _Fields.Add("m_SoundImage", &SettingsView::m_SoundImage);
    _Fields.Add("m_SoundOnSprite", &SettingsView::m_SoundOnSprite);
    _Fields.Add("m_SoundOffSprite", &SettingsView::m_SoundOffSprite);
    _Fields.Add("m_SoundButton", &SettingsView::m_SoundButton);
}

void SettingsView::Awake()
{
    View::Awake();
    // ShowVibration and ShowSound read the settings through this reference, so it is fetched
    // before they run.
    m_SaveManager = SaveManager::Instance();
    ShowVibration();
    ShowSound();
    // Matches m_IsMenuOpened, which starts false, so the first click opens the panel.
    m_MenuContainer->SetActive(false);
    m_SettingsSubscription = m_SettingsButton->m_OnClick.SubscribeScoped([this] { OnSettingsButton(); });
    m_VibrationSubscription = m_VibrationButton->m_OnClick.SubscribeScoped([this] { OnVibrationButton(); });
    m_SoundSubscription = m_SoundButton->m_OnClick.SubscribeScoped([this] { OnSoundButton(); });
}

void SettingsView::OnSettingsButton()
{
    m_IsMenuOpened = !m_IsMenuOpened;
    m_MenuContainer->SetActive(m_IsMenuOpened);
}

void SettingsView::OnVibrationButton()
{
    // The write comes before ShowVibration, which reads the setting back; in the other order the
    // icon would show the old state.
    m_SaveManager->SetVibrationEnabled(!m_SaveManager->IsVibrationEnabled());
    ShowVibration();
}

void SettingsView::ShowVibration()
{
    m_VibrationImage->m_Sprite = m_SaveManager->IsVibrationEnabled() ? m_VibrationOnSprite : m_VibrationOffSprite;
}

void SettingsView::OnSoundButton()
{
    m_SaveManager->SetSoundEnabled(!m_SaveManager->IsSoundEnabled());
    ShowSound();
}

void SettingsView::ShowSound() { m_SoundImage->m_Sprite = m_SaveManager->IsSoundEnabled() ? m_SoundOnSprite : m_SoundOffSprite; }

} // namespace Game
