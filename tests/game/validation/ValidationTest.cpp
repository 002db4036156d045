// The validation in the game scene: the average judged at PRE_VALIDATION, the pass-or-fail
// decision against the threshold, the presentation of a failed object with its bar and (on a
// forged plate) the highlight before the failure, the success spin, and the threshold marker.

#include "game/camera/MainCamera.h"
#include "game/data/MetalData.h"
#include "game/flow/GameManager.h"
#include "game/forging/ForgeManager.h"
#include "game/forging/MetalObject_Mesh.h"
#include "game/fsm/FSMManager.h"
#include "game/object/MetalObject.h"
#include "game/object/PassiveManager.h"
#include "game/screens/FailureView.h"
#include "game/screens/ValidationView.h"
#include "game/soaking/SoakingManager.h"
#include "game/validation/ValidationManager.h"
#include "platform/assets/AssetDatabase.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/math/Mathf.h"
#include "platform/math/Rotation.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "tests/support/FixedScores.h"
#include "tests/support/GameSceneFixture.h"

#include <gmock/gmock.h>

using namespace Game;
using ::testing::Contains;
using ::testing::Not;

class ValidationPhase : public TestSupport::GameSceneFixture {
protected:
    // Level _Level with its object built, the game still in MENU.
    void StartLevel(int _Level)
    {
        LoadGameScene(_Level);
        m_Validation = ValidationManager::Instance().Get();
        m_View = ValidationView::Instance().Get();
        ASSERT_TRUE(m_Game && m_Validation && m_View);
        m_Game->m_Metals.assign(m_Game->m_Metals.size(), Resources::Load<MetalData>("Metals/Iron"));
        PassiveManager::Instance()->BuildObject();
        m_Container = PassiveManager::Instance()->m_Container.Get();
        m_PhaseSubscription = FSMManager::onGamePhaseChanged().SubscribeScoped(
            [this](GamePhase _Old, GamePhase _New) { m_Changes.push_back(EnumName(_Old) + ">" + EnumName(_New)); });
    }
    // The current level with these flags and every other value as it was.
    LevelData& Flags(bool _Forging, bool _Bordering, bool _Cutting)
    {
        auto level = std::make_shared<LevelData>(*m_Game->m_CurrentLevel);
        level->m_HasForging = _Forging;
        level->m_HasBordering = _Bordering;
        level->m_HasCutting = _Cutting;
        m_Game->m_CurrentLevel = level;
        return *level;
    }
    // Runs frames until the game records _Phase; the seconds that took (none if it never did).
    std::optional<float> SecondsUntil(GamePhase _Phase, int _MaxFrames = 600)
    {
        const float start = Time::GetTime();
        for (int frame = 0; frame < _MaxFrames; ++frame) {
            if (FSMManager::Instance()->CurrentPhase() == _Phase) return Time::GetTime() - start;
            RunFrames(1);
        }
        return std::nullopt;
    }
    void RunSeconds(float _Seconds) { RunFrames(static_cast<int>(std::ceil(_Seconds * 60.0f))); }
    Transform& Rig() { return *MainCamera::Instance()->GetTransform(); }

    ValidationManager* m_Validation = nullptr;
    ValidationView* m_View = nullptr;
    MetalObject_Container* m_Container = nullptr;
    std::vector<std::string> m_Changes;
    EventSubscription m_PhaseSubscription;
};

struct ScoreCase {
    const char* name;
    bool forging, bordering, cutting;
    GamePhase oldPhase;
    float soaking, forge, border, cut;
    std::optional<float> expected;
};

class ValidationScore : public ValidationPhase, public ::testing::WithParamInterface<ScoreCase> {};

