#pragma once
// The main menu: the level caption, the level's icon and the Play button.

#include "game/core/EngineNames.h"
#include "game/fsm/GamePhase.h"
#include "game/screens/View.h"
#include "platform/core/Event.h"
#include "platform/core/Object.h"
#include "platform/core/TypeInfo.h"

#include <memory>

namespace Engine {
class Button;
class Image;
class Sprite;
class Text;
} // namespace Engine

namespace Game {

class MainMenuView : public View<MainMenuView> {
    FORGE_OBJECT_TYPE(MainMenuView, ViewBase)
public:
    Ref<Text> m_LevelText;
    Ref<Image> m_LevelIcon;
    Ref<Button> m_PlayButton;

    void Awake() override;
    bool ShowsIn(GamePhase _Phase) const override { return _Phase == GamePhase::MENU; }
    void ShowInPhase(GamePhase, int32_t _LevelIndex) override { Show(_LevelIndex); }
    using ViewBase::Show;
    // Shows the screen with the caption "LEVEL n".
    void Show(int _Level);
    void SetIcon(const std::shared_ptr<const Sprite>& _Sprite);
    void OnPlayButton();

private:
    EventSubscription m_PlaySubscription;
};

} // namespace Game
