// The shield challenge in the game scene: attacks against taps (none, early, in the perfect
// moment, a raise still up when the next window opens), the arrow that meets the raised shield,
// the icons and the score.

#include "game/data/MetalData.h"
#include "game/end/EndShieldManager.h"
#include "game/end/EndShieldView.h"
#include "game/flow/GameManager.h"
#include "game/fsm/FSMManager.h"
#include "game/object/MetalObject_Container.h"
#include "game/object/PassiveManager.h"
#include "platform/assets/AssetDatabase.h"
#include "platform/core/Time.h"
#include "platform/math/Mathf.h"
#include "platform/ui/Image.h"
#include "tests/support/GameSceneFixture.h"

#include <gmock/gmock.h>

using namespace Game;

class EndShield : public TestSupport::GameSceneFixture {
protected:
    void SetUp() override
    {
        GameSceneFixture::SetUp();
        LoadGameScene(2); // the round shield
        m_Shield = EndShieldManager::Instance().Get();
        m_View = EndShieldView::Instance().Get();
        ASSERT_TRUE(m_Game && m_Shield && m_View);
        ASSERT_TRUE(m_Game->GetCurrentLevel().m_HasShieldEnd);
        m_Game->m_Metals.assign(m_Game->m_Metals.size(), Resources::Load<MetalData>("Metals/Iron"));
        // A steady rhythm: each attack's window opens 2 s after the last one ended (give or take
        // the random half second), and lasts 1.5 s, of which the last 0.5 s are perfect.
        m_Shield->m_NbEnemy = 3;
        m_Shield->m_NbAttack = 3;
        m_Shield->m_TimeBeforeAttack = 1.0f;
        m_Shield->m_TimeAllowedToCounter = 1.5f;
        m_Shield->m_PerfectDuration = 0.5f;
        m_Shield->m_FlashingDuration = 0.3f;
        m_Shield->m_TimeRaised = 0.6f;
        m_Shield->m_MoveShieldDuration = 0.15f;
        m_PhaseSubscription = FSMManager::onGamePhaseChanged().SubscribeScoped([this](GamePhase, GamePhase _New) {
            if (_New == GamePhase::SUCCESS) m_SuccessAt = Time::FrameCount();
        });
    }
    void Start()
    {
        PassiveManager::Instance()->BuildObject();
        FSMManager::Instance()->ChangePhase(GamePhase::END_SHIELD);
    }
    bool MarkShown() const { return m_View->m_ExclamationMark->GetGameObject()->IsActiveSelf(); }
    // Runs until the next attack's window opens: the mark shows as the archer starts to draw,
    // and the arrow flies a second later. False if no attack came.
    bool RunToWindow()
    {
        for (int frame = 0; frame < 600 && MarkShown(); ++frame) RunFrames(1);
        for (int frame = 0; frame < 600 && !MarkShown(); ++frame) RunFrames(1);
        if (!MarkShown()) return false;
        RunFrames(60);
        return true;
    }
    bool RunToSuccess(int _Limit = 2000)
    {
        for (int frame = 0; frame < _Limit && m_SuccessAt < 0; ++frame) RunFrames(1);
        return m_SuccessAt >= 0;
    }
    Color IconColor(int _Index) const { return m_View->m_ArrowPictureList.at(static_cast<size_t>(_Index))->m_Color; }
    bool IsGolden(int _Index) const
    {
        return m_View->m_ArrowPictureList.at(static_cast<size_t>(_Index))->GetTransform()->GetChild(0)->GetGameObject()->IsActiveSelf();
    }
    int ArrowsInShield() const { return m_Shield->m_Shield->GetTransform()->GetChildCount() - static_cast<int>(m_Shield->m_Shield->m_Objects.size()); }

    EndShieldManager* m_Shield = nullptr;
    EndShieldView* m_View = nullptr;
    EventSubscription m_PhaseSubscription;
    int64_t m_SuccessAt = -1;
};

