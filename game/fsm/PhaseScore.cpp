/*
 * Finds a scored phase's controller by asking those in the scene one by one; the first match wins.
 */
#include "game/fsm/PhaseScore.h"
#include "platform/core/ObjectFunctions.h"

namespace Game {

IPhaseScore* FindPhaseScore(ScoredPhase _Phase)
{
    for (IPhaseScore* controller : FindObjectsOfType<IPhaseScore>()) {
        if (controller->GetScoredPhase() == _Phase) return controller;
    }
    return nullptr;
}

} // namespace Game
