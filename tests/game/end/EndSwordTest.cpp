// The sword challenge in the game scene: the walk along the row, engagements that end in a cut
// or a landed attack, an enemy cut before its turn, one out of reach, the swing's direction, the
// score, and the far plane that the long row needs.

#include "game/camera/MainCamera.h"
#include "game/data/MetalData.h"
#include "game/end/EndSwordManager.h"
#include "game/end/EndSwordView.h"
#include "game/end/Sliced.h"
#include "game/end/TrySlicing.h"
#include "game/flow/GameManager.h"
#include "game/fsm/FSMManager.h"
#include "game/object/PassiveManager.h"
#include "platform/assets/AssetDatabase.h"
#include "platform/core/Time.h"
#include "platform/render/Camera.h"
#include "platform/ui/Image.h"
#include "tests/support/GameSceneFixture.h"

#include <gmock/gmock.h>

using namespace Game;

class EndSword : public TestSupport::GameSceneFixture {
protected:
    void Load(int _Level)
    {
        LoadGameScene(_Level);
        m_Sword = EndSwordManager::Instance().Get();
        m_View = EndSwordView::Instance().Get();
        ASSERT_TRUE(m_Game && m_Sword && m_View);
        m_Game->m_Metals.assign(m_Game->m_Metals.size(), Resources::Load<MetalData>("Metals/Iron"));
        m_PhaseSubscription = FSMManager::onGamePhaseChanged().SubscribeScoped([this](GamePhase, GamePhase _New) {
            if (_New == GamePhase::SUCCESS) m_SuccessAt = Time::FrameCount();
        });
    }
    // The broadsword's challenge, started by the first touch (after _Before, if given).
    void Start(int _Enemies, const std::function<void()>& _Before = {})
    {
        Load(4);
        m_Sword->m_EnemyNb = _Enemies;
        if (_Before) _Before();
        PassiveManager::Instance()->BuildObject();
        FSMManager::Instance()->ChangePhase(GamePhase::END_SWORD);
        RunFrames(1);
        m_Sword->OnStartMove(VectorZero);
        RunFrames(1);
        ASSERT_EQ(m_Sword->m_Enemies.size(), static_cast<size_t>(_Enemies));
    }
    GameObject& EnemyAt(int _Index) { return *m_Sword->m_Enemies.at(static_cast<size_t>(_Index)); }
    // Brings enemy _Index onto the line the sword aims along from its start.
    void InLine(int _Index)
    {
        Transform* enemy = EnemyAt(_Index).GetTransform();
        Vector3 position = enemy->GetPosition();
        position.z = m_Sword->m_InputCenter.z + 1.0f;
        enemy->SetPosition(position);
    }
    bool RunUntil(const std::function<bool()>& _Done, int _Limit = 2400)
    {
        for (int frame = 0; frame < _Limit && !_Done(); ++frame) RunFrames(1);
        return _Done();
    }
    // Swipes across the screen: left, then right, a frame each, until the swing asked for a cut.
    void SwingUntilCut()
    {
        for (int frame = 0; frame < 120 && !m_Sword->m_HasSliced; ++frame) {
            m_Sword->OnMove(Vector3(frame % 20 < 10 ? -60.0f : 60.0f, 0.0f, 0.0f));
            RunFrames(1);
        }
        ASSERT_TRUE(m_Sword->m_HasSliced);
    }
    // A level cut of the enemy, as the sword's swing would ask for it.
    void Cut(int _Index)
    {
        GameObject& enemy = EnemyAt(_Index);
        const Vector3 chest = enemy.GetTransform()->GetPosition() + Vector3(0.0f, 2.4f, 0.0f);
        enemy.GetComponent<Sliced>()->Slice(Plane(VectorUp, chest), TrySlicing::NextSliceId(),
                                           [this](const SliceResult& _Result) { m_Sword->OnEndSlicing(_Result); });
    }
    Color IconColor(int _Index) const { return m_View->m_SwordPictureList.at(static_cast<size_t>(_Index))->m_Color; }

    EndSwordManager* m_Sword = nullptr;
    EndSwordView* m_View = nullptr;
    EventSubscription m_PhaseSubscription;
    int64_t m_SuccessAt = -1;
};

