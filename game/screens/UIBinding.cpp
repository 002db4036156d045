#include "game/screens/UIBinding.h"
#include "game/fsm/FSMManager.h"
#include "game/save/SaveManager.h"
#include "game/screens/View.h"
#include "platform/assets/Fields.h"
#include "platform/ui/RectTransform.h"

namespace Game {

FORGE_DEFINE_TYPE(UIBinding)

void UIBinding::DeclareFields(Fields<UIBinding>& _Fields) { _Fields.Add("m_RectTransform", &UIBinding::m_RectTransform); }

void UIBinding::Awake()
{
    m_PhaseSubscription = FSMManager::onGamePhaseChanged().SubscribeScoped([this](GamePhase _Old, GamePhase _New) { OnGamePhaseChanged(_Old, _New); });
}

void UIBinding::OnGamePhaseChanged(GamePhase _OldPhase, GamePhase _NewPhase)
{
    // Every screen of the old phase is hidden before any of the new one shows, so a screen of
    // both (MENU to MENU on the scene's first frame) fades in again.
    const std::vector<ViewBase*> screens = FindObjectsOfType<ViewBase>();
    for (ViewBase* screen : screens)
        if (screen->HidesOnLeaving(_OldPhase)) screen->Hide();
    if (_NewPhase == GamePhase::MENU) m_LevelIndex = SaveManager::Instance()->GetLevel();
    for (ViewBase* screen : screens)
        if (screen->ShowsIn(_NewPhase)) screen->ShowInPhase(_NewPhase, m_LevelIndex);
}

} // namespace Game
