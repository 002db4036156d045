/*
 * Runs the GameManager of the loaded Game scene through success, failure, haptics and the
 * development keys. A test first gives the level its phase flags with PlayLevel, then creates one
 * fixed score per phase with Score, and only then calls OnSuccess, which combines the flags and
 * the scores. Results are read back from GetScore, the texts of SuccessView, the stored
 * preferences, the log and the runtime's record of played haptics.
 */
#include "game/flow/GameManager.h"
#include "game/fsm/FSMManager.h"
#include "game/save/SaveManager.h"
#include "game/screens/BarSystem.h"
#include "game/screens/PictoSystem.h"
#include "game/screens/SuccessView.h"
#include "game/screens/UpdatePictoInfo.h"
#include "platform/input/Input.h"
#include "platform/services/PreferenceStore.h"
#include "platform/ui/Text.h"
#include "tests/support/FixedScores.h"
#include "tests/support/RuntimeFixture.h"

#include <gmock/gmock.h>

using namespace Game;
using ::testing::ElementsAre;

class GameController : public TestSupport::RuntimeFixture {
protected:
    void SetUp() override
    {
        RuntimeFixture::SetUp();
        GetRuntime().LoadScene("Game");
        RunFrames(2);
        m_Game = GameManager::Instance().Get();
        // A fatal failure in SetUp makes googletest skip the test body, so the tests can use
        // m_Game without checking it again.
        ASSERT_NE(m_Game, nullptr);
        // The scene's own phase controllers stand aside: these tests give every score themselves.
        SetSceneControllersAside();
    }
    // A level with exactly these flags, played as the current one.
    void PlayLevel(bool _Soaking, bool _Forging, bool _Bordering, bool _Cutting, bool _Sword)
    {
        // The flags go on a copy, so the level the scene loaded stays as it was and every field
        // not set here keeps its value.
        auto level = std::make_shared<LevelData>(*m_Game->m_CurrentLevel);
        level->m_HasSoaking = _Soaking;
        level->m_HasForging = _Forging;
        level->m_HasBordering = _Bordering;
        level->m_HasCutting = _Cutting;
        level->m_HasSwordEnd = _Sword;
        level->m_HasShieldEnd = false;
        level->m_HasKeyEnd = false;
        m_Game->m_CurrentLevel = level;
    }
    PhaseScorePreview* Score(ScoredPhase _Phase, float _Value) { return FixedScore(_Phase, _Value); }
    std::vector<std::string> IconTexts()
    {
        std::vector<std::string> texts;
        // The texts are gathered in the order the icons are found, so ElementsAre checks the
        // number of icons and their order as well as the percentages.
        for (UpdatePictoInfo* icon : SuccessView::Instance()->m_PictoSystem->GetComponentsInChildren<UpdatePictoInfo>(true)) {
            texts.push_back(icon->m_Text->m_Text);
        }
        return texts;
    }
    GameManager* m_Game = nullptr;
};

TEST_F(GameController, SuccessAveragesTheFlaggedPhasesInTheirFixedOrder)
{
    PlayLevel(true, true, true, true, true);
    // Created out of order, and with a phase the level does not have.
    Score(ScoredPhase::SWORD_END, 0.5f);
    Score(ScoredPhase::CUTTING, 0.8f);
    Score(ScoredPhase::SHIELD_END, 0.1f);
    Score(ScoredPhase::BORDERING, 0.6f);
    Score(ScoredPhase::FORGING, 0.9f);
    Score(ScoredPhase::SOAKING, 1.0f);
    m_Game->OnSuccess();
    // 1.0 + 0.9 + 0.6 + 0.8 + 0.5 = 3.8, and 3.8 / 5 flagged phases gives the 76.00% below.
    // Counting the shield's 0.1 as a sixth phase would give 65% instead.
    EXPECT_FLOAT_EQ(m_Game->GetScore(), 3.8f); // the sum, not the average
    EXPECT_EQ(SuccessView::Instance()->m_BarSystem->m_PrecisionText->m_Text, "76.00%");
    // Soaking, forging, bordering, cutting, sword.
    EXPECT_THAT(IconTexts(), ElementsAre("100%", "90%", "60%", "80%", "50%"));
    EXPECT_EQ(Prefs::GetInt("Currency"), 50);
}