TEST_F(EndSword, WithoutASwingEveryAttackLandsAndTheScoreIsZero)
{
    Start(2);
    const float cameraStart = MainCamera::Instance()->GetTransform()->GetPosition().x;
    ASSERT_TRUE(RunUntil([&] { return m_SuccessAt >= 0; }));
    EXPECT_EQ(m_Sword->m_NbFailed, 2);
    EXPECT_FLOAT_EQ(m_Sword->GetScore(), 0.0f);
    for (int i = 0; i < 2; ++i) EXPECT_TRUE(AreEqual(IconColor(i), m_Sword->m_FailColor)) << "enemy " << i;
    // The camera walked along the row, and the failed enemies left.
    EXPECT_GT(MainCamera::Instance()->GetTransform()->GetPosition().x, cameraStart + m_Sword->m_DistBetweenEnemies);
    RunFrames(60);
    EXPECT_FALSE(m_Sword->m_Enemies[0]);
}

TEST_F(EndSword, ASwingCutsTheEngagedEnemyInTwoAndTheWalkGoesOn)
{
    Start(1);
    InLine(0);
    ASSERT_TRUE(RunUntil([&] { return m_Sword->m_StopMove; }));
    SwingUntilCut();
    ASSERT_TRUE(RunUntil([&] { return !m_Sword->m_CutEnemies.empty(); }, 10));
    EXPECT_FALSE(m_Sword->m_StopMove);
    ASSERT_TRUE(RunUntil([&] { return m_SuccessAt >= 0; }));
    EXPECT_EQ(m_Sword->m_NbFailed, 0);
    EXPECT_FLOAT_EQ(m_Sword->GetScore(), 1.0f);
    EXPECT_TRUE(AreEqual(IconColor(0), m_Sword->m_SuccessColor));
}

TEST_F(EndSword, AnEnemyCutBeforeItsTurnCountsAsCutAndTheLevelEnds)
{
    Start(2);
    // The first attack lands: cutting stays open, and the second enemy is cut early.
    ASSERT_TRUE(RunUntil([&] { return m_Sword->m_NbFailed == 1; }));
    Cut(1);
    RunFrames(3);
    ASSERT_EQ(m_Sword->m_CutEnemies.size(), 1u);
    ASSERT_TRUE(RunUntil([&] { return m_SuccessAt >= 0; }, 600));
    EXPECT_EQ(m_Sword->m_NbFailed, 1);
    EXPECT_FLOAT_EQ(m_Sword->GetScore(), 0.5f);
    EXPECT_TRUE(AreEqual(IconColor(1), m_Sword->m_SuccessColor));
}

TEST_F(EndSword, AnEnemyThatNeverComesWithinReachHoldsTheRowUntilItIsCut)
{
    // No attack: the engagement's first attack time never runs out while nothing attacks.
    Start(1, [this] {
        m_Sword->m_DistForEnemyAttack = -1000.0f;
        m_Sword->m_DistForStopMove = -1000.0f;
    });
    RunFrames(60 * 12);
    EXPECT_LT(m_SuccessAt, 0);
    EXPECT_EQ(m_Sword->m_NbFailed, 0);
    Cut(0);
    ASSERT_TRUE(RunUntil([&] { return m_SuccessAt >= 0; }, 120));
    EXPECT_FLOAT_EQ(m_Sword->GetScore(), 1.0f);
}

TEST_F(EndSword, TheSwingsDirectionIsMeasuredOnceTheFingerHasGoneFarEnough)
{
    Start(1);
    m_Sword->m_RotToleranceDistance = 40.0f;
    m_Sword->m_TargetSwordAngle = 0.0f;
    m_Sword->OnMove(Vector3(0.0f, 30.0f, 0.0f));
    EXPECT_FLOAT_EQ(m_Sword->m_TargetSwordAngle, 0.0f);
    // Jitter is dropped altogether, also from the travel.
    m_Sword->OnMove(Vector3(0.3f, 0.3f, 0.0f));
    EXPECT_TRUE(AreEqual(m_Sword->m_OrientationPos, Vector2(0.0f, 30.0f)));
    // The whole travel since the last measure: up, then to the left.
    m_Sword->OnMove(Vector3(-30.0f, 0.0f, 0.0f));
    EXPECT_NEAR(m_Sword->m_TargetSwordAngle, 135.0f, 1e-3f);
    m_Sword->OnMove(Vector3(0.0f, -30.0f, 0.0f));
    EXPECT_NEAR(m_Sword->m_TargetSwordAngle, 135.0f, 1e-3f);
}

