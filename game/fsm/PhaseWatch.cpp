/*
 * Notices when the level stays in a phase that no controller claims. A phase change restarts the
 * clock and asks the controllers once; Update then only compares times until the notice is due.
 * Before the first dispatch m_Unrun is false, so nothing is said.
 */
#include "game/fsm/PhaseWatch.h"
#include "game/fsm/FSMManager.h"
#include "game/fsm/PhaseController.h"
#include "platform/assets/Fields.h"
#include "platform/core/ObjectFunctions.h"
#include "platform/core/Time.h"
#include "platform/log/Log.h"
#include "platform/ui/Text.h"

namespace Game {

FORGE_DEFINE_TYPE(PhaseWatch)

void PhaseWatch::DeclareFields(Fields<PhaseWatch>& _Fields)
{
    _Fields.Add("m_Patience", &PhaseWatch::m_Patience);
    _Fields.Add("m_Notice", &PhaseWatch::m_Notice);
    _Fields.Add("m_NoticeText", &PhaseWatch::m_NoticeText);
}

void PhaseWatch::Awake()
{
    m_PhaseSubscription = FSMManager::onGamePhaseChanged().SubscribeScoped([this](GamePhase _Old, GamePhase _New) { OnGamePhaseChanged(_Old, _New); });
    if (m_Notice) m_Notice->SetActive(false);
}

std::string PhaseWatch::NoticeFor(GamePhase _Phase)
{
    return "This build of the game ends here: nothing runs the " + EnumName(_Phase) + " phase yet.";
}

void PhaseWatch::OnGamePhaseChanged(GamePhase, GamePhase _NewPhase)
{
    m_Phase = _NewPhase;
    m_EnteredAt = Time::GetTime();
    m_Unrun = true;
    // Controllers are asked only at this moment: one that joins the scene later counts from the
    // next phase change on.
    for (const IPhaseController* controller : FindObjectsOfType<IPhaseController>()) {
        if (controller->RunsPhase(_NewPhase)) m_Unrun = false;
    }
    // Entering a phase, even the same one again, hides the old notice and allows a new one.
    m_Said = false;
    if (m_Notice) m_Notice->SetActive(false);
}

void PhaseWatch::Update()
{
    // With a patience of 5 and a phase entered at 12 s, the first frame at or after 17 s speaks.
    if (!m_Unrun || m_Said || Time::GetTime() - m_EnteredAt < m_Patience) return;
    m_Said = true;
    const std::string notice = NoticeFor(m_Phase);
    Log::Info(notice);
    // The screen notice is optional; the log line is written without it too.
    if (m_Notice) {
        if (m_NoticeText) m_NoticeText->m_Text = notice;
        m_Notice->SetActive(true);
    }
}

} // namespace Game
