/*
 * Opens and closes screens as the game phase changes: each change first hides the screens of the
 * old phase, then shows those of the new one. The level number is read on entering the menu and
 * reused by the result screens.
 */
#include "game/flow/UIBinding.h"
#include "game/flow/CurrencyView.h"
#include "game/flow/FailureView.h"
#include "game/flow/MainMenuView.h"
#include "game/flow/SaveManager.h"
#include "game/flow/SettingsView.h"
#include "game/flow/SuccessView.h"
#include "game/pouring/PouringView.h"
#include "platform/assets/Fields.h"

namespace Game {

FORGE_DEFINE_TYPE(UIBinding)

void UIBinding::DeclareFields(Fields<UIBinding>& _Fields) { _Fields.Add("m_RectTransform", &UIBinding::m_RectTransform); }

void UIBinding::Awake()
{
    m_PhaseToken = FSMManager::onGamePhaseChanged().Subscribe([this](GamePhase _Old, GamePhase _New) { OnGamePhaseChanged(_Old, _New); });
}

// Subscribe returns a plain token, so the handler must be removed by hand; it captures this and
// must not be called after the component is gone.
void UIBinding::OnDestroy() { FSMManager::onGamePhaseChanged().Unsubscribe(m_PhaseToken); }

void UIBinding::OnGamePhaseChanged(GamePhase _OldPhase, GamePhase _NewPhase)
{
    HideScreensOf(_OldPhase);
    ShowScreensOf(_NewPhase);
}

void UIBinding::HideScreensOf(GamePhase _Phase)
{
    switch (_Phase) {
    case GamePhase::MENU:
        MainMenuView::Instance()->Hide();
        SettingsView::Instance()->Hide();
        break;
    case GamePhase::POURING: PouringView::Instance()->Hide(); break;
    default: break;
    }
}

void UIBinding::ShowScreensOf(GamePhase _Phase)
{
    switch (_Phase) {
    case GamePhase::MENU:
        // SUCCESS and FAILURE show this stored number, so they name the level that was started
        // even if the saved one has since moved on.
        m_LevelIndex = SaveManager::Instance()->GetLevel();
        MainMenuView::Instance()->Show(m_LevelIndex);
        SettingsView::Instance()->Show();
        // HideScreensOf has no counterpart for this screen, so leaving the menu does not close it
        // here.
        CurrencyView::Instance()->Show();
        break;
    case GamePhase::POURING: PouringView::Instance()->Show(); break;
    case GamePhase::SUCCESS: SuccessView::Instance()->Show(m_LevelIndex); break;
    case GamePhase::FAILURE: FailureView::Instance()->Show(m_LevelIndex); break;
    default: break;
    }
}

} // namespace Game