TEST_F(GameController, OnlyFlaggedPhasesCount)
{
    PlayLevel(false, false, true, false, false);
    Score(ScoredPhase::SOAKING, 1.0f);
    Score(ScoredPhase::BORDERING, 0.25f);
    m_Game->OnSuccess();
    // The soaking score of 1.0 is ignored because its flag is off. With a single flagged phase the
    // sum and the average are the same.
    EXPECT_FLOAT_EQ(m_Game->GetScore(), 0.25f);
    EXPECT_THAT(IconTexts(), ElementsAre("25%"));
}

TEST_F(GameController, AFlaggedPhaseNobodyScoresCountsAsNothingAndIsNamed)
{
    PlayLevel(true, false, true, false, false);
    Score(ScoredPhase::SOAKING, 0.8f);
    // The capture has to exist before OnSuccess, which is the call that logs the unscored phase.
    LogCapture log;
    m_Game->OnSuccess();
    EXPECT_FLOAT_EQ(m_Game->GetScore(), 0.8f);
    // The unscored phase adds 0 but still counts in the divisor: 0.8 / 2 = 40%. Leaving it out
    // would show 80%.
    EXPECT_EQ(SuccessView::Instance()->m_BarSystem->m_PrecisionText->m_Text, "40.00%");
    EXPECT_THAT(IconTexts(), ElementsAre("80%", "0%"));
    EXPECT_TRUE(log.Contains("No controller in this scene scores the BORDERING phase"));
}

TEST_F(GameController, VibrationOffSilencesEveryPattern)
{
    const std::vector<std::function<void()>> entryPoints = {
        [&] { m_Game->OnPouringDone(); }, [&] { m_Game->OnSoakingDone(); }, [&] { m_Game->OnForgingDone(); },
        [&] { m_Game->OnCuttingDone(); }, [&] { m_Game->OnBorderingDone(); }, [&] { m_Game->OnSuccess(); },
        [&] { m_Game->DoHaptic(HapticType::HEAVY_IMPACT); }};
    auto& played = GetRuntime().GetHaptics();
    m_Game->m_SaveManager->SetVibrationEnabled(false);
    for (const auto& entry : entryPoints) entry();
    EXPECT_TRUE(played.GetPlayed().empty());
    m_Game->m_SaveManager->SetVibrationEnabled(true);
    // The same entry point that was silent above now plays exactly one pattern. This shows that
    // the setting caused the silence, and that nothing held back while vibration was off is played
    // later.
    m_Game->OnPouringDone();
    EXPECT_THAT(played.GetPlayed(), ElementsAre(HapticType::SUCCESS));
}

TEST_F(GameController, TheFailureKeySkipsTheScore)
{
    GetRuntime().GetInput().PushKeyDown(KeyCode::F);
    // The key takes effect when a frame runs, not when it is pushed.
    RunFrames(1);
    EXPECT_EQ(m_Game->m_FSMManager->CurrentPhase(), GamePhase::FAILURE);
    // Reaching FAILURE by key leaves the score at 0; a score arrives only through the OnFailure
    // call below.
    EXPECT_EQ(m_Game->GetScore(), 0.0f);
    m_Game->OnFailure(0.4f);
    EXPECT_FLOAT_EQ(m_Game->GetScore(), 0.4f);
}

TEST_F(GameController, OnlyTheFirstDevelopmentKeyOfAFrameActs)
{
    // O and T together: O comes first in the order S, F, O, T, E.
    GetRuntime().GetInput().PushKeyDown(KeyCode::T);
    // O is pushed after T, so a result that followed the order of pushing would be T's phase and
    // fail the check.
    GetRuntime().GetInput().PushKeyDown(KeyCode::O);
    RunFrames(1);
    EXPECT_EQ(m_Game->m_FSMManager->CurrentPhase(), GamePhase::OBJECT_TRANSITION);
}
