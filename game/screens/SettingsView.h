#pragma once
// The settings button and its panel with the vibration and sound switches.

#include "game/core/EngineNames.h"
#include "game/fsm/GamePhase.h"
#include "game/screens/View.h"
#include "platform/core/Event.h"
#include "platform/core/Object.h"
#include "platform/core/TypeInfo.h"

#include <memory>

namespace Engine {
class Button;
class GameObject;
class Image;
class Sprite;
} // namespace Engine

namespace Game {

class SaveManager;

class SettingsView : public View<SettingsView> {
    FORGE_OBJECT_TYPE(SettingsView, ViewBase)
public:
    Ref<GameObject> m_MenuContainer;
    Ref<Image> m_VibrationImage;
    std::shared_ptr<const Sprite> m_VibrationOnSprite;
    std::shared_ptr<const Sprite> m_VibrationOffSprite;
    Ref<Button> m_SettingsButton;
    Ref<Button> m_VibrationButton;
    Ref<Image> m_SoundImage;
    std::shared_ptr<const Sprite> m_SoundOnSprite;
    std::shared_ptr<const Sprite> m_SoundOffSprite;
    Ref<Button> m_SoundButton;
    bool m_IsMenuOpened = false;
    Ref<SaveManager> m_SaveManager;

    // The screen's own set-up, then the switches show the stored settings and the panel is closed.
    void Awake() override;
    bool ShowsIn(GamePhase _Phase) const override { return _Phase == GamePhase::MENU; }
    void OnSettingsButton();
    void OnVibrationButton();
    // Sound on or off, saved, and heard at once (the master mute).
    void OnSoundButton();

private:
    void ShowVibration();
    void ShowSound();
    EventSubscription m_SettingsSubscription;
    EventSubscription m_VibrationSubscription;
    EventSubscription m_SoundSubscription;
};

} // namespace Game
