/*
 * Pins down the order in which a phase change is announced and stored. Listeners added through
 * Listen write one entry per call into a shared record, with the event's two phases and the phase
 * the machine holds at that moment, so an expected list shows who was called, in what order, and
 * whether the new phase was stored yet.
 */
#include "game/fsm/FSMManager.h"
#include "tests/support/RuntimeFixture.h"

#include <gmock/gmock.h>

using namespace Game;
using ::testing::ElementsAre;

namespace {

class PhaseMachine : public TestSupport::RuntimeFixture {
protected:
    void SetUp() override
    {
        RuntimeFixture::SetUp();
        m_Machine = GameObject::Create("FSM")->AddComponent<FSMManager>();
    }
    void TearDown() override
    {
        // The event is reached through a static accessor, not through this machine, and each
        // handler captures the fixture; one left subscribed would hold a dangling pointer in the
        // next test.
        for (EventToken token : m_Tokens) FSMManager::onGamePhaseChanged().Unsubscribe(token);
        RuntimeFixture::TearDown();
    }
    // Records "name(OLD>NEW|current)" for every call.
    void Listen(const std::string& _Name, std::function<void(GamePhase, GamePhase)> _Then = {})
    {
        m_Tokens.push_back(FSMManager::onGamePhaseChanged().Subscribe([this, _Name, _Then](GamePhase _Old, GamePhase _New) {
            m_Calls.push_back(_Name + "(" + EnumName(_Old) + ">" + EnumName(_New) + "|" + EnumName(m_Machine->CurrentPhase()) + ")");
            if (_Then) _Then(_Old, _New);
        }));
    }

    FSMManager* m_Machine = nullptr;
    std::vector<EventToken> m_Tokens;
    std::vector<std::string> m_Calls;
};

} // namespace

TEST_F(PhaseMachine, FirstFrameEntersMenuFromMenu)
{
    Listen("a");
    // The listener was added after the machine was created and still hears the first entry, so
    // that entry is dispatched by the frame and not by AddComponent.
    RunFrames(1);
    EXPECT_THAT(m_Calls, ElementsAre("a(MENU>MENU|MENU)"));
}

TEST_F(PhaseMachine, ChangingToTheCurrentPhaseDispatchesAgain)
{
    Listen("a");
    m_Machine->ChangePhase(GamePhase::CUT);
    m_Machine->ChangePhase(GamePhase::CUT);
    // The phase is stored after the handlers return: the first call still reads MENU, the second
    // CUT.
    EXPECT_THAT(m_Calls, ElementsAre("a(MENU>CUT|MENU)", "a(CUT>CUT|CUT)"));
}

TEST_F(PhaseMachine, AChangeInsideAHandlerIsDispatchedAtOnceAndTheOuterPhaseIsStoredLast)
{
    Listen("first");
    Listen("decides", [this](GamePhase, GamePhase _New) {
        if (_New == GamePhase::PRE_VALIDATION) m_Machine->ChangePhase(GamePhase::OBJECT_TRANSITION);
    });
    Listen("last");
    m_Machine->ChangePhase(GamePhase::PRE_VALIDATION);
    EXPECT_THAT(m_Calls, ElementsAre("first(MENU>PRE_VALIDATION|MENU)", "decides(MENU>PRE_VALIDATION|MENU)",
                                     "first(MENU>OBJECT_TRANSITION|MENU)", "decides(MENU>OBJECT_TRANSITION|MENU)",
                                     "last(MENU>OBJECT_TRANSITION|MENU)", "last(MENU>PRE_VALIDATION|OBJECT_TRANSITION)"));
    // The game moved on to the object transition, but the record says PRE_VALIDATION, and the
    // next change reports it as the old phase.
    EXPECT_EQ(m_Machine->CurrentPhase(), GamePhase::PRE_VALIDATION);
    m_Calls.clear();
    m_Machine->ChangePhase(GamePhase::CUT);
    EXPECT_EQ(m_Calls.front(), "first(PRE_VALIDATION>CUT|PRE_VALIDATION)");
}
