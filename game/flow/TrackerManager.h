#pragma once
// TrackerManager: reports the start and the outcome of every level to the analytics service and
// to the log.

#include "game/core/EngineNames.h"
#include "game/fsm/GamePhase.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Object.h"
#include "platform/core/TypeInfo.h"

namespace Game {

class FSMManager;
class GameManager;
class SaveManager;

class TrackerManager : public Component {
    FORGE_OBJECT_TYPE(TrackerManager, Component)
public:
    Ref<FSMManager> m_FSMManager;
    Ref<GameManager> m_GameManager;
    Ref<SaveManager> m_SaveManager;
    int32_t m_LevelIndex = 0;

    void Awake() override;

private:
    void OnGamePhaseChanged(GamePhase _OldPhase, GamePhase _NewPhase);
    EventSubscription m_PhaseSubscription;
};

} // namespace Game
