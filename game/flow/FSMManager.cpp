/*
 * Announces each phase change to the subscribers of one shared event, then stores the new phase;
 * Start opens with MENU.
 */
#include "game/flow/FSMManager.h"
#include "platform/assets/Fields.h"

namespace Game {

FORGE_DEFINE_TYPE(FSMManager)

void FSMManager::DeclareFields(Fields<FSMManager>&) {}

static bool s_Trace = false;

FSMManager::PhaseChanged& FSMManager::onGamePhaseChanged()
{
    // Built on the first call, so a component can subscribe before any manager instance exists.
    static PhaseChanged event;
    return event;
}

void FSMManager::SetTrace(bool _Enabled) { s_Trace = _Enabled; }

void FSMManager::ChangePhase(GamePhase _GamePhase)
{
    if (s_Trace) Log::Print("frame " + std::to_string(Time::FrameCount()) + ": " + EnumName(m_CurrentPhase) + " -> " + EnumName(_GamePhase));
    PhaseChanged& event = onGamePhaseChanged();
    if (event.HasSubscribers()) event.Invoke(m_CurrentPhase, _GamePhase);
    // Stored after the event, so during it m_CurrentPhase still holds the old phase.
    m_CurrentPhase = _GamePhase;
}

void FSMManager::Start() { ChangePhase(GamePhase::MENU); }

} // namespace Game
