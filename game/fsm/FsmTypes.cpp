/*
 * Enters the phase code's three component types in the type registry with one call.
 */
#include "game/fsm/FsmTypes.h"
#include "game/fsm/FSMManager.h"
#include "game/fsm/PhaseScorePreview.h"
#include "game/fsm/PhaseWatch.h"

namespace Game {

void RegisterFsmTypes()
{
    TypeRegistry::Register<FSMManager>();
    TypeRegistry::Register<PhaseWatch>();
    TypeRegistry::Register<PhaseScorePreview>();
}

} // namespace Game