TEST_F(EndShield, WithoutATapEveryAttackFailsAndTheScoreIsZero)
{
    Start();
    ASSERT_TRUE(RunToSuccess());
    EXPECT_EQ(m_Shield->m_EnemiesList.size(), 3u);
    ASSERT_EQ(m_View->m_ArrowPictureList.size(), 3u);
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(AreEqual(IconColor(i), m_Shield->m_FailColor)) << "attack " << i;
    EXPECT_FLOAT_EQ(m_Shield->m_FailNb, 3.0f);
    EXPECT_FLOAT_EQ(m_Shield->GetScore(), 0.0f);
    EXPECT_EQ(ArrowsInShield(), 0);
}

struct TapCase {
    const char* name;
    float tapAt; // seconds into the window
    bool perfect;
    bool blocked;
};

class EndShieldTap : public EndShield, public ::testing::WithParamInterface<TapCase> {};

TEST_P(EndShieldTap, ATapInTheWindowCountersTheAttack)
{
    const TapCase& c = GetParam();
    m_Shield->m_NbEnemy = 1;
    m_Shield->m_NbAttack = 1;
    Start();
    ASSERT_TRUE(RunToWindow());
    RunFrames(static_cast<int>(c.tapAt * 60.0f));
    m_Shield->OnTouch();
    ASSERT_TRUE(RunToSuccess());
    EXPECT_TRUE(AreEqual(IconColor(0), c.perfect ? m_Shield->m_PerfectColor : m_Shield->m_SuccessColor));
    EXPECT_EQ(IsGolden(0), c.perfect);
    EXPECT_FLOAT_EQ(m_Shield->GetScore(), 1.0f);
    // Blocking is the arrow meeting the raised shield, apart from the score.
    EXPECT_EQ(ArrowsInShield(), c.blocked ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Cases, EndShieldTap,
                         ::testing::Values(
                             // Up from 0.1 s to 1.0 s: down again before the arrow arrives.
                             TapCase{"Early", 0.1f, false, false},
                             // Still up when the arrow comes, but before the perfect moment.
                             TapCase{"InTime", 0.8f, false, true},
                             TapCase{"Perfect", 1.2f, true, true}),
                         [](const auto& _Info) { return std::string(_Info.param.name); });

TEST_F(EndShield, ARaiseStillUpWhenTheNextWindowOpensCountersThatAttackToo)
{
    m_Shield->m_NbEnemy = 2;
    m_Shield->m_NbAttack = 2;
    m_Shield->m_TimeRaised = 6.0f; // longer than the pause between two attacks
    Start();
    ASSERT_TRUE(RunToWindow());
    RunFrames(30);
    m_Shield->OnTouch();
    ASSERT_TRUE(RunToWindow());
    EXPECT_TRUE(m_Shield->m_RaisingShield);
    ASSERT_TRUE(RunToSuccess());
    EXPECT_FLOAT_EQ(m_Shield->GetScore(), 1.0f);
    for (int i = 0; i < 2; ++i) EXPECT_TRUE(AreEqual(IconColor(i), m_Shield->m_SuccessColor)) << "attack " << i;
}

TEST_F(EndShield, TheLevelWaitsForTheRaiseUnderWayAndTapsDuringItAreIgnored)
{
    m_Shield->m_NbEnemy = 1;
    m_Shield->m_NbAttack = 1;
    m_Shield->m_TimeRaised = 5.0f;
    Start();
    ASSERT_TRUE(RunToWindow());
    RunFrames(72); // into the perfect moment
    const int64_t tapped = Time::FrameCount();
    m_Shield->OnTouch();
    RunFrames(10);
    m_Shield->OnTouch(); // ignored: the shield is already up
    for (int frame = 0; frame < 600 && m_Shield->m_RaisingShield; ++frame) RunFrames(1);
    EXPECT_LT(m_SuccessAt, 0);
    EXPECT_TRUE(AreEqual(m_Shield->m_Shield->GetTransform()->GetPosition(), m_Shield->m_ShieldOriginalValue));
    ASSERT_TRUE(RunToSuccess());
    // Up 0.15 s, held 5 s, down 0.15 s; the win comes once it is down.
    EXPECT_NEAR(static_cast<double>(m_SuccessAt - tapped), 5.3 * 60.0, 3.0);
}

TEST_F(EndShield, AnArrowThatStrikesWhileTheShieldRisesLeavesItRaisedAfterTheShake)
{
    m_Shield->m_NbEnemy = 1;
    m_Shield->m_NbAttack = 1;
    m_Shield->m_MoveShieldDuration = 0.5f;
    m_Shield->m_TimeRaised = 2.0f;
    Start();
    ASSERT_TRUE(RunToWindow());
    RunFrames(80); // the arrow arrives at 1.5 s, while the shield is still on its way up
    m_Shield->OnTouch();
    RunFrames(60);
    ASSERT_EQ(ArrowsInShield(), 1);
    EXPECT_TRUE(m_Shield->m_ShakingDone);
    EXPECT_TRUE(AreEqual(m_Shield->m_Shield->GetTransform()->GetPosition(), m_Shield->m_RaiseShieldValue));
}

TEST_F(EndShield, MoreAttacksThanArchersStillGiveEveryAttackItsIcon)
{
    m_Shield->m_NbEnemy = 1;
    m_Shield->m_NbAttack = 3;
    Start();
    RunFrames(1);
    EXPECT_EQ(m_Shield->m_EnemiesList.size(), 1u);
    EXPECT_EQ(m_View->m_ArrowPictureList.size(), 3u);
    ASSERT_TRUE(RunToSuccess());
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(AreEqual(IconColor(i), m_Shield->m_FailColor)) << "attack " << i;
    EXPECT_FLOAT_EQ(m_Shield->GetScore(), 0.0f);
}

TEST_F(EndShield, WithoutAttacksNothingFailsAndTheLevelIsWon)
{
    m_Shield->m_NbAttack = 0;
    Start();
    ASSERT_TRUE(RunToSuccess(120));
    EXPECT_TRUE(m_View->m_ArrowPictureList.empty());
    EXPECT_FLOAT_EQ(m_Shield->GetScore(), 1.0f);
}

// A challenge without attacks or archers would divide by zero or pick from nothing: the file is
// a data error naming the field.
TEST(EndShieldData, AChallengeWithoutAttacksOrArchersIsADataError)
{
    const std::pair<const char*, const char*> cases[] = {
        {R"("m_NbAttack": 0, "m_NbEnemy": 2, "m_ArcherPrefabs": ["."])", "m_NbAttack: 0 is out of range: at least 1"},
        {R"("m_NbAttack": 2, "m_NbEnemy": 0, "m_ArcherPrefabs": ["."])", "m_NbEnemy: 0 is out of range: at least 1"},
        {R"("m_NbAttack": 2, "m_NbEnemy": 2, "m_ArcherPrefabs": [])", "m_ArcherPrefabs: expected at least one archer"},
    };
    for (const auto& [fields, message] : cases) {
        TestSupport::TempDir assets;
        assets.Write("ProjectSettings.json", R"({"layers": {}, "scenes": []})");
        assets.Write("Templates/Shield.json", std::string(R"({"name": "Shield", "components": [{"type": "Archer"}, {"type": "EndShieldManager", )") + fields + "}]}");
        Runtime::Settings settings;
        settings.assetsDirectory = assets.Path();
        Runtime runtime(settings);
        try {
            runtime.GetAssets().LoadTemplate("Templates/Shield");
            ADD_FAILURE() << "loaded with " << fields;
        } catch (const AssetError& error) {
            EXPECT_EQ(error.GetFile(), "Templates/Shield.json");
            EXPECT_THAT(error.what(), ::testing::HasSubstr(message));
        }
    }
}
