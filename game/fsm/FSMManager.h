#pragma once
// FSMManager: the phase state machine. It holds the current phase and tells every handler of
// the class-wide onGamePhaseChanged event about each change, in subscription order.
//
// ChangePhase stores the new phase only after every handler has run, and never compares it with
// the current one. A handler may change the phase again: that inner change is dispatched
// completely at once, with the same old phase, and the outer call stores its own phase last.

#include "game/core/EngineNames.h"
#include "game/core/SingletonMB.h"
#include "game/fsm/GamePhase.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/TypeInfo.h"

namespace Game {

class FSMManager : public SingletonMB<FSMManager> {
    FORGE_OBJECT_TYPE(FSMManager, Component)
public:
    using PhaseChanged = Event<GamePhase, GamePhase>;
    // One list for the whole program, usable before any FSMManager exists.
    static PhaseChanged& onGamePhaseChanged();

    GamePhase CurrentPhase() const { return m_CurrentPhase; }
    void ChangePhase(GamePhase _GamePhase);

    // Prints "frame N: OLD -> NEW" for every dispatch (the runner's --trace); the scene's first,
    // MENU from MENU, prints "frame N: start in MENU".
    static void SetTrace(bool _Enabled);

    void Start() override;

private:
    GamePhase m_CurrentPhase = GamePhase::MENU;
    bool m_Started = false; // a phase was dispatched
};

} // namespace Game
