#pragma once
// IPhaseController: a component that runs phases of a level: it starts its work when one of
// them is entered and ends it through the game controller. The phase watch (PhaseWatch) asks
// them, so a phase that nothing in the scene runs yet is said once, and goes quiet as soon as
// its controller is in the scene. Scored controllers (IPhaseScore) run their scored phase
// without saying more; derive from it virtually when a class also runs other phases.

#include "game/core/EngineNames.h"
#include "game/fsm/GamePhase.h"

namespace Game {

class IPhaseController {
public:
    virtual ~IPhaseController() = default;
    virtual bool RunsPhase(GamePhase _Phase) const = 0;
};

} // namespace Game
