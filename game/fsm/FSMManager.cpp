/*
 * Sends phase changes to the subscribers of one program-wide event and records the new phase
 * afterwards. Start makes the first dispatch, MENU from MENU, which sets the level going.
 */
#include "game/fsm/FSMManager.h"
#include "platform/assets/Fields.h"
#include "platform/core/Time.h"

namespace Game {

FORGE_DEFINE_TYPE(FSMManager)

void FSMManager::DeclareFields(Fields<FSMManager>&) {}

static bool s_Trace = false;

FSMManager::PhaseChanged& FSMManager::onGamePhaseChanged()
{
    // Built on first use, so subscribers need not wait for a manager.
    static PhaseChanged event;
    return event;
}

void FSMManager::SetTrace(bool _Enabled) { s_Trace = _Enabled; }

void FSMManager::ChangePhase(GamePhase _GamePhase)
{
    if (s_Trace) {
        // The scene's first dispatch enters MENU from MENU: it starts the level, it changes nothing.
        const std::string change = m_Started || _GamePhase != m_CurrentPhase ? EnumName(m_CurrentPhase) + " -> " + EnumName(_GamePhase) : "start in " + EnumName(_GamePhase);
        Log::Print("frame " + std::to_string(Time::FrameCount()) + ": " + change);
    }
    // Set before the handlers run, so a change made inside the first dispatch is traced as a
    // change, not as a start.
    m_Started = true;
    PhaseChanged& event = onGamePhaseChanged();
    // During this call CurrentPhase() still gives the old phase; handlers must take the new one
    // from their second argument.
    if (event.HasSubscribers()) event.Invoke(m_CurrentPhase, _GamePhase);
    m_CurrentPhase = _GamePhase;
}

void FSMManager::Start() { ChangePhase(GamePhase::MENU); }

} // namespace Game
