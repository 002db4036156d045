/*
 * Fills in the menu's level caption and icon, and hands the Play click to
 * GameManager::OnStartGame.
 */
#include "game/flow/MainMenuView.h"
#include "game/flow/GameManager.h"
#include "platform/assets/Fields.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace Game {

FORGE_DEFINE_TYPE(MainMenuView)

void MainMenuView::DeclareFields(Fields<MainMenuView>& _Fields)
{
    _Fields.Add("m_LevelText", &MainMenuView::m_LevelText);
    _Fields.Add("m_LevelIcon", &MainMenuView::m_LevelIcon);
    _Fields.Add("m_PlayButton", &MainMenuView::m_PlayButton);
}

void MainMenuView::Awake()
{
    View::Awake();
    // Held in a member, so the handler, which captures this, stays subscribed only as long as the
    // view exists.
    m_PlaySubscription = m_PlayButton->m_OnClick.SubscribeScoped([this] { OnPlayButton(); });
}

void MainMenuView::Show(int _Level)
{
    // The overload without arguments comes from ViewBase, so this is not recursion.
    Show();
    m_LevelText->m_Text = "LEVEL " + std::to_string(_Level);
}

void MainMenuView::SetIcon(const std::shared_ptr<const Sprite>& _Sprite) { m_LevelIcon->m_Sprite = _Sprite; }

void MainMenuView::OnPlayButton() { GameManager::Instance()->OnStartGame(); }

} // namespace Game
