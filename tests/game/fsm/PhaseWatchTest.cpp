// The phase watch: a phase that nothing in the scene runs is said once after a while; a phase
// that has its controller never is.

#include "game/fsm/FSMManager.h"
#include "game/fsm/PhaseController.h"
#include "game/fsm/PhaseWatch.h"
#include "platform/assets/Fields.h"
#include "platform/log/Log.h"
#include "platform/ui/Text.h"
#include "tests/support/RuntimeFixture.h"

#include <gtest/gtest.h>

using namespace Game;

namespace {

// Claims FORGE alone, so one scene offers both a phase that is run and, in SOAKING or
// MENU_TO_POURING, phases that are not.
class ForgeController : public Component, public IPhaseController {
    FORGE_OBJECT_TYPE(ForgeController, Component)
public:
    bool RunsPhase(GamePhase _Phase) const override { return _Phase == GamePhase::FORGE; }
};

FORGE_DEFINE_TYPE(ForgeController)
void ForgeController::DeclareFields(Fields<ForgeController>&) {}

} // namespace

class Watch : public TestSupport::RuntimeFixture {
protected:
    void SetUp() override
    {
        RuntimeFixture::SetUp();
        GameObject::Create("Forge")->AddComponent<ForgeController>();
        m_Notice = GameObject::Create("Notice");
        m_Text = m_Notice->AddComponent<Text>();
        GameObject* object = GameObject::Create("Watch");
        // Kept inactive until the patience and the notice are set, so the watch wakes with its
        // fields filled in.
        object->SetActive(false);
        m_Watch = object->AddComponent<PhaseWatch>();
        m_Watch->m_Patience = 2.0f;
        m_Watch->m_Notice = m_Notice;
        m_Watch->m_NoticeText = m_Text;
        object->SetActive(true);
    }
    // Raises the event directly instead of calling ChangePhase, so a test can announce whichever
    // pair of phases it needs.
    static void Enter(GamePhase _Old, GamePhase _New) { FSMManager::onGamePhaseChanged().Invoke(_Old, _New); }

    LogCapture m_Log;
    GameObject* m_Notice = nullptr;
    Text* m_Text = nullptr;
    PhaseWatch* m_Watch = nullptr;
};

TEST_F(Watch, APhaseNothingRunsIsSaidOnceAfterThePatience)
{
    // SetUp does not hide the notice; the watch does so itself when it wakes.
    EXPECT_FALSE(m_Notice->IsActiveSelf());
    Enter(GamePhase::SOAKING_TRANSITION, GamePhase::SOAKING);
    // At 60 frames a second this is 1.83 s; the 20 frames after it make 2.17 s, just past the
    // patience of 2.
    RunFrames(110); // under two seconds
    EXPECT_FALSE(m_Notice->IsActiveSelf());
    RunFrames(20);
    EXPECT_TRUE(m_Notice->IsActiveSelf());
    EXPECT_EQ(m_Text->m_Text, PhaseWatch::NoticeFor(GamePhase::SOAKING));
    EXPECT_NE(m_Text->m_Text.find("SOAKING"), std::string::npos);
    // Five more seconds in the same phase would leave room for two further notices if the timer
    // started again.
    RunFrames(300);
    EXPECT_EQ(m_Log.Count(PhaseWatch::NoticeFor(GamePhase::SOAKING)), 1u);
    // The next phase takes the notice down.
    Enter(GamePhase::SOAKING, GamePhase::FORGE);
    EXPECT_FALSE(m_Notice->IsActiveSelf());
}

TEST_F(Watch, APhaseWithItsControllerIsNeverSaid)
{
    Enter(GamePhase::OBJECT_TRANSITION, GamePhase::FORGE);
    // About 6.7 s, more than three times the patience.
    RunFrames(400);
    EXPECT_FALSE(m_Notice->IsActiveSelf());
    EXPECT_FALSE(m_Log.Contains("This build of the game ends here"));
}

TEST_F(Watch, APhaseThatEndsInTimeIsNotSaid)
{
    Enter(GamePhase::MENU, GamePhase::MENU_TO_POURING);
    // One second of a phase without a controller, then 3.3 s of FORGE. Were the wait not dropped
    // at the change, it would pass two seconds during FORGE and the message would be logged.
    RunFrames(60);
    Enter(GamePhase::MENU_TO_POURING, GamePhase::FORGE);
    RunFrames(200);
    EXPECT_FALSE(m_Log.Contains("This build of the game ends here"));
}
