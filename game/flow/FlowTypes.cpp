/*
 * Puts the four flow components into the type registry; a new one needs its own line here.
 */
#include "game/flow/FlowTypes.h"
#include "game/flow/GameManager.h"
#include "game/flow/MainMenuView.h"
#include "game/flow/Preload.h"
#include "game/flow/TrackerManager.h"

namespace Game {

void RegisterFlowTypes()
{
    TypeRegistry::Register<GameManager>();
    TypeRegistry::Register<MainMenuView>();
    TypeRegistry::Register<TrackerManager>();
    TypeRegistry::Register<Preload>();
}

} // namespace Game