TEST_F(EndSword, TheTargetPointStaysInItsBoxWhateverTheSwipe)
{
    Start(1);
    m_Sword->m_StopMove = true; // halted: the walk does not pin the point's x
    for (int frame = 0; frame < 60; ++frame) m_Sword->OnMove(Vector3(400.0f, 300.0f, 0.0f));
    const Vector3 half = m_Sword->m_InputRect * 0.5f;
    const Vector3 offset = m_Sword->m_TargetPos - m_Sword->m_InputCenter;
    for (int axis = 0; axis < 3; ++axis) EXPECT_LE(std::fabs(offset[axis]), half[axis] + 1e-4f) << "axis " << axis;
    // A drag right and up goes right (-z) and up.
    EXPECT_LT(offset.z, 0.0f);
    EXPECT_GT(offset.y, 0.0f);
}

struct FarCase {
    const char* name;
    int level;
    bool sword;
};

class EndSwordFar : public EndSword, public ::testing::WithParamInterface<FarCase> {};

TEST_P(EndSwordFar, ASwordLevelTakesTheLongFarPlaneForItsRow)
{
    Load(GetParam().level);
    ASSERT_EQ(m_Game->GetCurrentLevel().m_HasSwordEnd, GetParam().sword);
    PassiveManager::Instance()->BuildObject();
    const MainCamera& rig = *MainCamera::Instance();
    const float far = rig.m_Camera->m_FarClipPlane;
    // The validation's pass enters END_TRANSITION from within the PRE_VALIDATION dispatch, while
    // the recorded phase is still the cut.
    const EventToken pass = FSMManager::onGamePhaseChanged().Subscribe([](GamePhase, GamePhase _New) {
        if (_New == GamePhase::PRE_VALIDATION) FSMManager::Instance()->ChangePhase(GamePhase::END_TRANSITION);
    });
    FSMManager::Instance()->ChangePhase(GamePhase::CUT);
    FSMManager::Instance()->ChangePhase(GamePhase::PRE_VALIDATION);
    FSMManager::onGamePhaseChanged().Unsubscribe(pass);
    RunFrames(90);
    const float expected = GetParam().sword ? rig.m_CCPT->m_SwordFar : far;
    EXPECT_FLOAT_EQ(rig.m_Camera->m_FarClipPlane, expected);
    EXPECT_FLOAT_EQ(rig.m_FrontCamera->m_FarClipPlane, expected);
    EXPECT_GT(rig.m_CCPT->m_SwordFar, far);
}

INSTANTIATE_TEST_SUITE_P(Cases, EndSwordFar, ::testing::Values(FarCase{"Broadsword", 4, true}, FarCase{"Buckler", 5, false}),
                         [](const auto& _Info) { return std::string(_Info.param.name); });

// A row without enemies would divide by zero: the file is a data error naming the field.
TEST(EndSwordData, ARowWithoutEnemiesIsADataError)
{
    const std::pair<const char*, const char*> cases[] = {
        {R"("m_EnemyNb": 0, "m_EnemiesList": ["."])", "m_EnemyNb: 0 is out of range: at least 1"},
        {R"("m_EnemyNb": 3, "m_EnemiesList": [])", "m_EnemiesList: expected at least one enemy"},
    };
    for (const auto& [fields, message] : cases) {
        TestSupport::TempDir assets;
        assets.Write("ProjectSettings.json", R"({"layers": {}, "scenes": []})");
        assets.Write("Templates/Sword.json", std::string(R"({"name": "Sword", "components": [{"type": "EndSwordManager", )") + fields + "}]}");
        Runtime::Settings settings;
        settings.assetsDirectory = assets.Path();
        Runtime runtime(settings);
        try {
            runtime.GetAssets().LoadTemplate("Templates/Sword");
            ADD_FAILURE() << "loaded with " << fields;
        } catch (const AssetError& error) {
            EXPECT_EQ(error.GetFile(), "Templates/Sword.json");
            EXPECT_THAT(error.what(), ::testing::HasSubstr(message));
        }
    }
}