TEST_P(ValidationScore, AveragesThePhasesJustPlayed)
{
    const ScoreCase& c = GetParam();
    StartLevel(4);
    SetSceneControllersAside();
    FixedScore(ScoredPhase::SOAKING, c.soaking);
    FixedScore(ScoredPhase::FORGING, c.forge);
    FixedScore(ScoredPhase::BORDERING, c.border);
    FixedScore(ScoredPhase::CUTTING, c.cut);
    Flags(c.forging, c.bordering, c.cutting);
    const std::optional<float> score = m_Validation->GetValidationScore(c.oldPhase);
    ASSERT_EQ(score.has_value(), c.expected.has_value());
    if (c.expected) {
        EXPECT_NEAR(*score, *c.expected, 1e-6f);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ValidationScore,
    ::testing::Values(
        // The quench is judged with the forging after FORGE.
        ScoreCase{"AfterForgingSoakingAndForging", true, true, true, GamePhase::FORGE, 0.5f, 0.9f, 0.0f, 0.0f, 0.7f},
        // Without forging, with the last of cutting and bordering.
        ScoreCase{"NoForgingSoakingBorderingCutting", false, true, true, GamePhase::BORDER, 1.0f, 0.0f, 0.6f, 0.8f, 0.8f},
        ScoreCase{"ForgingAndCuttingCuttingAlone", true, false, true, GamePhase::CUT, 0.1f, 0.9f, 0.3f, 0.8f, 0.8f},
        // Nothing left to judge after the forging: the level passes on.
        ScoreCase{"ForgingOnlyNothingAfterwards", true, false, false, GamePhase::BORDER, 0.1f, 0.1f, 0.1f, 0.1f, std::nullopt}),
    [](const ::testing::TestParamInfo<ScoreCase>& _Info) { return std::string(_Info.param.name); });

TEST_F(ValidationPhase, APhaseNobodyScoresCountsAsNothingAndIsNamed)
{
    StartLevel(6); // the cellar key: soaking and cutting are judged together
    SetSceneControllersAside();
    FixedScore(ScoredPhase::SOAKING, 0.9f);
    LogCapture log;
    const std::optional<float> score = m_Validation->GetValidationScore(GamePhase::CUT);
    ASSERT_TRUE(score);
    EXPECT_FLOAT_EQ(*score, 0.45f);
    EXPECT_TRUE(log.Contains("No controller in this scene scores the CUTTING phase"));
}

TEST_F(ValidationPhase, NothingToJudgePassesOnWithoutAPresentation)
{
    StartLevel(4);
    Flags(true, false, false);
    FSMManager::Instance()->ChangePhase(GamePhase::BORDER);
    FSMManager::Instance()->ChangePhase(GamePhase::PRE_VALIDATION);
    EXPECT_THAT(m_Changes, Contains("BORDER>END_TRANSITION"));
    EXPECT_THAT(m_Changes, Not(Contains("BORDER>VALIDATION")));
    EXPECT_EQ(m_Container->GetTransform()->GetParent(), nullptr);
}

struct DecisionCase {
    const char* name;
    float forgeTolerance; // the forge score of an unforged plate
    const char* change;   // the change made from within PRE_VALIDATION
};

class ValidationDecision : public ValidationPhase, public ::testing::WithParamInterface<DecisionCase> {};

TEST_P(ValidationDecision, OnlyAScoreAboveTheThresholdPasses)
{
    StartLevel(4);
    ForgeManager& forge = *ForgeManager::Instance();
    SoakingManager::Instance()->m_Score = m_Game->m_Threshold;
    FSMManager::Instance()->ChangePhase(GamePhase::FORGE);
    forge.m_ErrorPercentTolerance = GetParam().forgeTolerance;
    forge.Validation();
    EXPECT_THAT(m_Changes, Contains(GetParam().change));
    EXPECT_EQ(FSMManager::Instance()->CurrentPhase(), GamePhase::PRE_VALIDATION);
}

INSTANTIATE_TEST_SUITE_P(Cases, ValidationDecision,
                         ::testing::Values(
                             // (0.6 + 0.6) / 2 is exactly the threshold.
                             DecisionCase{"AtTheThresholdFails", 0.6f, "FORGE>VALIDATION"},
                             DecisionCase{"JustAboveItPasses", 0.62f, "FORGE>OBJECT_TRANSITION"}),
                         [](const ::testing::TestParamInfo<DecisionCase>& _Info) { return std::string(_Info.param.name); });

TEST_F(ValidationPhase, AFailedForgingShowsTheObjectItsBarAndTheHighlightBeforeTheFailure)
{
    StartLevel(7); // the longsword: three plates
    ASSERT_EQ(m_Container->m_Objects.size(), 3u);
    LevelData& level = Flags(true, true, false);
    level.m_ValidationPosOffset = Vector3(0.3f, 0.0f, -0.4f);
    const float thickness = level.m_BorderHeight;
    SoakingManager::Instance()->m_Score = 0.2f;
    FSMManager::Instance()->ChangePhase(GamePhase::FORGE);
    ForgeManager::Instance()->m_ErrorPercentTolerance = 0.4f;
    ForgeManager::Instance()->Validation(); // scores 0.3
    EXPECT_FLOAT_EQ(m_Container->m_Score, 0.3f);

    RunSeconds(0.55f);
    Transform& container = *m_Container->GetTransform();
    EXPECT_EQ(container.GetParent(), &Rig());
    EXPECT_TRUE(AreEqual(container.GetLocalPosition(), VectorForward * 5.0f));
    EXPECT_LT(QuatAngle(container.GetLocalRotation(), Euler(270.0f, 0.0f, 0.0f)), 0.01f);
    // Every plate keeps its height in the stack, shifted by the level's offset.
    for (size_t i = 0; i < 3; ++i) {
        const Vector3 expected = VectorUp * (thickness * static_cast<float>(i)) + level.m_ValidationPosOffset;
        EXPECT_TRUE(AreEqual(m_Container->m_Objects[i]->GetTransform()->GetLocalPosition(), expected)) << "plate " << i;
    }
    EXPECT_TRUE(m_View->m_Visible);

    // The target lights up on the top plate while the failure waits for the highlight's end.
    const std::shared_ptr<Material> target = MetalObject_Mesh::Of(*m_Container->m_Objects.back()).m_PerfectShapeMr->GetMaterial();
    float brightest = 0.0f;
    while (FSMManager::Instance()->CurrentPhase() != GamePhase::FAILURE && Time::GetTime() < 30.0f) {
        RunFrames(1);
        brightest = std::max(brightest, target->GetColor().a);
    }
    EXPECT_GT(brightest, 0.5f);
    EXPECT_FLOAT_EQ(m_Game->GetScore(), 0.3f);
    EXPECT_EQ(m_View->m_PrecisionText->m_Text, "30.00%");
    // The failure screen comes over the validation screen.
    EXPECT_TRUE(FailureView::Instance()->m_Visible);
    EXPECT_TRUE(m_View->m_Visible);
}

TEST_F(ValidationPhase, AFailureWithoutForgingIsReportedAsTheBarEndsWithoutAHighlight)
{
    StartLevel(6); // the cellar key: no forging
    SetSceneControllersAside();
    FixedScore(ScoredPhase::SOAKING, 0.2f);
    FixedScore(ScoredPhase::CUTTING, 0.6f);
    FSMManager::Instance()->ChangePhase(GamePhase::CUT);
    FSMManager::Instance()->ChangePhase(GamePhase::PRE_VALIDATION); // scores 0.4
    EXPECT_THAT(m_Changes, Contains("CUT>VALIDATION"));
    // The half-second move, then the rest of the bar's fill past its first half second.
    const float fill = m_Validation->m_PrecisionAnimDuration * 0.4f;
    const std::optional<float> seconds = SecondsUntil(GamePhase::FAILURE);
    ASSERT_TRUE(seconds);
    EXPECT_NEAR(*seconds, 0.5f + std::max(fill - 0.5f, 0.0f), 2.5f / 60.0f);
    EXPECT_FLOAT_EQ(m_Game->GetScore(), 0.4f);
}

TEST_F(ValidationPhase, ADevelopmentKeyThatMovesOnEndsTheFailedPresentation)
{
    StartLevel(4);
    Transform& container = *m_Container->GetTransform();
    const Vector3 plate = m_Container->m_Objects.back()->GetTransform()->GetLocalPosition();
    SoakingManager::Instance()->m_Score = 0.0f;
    FSMManager::Instance()->ChangePhase(GamePhase::FORGE);
    ForgeManager::Instance()->Validation(); // scores 0.025
    RunSeconds(0.3f);
    ASSERT_TRUE(m_Container->IsPresenting());
    GetRuntime().GetInput().PushKeyDown(KeyCode::O);
    RunFrames(1);
    EXPECT_FALSE(m_Container->IsPresenting());
    EXPECT_EQ(container.GetParent(), nullptr);
    EXPECT_TRUE(AreEqual(m_Container->m_Objects.back()->GetTransform()->GetLocalPosition(), plate));
    EXPECT_FALSE(m_View->m_Visible);
    // No failure comes after it, nor when the highlight would have ended.
    RunSeconds(4.0f);
    EXPECT_THAT(m_Changes, Not(Contains("PRE_VALIDATION>FAILURE")));
    EXPECT_THAT(m_Changes, Contains("OBJECT_TRANSITION>CUT"));
}

struct WeakestCase {
    const char* name;
    int level;
    GamePhase judgedAfter;
    float soaking, forge, border, cut;
    const char* title;    // what the failure screen names
    ScoredPhase weakest;  // whose advice it gives
};

class FailureScreen : public ValidationPhase, public ::testing::WithParamInterface<WeakestCase> {};

TEST_P(FailureScreen, NamesTheWeakestPhaseOfTheFailedCheckAndWhatWouldHaveHelped)
{
    const WeakestCase& c = GetParam();
    StartLevel(c.level);
    SetSceneControllersAside();
    FixedScore(ScoredPhase::SOAKING, c.soaking);
    FixedScore(ScoredPhase::FORGING, c.forge);
    FixedScore(ScoredPhase::BORDERING, c.border);
    FixedScore(ScoredPhase::CUTTING, c.cut);
    FailureView& failure = *FailureView::Instance();
    // Before any check, only the general advice.
    EXPECT_EQ(failure.m_TitleText->m_Text, "");
    EXPECT_EQ(failure.m_AdviceText->m_Text, failure.m_DefaultAdvice);
    FSMManager::Instance()->ChangePhase(c.judgedAfter);
    FSMManager::Instance()->ChangePhase(GamePhase::PRE_VALIDATION);
    ASSERT_TRUE(SecondsUntil(GamePhase::FAILURE, 1200));
    EXPECT_TRUE(failure.m_Visible);
    EXPECT_EQ(failure.m_TitleText->m_Text, c.title);
    const auto advice = std::find_if(failure.m_PhaseHints.begin(), failure.m_PhaseHints.end(),
                                     [&](const FailureView::PhaseHint& _Hint) { return _Hint.m_Phase == c.weakest; });
    ASSERT_NE(advice, failure.m_PhaseHints.end());
    EXPECT_FALSE(advice->m_Advice.empty());
    EXPECT_EQ(failure.m_AdviceText->m_Text, advice->m_Advice);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FailureScreen,
    ::testing::Values(
        // The kite shield held through its cuts and edge: the cuts are the weaker of the two judged.
        WeakestCase{"KiteShieldCuttingUnderBordering", 8, GamePhase::BORDER, 0.2f, 0.1f, 0.55f, 0.25f, "The cuts let it down: 25%", ScoredPhase::CUTTING},
        // After the forge only the quench and the forging are judged, however low the others are.
        WeakestCase{"AfterTheForgeTheForging", 8, GamePhase::FORGE, 0.9f, 0.2f, 0.0f, 0.0f, "The forging let it down: 20%", ScoredPhase::FORGING},
        // Without forging the quench is judged with the cuts.
        WeakestCase{"CellarKeyTheQuench", 6, GamePhase::CUT, 0.1f, 0.0f, 0.0f, 0.5f, "The quench let it down: 10%", ScoredPhase::SOAKING},
        // Equal scores: the first judged is named.
        WeakestCase{"EqualScoresTheFirstJudged", 8, GamePhase::BORDER, 1.0f, 1.0f, 0.3f, 0.3f, "The edge let it down: 30%", ScoredPhase::BORDERING}),
    [](const ::testing::TestParamInfo<WeakestCase>& _Info) { return std::string(_Info.param.name); });

TEST_F(ValidationPhase, AFailureWithoutACheckGivesTheGeneralAdvice)
{
    StartLevel(8);
    FailureView& failure = *FailureView::Instance();
    GetRuntime().GetInput().PushKeyDown(KeyCode::F);
    RunFrames(2);
    ASSERT_EQ(FSMManager::Instance()->CurrentPhase(), GamePhase::FAILURE);
    EXPECT_EQ(failure.m_TitleText->m_Text, "");
    EXPECT_EQ(failure.m_AdviceText->m_Text, failure.m_DefaultAdvice);
    EXPECT_NE(failure.m_DefaultAdvice, "");
}

TEST_F(ValidationPhase, APhaseWithoutWordsGetsTheGeneralAdviceAndIsNamedInTheLog)
{
    StartLevel(8);
    FailureView& failure = *FailureView::Instance();
    failure.m_PhaseHints.clear();
    LogCapture log;
    failure.SetJudgedPhases({{ScoredPhase::BORDERING, 0.5f}, {ScoredPhase::CUTTING, 0.2f}});
    EXPECT_EQ(failure.m_TitleText->m_Text, "");
    EXPECT_EQ(failure.m_AdviceText->m_Text, failure.m_DefaultAdvice);
    EXPECT_TRUE(log.Contains("no m_PhaseHints entry for the CUTTING phase"));
}

struct SuccessCase {
    const char* name;
    int level;
    bool spins;
};

class ValidationSuccess : public ValidationPhase, public ::testing::WithParamInterface<SuccessCase> {};

TEST_P(ValidationSuccess, TheFinishedObjectSpinsExceptAKey)
{
    StartLevel(GetParam().level);
    FSMManager::Instance()->ChangePhase(GamePhase::SUCCESS);
    RunSeconds(0.55f);
    Transform& container = *m_Container->GetTransform();
    if (!GetParam().spins) {
        EXPECT_EQ(container.GetParent(), nullptr);
        return;
    }
    ASSERT_EQ(container.GetParent(), &Rig());
    EXPECT_TRUE(AreEqual(container.GetLocalPosition(), VectorForward * 15.0f));
    // Stood up along the rig's vertical, it turns a quarter about it in a quarter of the turn's time.
    const Quaternion before = container.GetLocalRotation();
    EXPECT_TRUE(AreEqual(before * VectorForward, VectorUp));
    RunSeconds(m_Validation->m_RotationDuration * 0.25f);
    EXPECT_LT(QuatAngle(container.GetLocalRotation(), AngleAxis(90.0f, VectorUp) * before), 0.5f);
}

INSTANTIATE_TEST_SUITE_P(Cases, ValidationSuccess,
                         ::testing::Values(SuccessCase{"Sword", 4, true}, SuccessCase{"Shield", 2, true}, SuccessCase{"Key", 3, false}),
                         [](const ::testing::TestParamInfo<SuccessCase>& _Info) { return std::string(_Info.param.name); });

TEST_F(ValidationPhase, TheMarkerStandsAtTheThresholdOfTheBar)
{
    StartLevel(1);
    const float width = m_View->m_BarTr->GetRect().width;
    const float y = m_View->m_ThresholdTr->GetAnchoredPosition().y;
    EXPECT_FLOAT_EQ(m_View->m_ThresholdTr->GetAnchoredPosition().x, width * m_Game->m_Threshold);
    m_View->SetThreshold(0.25f);
    EXPECT_FLOAT_EQ(m_View->m_ThresholdTr->GetAnchoredPosition().x, width * 0.25f);
    EXPECT_FLOAT_EQ(m_View->m_ThresholdTr->GetAnchoredPosition().y, y);
}
