/*
 * Listens to the phase changes of FSMManager and turns MENU, SUCCESS and FAILURE into the start,
 * complete and fail events of one level. The score goes to the log only; the analytics event
 * carries just the status and the level name.
 */
#include "game/flow/TrackerManager.h"
#include "game/core/Format.h"
#include "game/flow/GameManager.h"
#include "game/fsm/FSMManager.h"
#include "game/save/SaveManager.h"
#include "platform/assets/Fields.h"
#include "platform/log/Log.h"
#include "platform/services/Analytics.h"

namespace Game {

FORGE_DEFINE_TYPE(TrackerManager)

void TrackerManager::DeclareFields(Fields<TrackerManager>&) {}

void TrackerManager::Awake()
{
    m_FSMManager = FSMManager::Instance();
    m_GameManager = GameManager::Instance();
    m_SaveManager = SaveManager::Instance();
    // Read once and not refreshed, so the outcome is reported under the same number as the start,
    // even if SaveManager::LevelUp has raised the saved level in between.
    m_LevelIndex = m_SaveManager->GetLevel();
    m_PhaseSubscription = FSMManager::onGamePhaseChanged().SubscribeScoped([this](GamePhase _Old, GamePhase _New) { OnGamePhaseChanged(_Old, _New); });
}

void TrackerManager::OnGamePhaseChanged(GamePhase, GamePhase _NewPhase)
{
    const std::string level = std::to_string(m_LevelIndex);
    // Saved level 3 is reported as "Level_3".
    const std::string name = "Level_" + level;
    switch (_NewPhase) {
    case GamePhase::MENU:
        Log::Debug("Track start | level : " + level);
        Analytics::ProgressionEvent(ProgressionStatus::START, name);
        break;
    case GamePhase::SUCCESS:
        Log::Debug("Track success | level : " + level + " | score : " + FormatFloat(m_GameManager->GetScore()));
        Analytics::ProgressionEvent(ProgressionStatus::COMPLETE, name);
        break;
    case GamePhase::FAILURE:
        Log::Debug("Track failure | level : " + level + " | score : " + FormatFloat(m_GameManager->GetScore()));
        Analytics::ProgressionEvent(ProgressionStatus::FAIL, name);
        break;
    default: break;
    }
}

} // namespace Game
