// The cutting phase on the game scene: the round shield's plate, with holes of the test's own.

#include "game/bordering/Crack.h"
#include "game/bordering/FollowObstacle.h"
#include "game/bordering/LineObstacle.h"
#include "game/bordering/ObstacleSpot.h"
#include "game/bordering/ObstacleWarning.h"
#include "game/camera/MainCamera.h"
#include "game/cutting/CuttingHole.h"
#include "game/cutting/CuttingManager.h"
#include "game/cutting/CuttingTool.h"
#include "game/cutting/CutView.h"
#include "game/cutting/MetalObject_Cut.h"
#include "game/data/MetalData.h"
#include "game/flow/GameManager.h"
#include "game/forging/MetalObject_Mesh.h"
#include "game/fsm/FSMManager.h"
#include "game/object/MetalObject.h"
#include "game/object/MetalObject_Container.h"
#include "game/object/MetalObject_Shard.h"
#include "game/object/PassiveManager.h"
#include "platform/assets/AssetDatabase.h"
#include "platform/geometry/BezierPath.h"
#include "platform/input/Input.h"
#include "platform/math/Mathf.h"
#include "platform/physics/Collider.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Renderer.h"
#include "platform/ui/CanvasGroup.h"
#include "tests/support/GameSceneFixture.h"

#include <gtest/gtest.h>

using namespace Game;

namespace {

// A closed square path of side _Side from (_X, _Y), anticlockwise, with straight segments.
std::vector<Vector2> Square(float _X, float _Y, float _Side)
{
    const std::vector<Vector2> corners{{_X, _Y}, {_X + _Side, _Y}, {_X + _Side, _Y + _Side}, {_X, _Y + _Side}};
    std::vector<Vector2> points;
    for (size_t i = 0; i < corners.size(); ++i) {
        const Vector2 a = corners[i], b = corners[(i + 1) % corners.size()];
        points.insert(points.end(), {a, a + (b - a) / 3.0f, a + (b - a) * (2.0f / 3.0f)});
    }
    return points;
}

} // namespace

class CuttingPhase : public TestSupport::GameSceneFixture {
protected:
    void SetUp() override
    {
        GameSceneFixture::SetUp();
        LoadGameScene(2); // the round shield: a disc of radius 2
        m_Cutting = CuttingManager::Instance().Get();
        ASSERT_TRUE(m_Game && m_Cutting);
        m_Level = std::make_shared<LevelData>(*m_Game->m_CurrentLevel);
        m_Level->m_CuttingHoles.clear();
        m_Level->m_HasShieldEnd = false; // line obstacles unless a test says otherwise
        m_Game->m_Metals.assign(static_cast<size_t>(m_Level->m_PouringCount), Resources::Load<MetalData>("Metals/Iron"));
    }
    // A hole of the test: a square, with stationary line obstacles at the given plate spots.
    void AddHole(float _X, float _Y, float _Side, const std::vector<Vector2>& _Obstacles = {})
    {
        GameObject* object = GameObject::Create("Hole");
        CuttingHole* hole = object->AddComponent<CuttingHole>();
        hole->m_Path = object->AddComponent<BezierPath>();
        hole->m_Path->SetPoints(Square(_X, _Y, _Side));
        for (const Vector2& at : _Obstacles) {
            GameObject* child = GameObject::Create("Spot");
            child->GetTransform()->SetParent(object->GetTransform(), false);
            child->GetTransform()->SetLocalPosition(Vector3(at.x, at.y, 0));
            ObstacleSpot* spot = child->AddComponent<ObstacleSpot>();
            spot->m_Duration = 1.0f;
            spot->m_Speed = 0.5f;
            spot->m_Curve = AnimationCurve::Linear(0, 0, 1, 1);
            hole->m_ObstacleSpots.push_back(spot);
        }
        m_Level->m_CuttingHoles.push_back(object);
    }
    // Pours done, quenched, and on to the cutting spot.
    void EnterCutting()
    {
        m_Game->m_CurrentLevel = m_Level;
        FSMManager::Instance()->ChangePhase(GamePhase::SOAKING_TRANSITION);
        // Quenched for a second and a half; the level goes on by itself to the cutting.
        RunUntil([] { return FSMManager::Instance()->CurrentPhase() == GamePhase::SOAKING; });
        Press();
        RunFrames(90);
        Release();
        RunUntil([] { return FSMManager::Instance()->CurrentPhase() == GamePhase::CUT; }, 900);
        ASSERT_EQ(FSMManager::Instance()->CurrentPhase(), GamePhase::CUT);
        m_Plate = m_Cutting->m_MetalObject.Get();
    }
    bool RunUntil(const std::function<bool()>& _Done, int _Limit = 600)
    {
        for (int frame = 0; frame < _Limit && !_Done(); ++frame) RunFrames(1);
        return _Done();
    }
    void Press() { GetRuntime().GetInput().PushPointerDown(Vector2(540, 960)); }
    void Release() { GetRuntime().GetInput().PushPointerUp(Vector2(540, 960)); }
    // Waits for the torch, then holds until the hole is cut and lets go.
    void CutOneHole()
    {
        ASSERT_TRUE(RunUntil([this] { return m_Cutting->m_IsPlaying; }));
        Press();
        RunUntil([this] { return !m_Cutting->m_IsPlaying; });
        Release();
        RunFrames(1);
    }
    size_t PlateHoles() const { return MetalObject_Mesh::Of(*m_Plate).m_Holes.size(); }

    CuttingManager* m_Cutting = nullptr;
    MetalObject* m_Plate = nullptr;
    std::shared_ptr<LevelData> m_Level;
};

TEST_F(CuttingPhase, HoldingCutsEveryHoleThePiecesLiftAndSlideAwayAndTheGameMovesOn)
{
    AddHole(-1.0f, -0.4f, 0.6f);
    AddHole(0.4f, -0.4f, 0.6f);
    EnterCutting();
    EXPECT_FLOAT_EQ(m_Cutting->GetPhaseScore(), 1.0f);
    EXPECT_EQ(m_Cutting->GetScoredPhase(), ScoredPhase::CUTTING);
    // A press held from before the torch was down does not cut: let go, press again.
    Press();
    RunUntil([this] { return m_Cutting->m_IsPlaying; });
    RunFrames(20);
    EXPECT_EQ(MetalObject_Cut::Of(*m_Plate).m_CurrentDistance, 0.0f);
    EXPECT_EQ(MetalObject_Cut::Of(*m_Plate).m_CurrentIndex, 0);
    Release();
    RunFrames(1);
    // 2.4 round, a point every 0.05 added up in float: 48 steps fall just short of 2.4.
    EXPECT_EQ(m_Cutting->m_Points->size(), 49u);

    CutOneHole();
    EXPECT_EQ(PlateHoles(), 1u);
    const std::vector<MetalObject_Shard*> shards = FindObjectsOfType<MetalObject_Shard>();
    ASSERT_EQ(shards.size(), 1u);
    Ref<MetalObject_Shard> shard = shards.front();
    EXPECT_EQ(shard->m_MeshRenderer->GetSharedMaterial(), m_Plate->m_MetalData->m_Material);
    // From where the plate is: up and tipped, then back towards the camera, then gone.
    const Vector3 plate = m_Plate->GetTransform()->GetPosition();
    EXPECT_NEAR(shard->GetTransform()->GetPosition().x, plate.x, 1e-4f);
    EXPECT_NEAR(shard->GetTransform()->GetPosition().z, plate.z, 1e-4f);
    RunFrames(static_cast<int>(m_Cutting->m_UpShardDuration * 60.0f));
    ASSERT_TRUE(shard);
    EXPECT_NEAR(shard->GetTransform()->GetPosition().y, plate.y + m_Cutting->m_UpShardOffset, 1e-3f);
    EXPECT_NEAR(shard->GetTransform()->GetEulerAngles().x, m_Cutting->m_UpShardMaxAngle, 0.5f);
    RunFrames(10);
    EXPECT_LT(shard->GetTransform()->GetPosition().z, plate.z - 0.1f);
    RunUntil([&] { return !shard; });
    EXPECT_FALSE(shard);

    CutOneHole();
    EXPECT_EQ(PlateHoles(), 2u);
    // The round shield borders next.
    RunUntil([] { return FSMManager::Instance()->CurrentPhase() != GamePhase::CUT; });
    EXPECT_EQ(FSMManager::Instance()->CurrentPhase(), GamePhase::BORDER);
    EXPECT_FLOAT_EQ(m_Cutting->GetScore(), 1.0f);
}

TEST_F(CuttingPhase, TheScreenAsksOnlyForWhatWillCutNow)
{
    AddHole(-1.0f, -0.4f, 0.6f);
    AddHole(0.4f, -0.4f, 0.6f);
    EnterCutting();
    CutView* view = CutView::Instance().Get();
    ASSERT_TRUE(view);
    const auto prompt = [view] { return view->GetPrompt(); };
    // A finger put down while the torch comes: nothing is asked until it is down, then to lift it.
    Press();
    RunFrames(1);
    EXPECT_EQ(prompt(), CutPrompt::NONE);
    LogCapture log;
    ASSERT_TRUE(RunUntil([this] { return m_Cutting->m_IsPlaying; }));
    RunFrames(1);
    EXPECT_EQ(prompt(), CutPrompt::LIFT);
    RunFrames(int(view->m_PromptFadeDuration * 60.0f) + 1);
    EXPECT_FLOAT_EQ(view->m_LiftGroup->m_Alpha, 1.0f);
    EXPECT_FLOAT_EQ(view->m_HoldGroup->m_Alpha, 0.0f);
    EXPECT_TRUE(log.Contains("Cutting asks for a fresh press on hole : 1"));
    // Lifted: the invitation to hold. Pressed again: the torch cuts and nothing covers the plate.
    Release();
    RunFrames(1);
    EXPECT_EQ(prompt(), CutPrompt::HOLD);
    Press();
    RunFrames(10);
    EXPECT_EQ(prompt(), CutPrompt::NONE);
    EXPECT_GT(MetalObject_Cut::Of(*m_Plate).m_CurrentIndex + MetalObject_Cut::Of(*m_Plate).m_CurrentDistance, 0.0f);
    // Held through to the end of the hole: the torch rises and comes down on the next one, where
    // the same finger is again one held from before.
    ASSERT_TRUE(RunUntil([this] { return !m_Cutting->m_IsPlaying; }));
    RunFrames(1);
    EXPECT_EQ(prompt(), CutPrompt::NONE);
    ASSERT_TRUE(RunUntil([this] { return m_Cutting->m_IsPlaying; }));
    RunFrames(1);
    EXPECT_EQ(prompt(), CutPrompt::LIFT);
    EXPECT_TRUE(log.Contains("Cutting asks for a fresh press on hole : 2"));
    Release();
    RunFrames(1);
    EXPECT_EQ(prompt(), CutPrompt::HOLD);
}

TEST_F(CuttingPhase, AHoleThatLeavesThePlateIsSkippedAtNoCost)
{
    AddHole(1.8f, 0.0f, 0.6f); // over the rim
    AddHole(-0.3f, -0.3f, 0.6f);
    m_Level->m_HasBordering = false;
    EnterCutting();
    EXPECT_EQ(m_Cutting->m_StepIndex, 1); // straight to the second one
    CutOneHole();
    RunUntil([] { return FSMManager::Instance()->CurrentPhase() != GamePhase::CUT; });
    EXPECT_EQ(FSMManager::Instance()->CurrentPhase(), GamePhase::PRE_VALIDATION);
    EXPECT_EQ(PlateHoles(), 1u);
    EXPECT_FLOAT_EQ(m_Cutting->GetScore(), 1.0f);
}

TEST_F(CuttingPhase, TouchingAnObstacleCostsThePenaltyOnceShakesAndLeavesACrack)
{
    // An obstacle standing on the first side of the square, half way along.
    AddHole(-0.3f, -0.3f, 0.6f, {{0.0f, -0.3f}});
    EnterCutting();
    ASSERT_EQ(m_Cutting->m_Obstacles.size(), 1u);
    Ref<AObstacle> obstacle = m_Cutting->m_Obstacles.front();
    EXPECT_NE(dynamic_cast<LineObstacle*>(obstacle.Get()), nullptr);
    EXPECT_EQ(obstacle->GetComponentInChildren<Renderer>()->GetSharedMaterial(), m_Plate->m_MetalData->m_ObstacleMaterial);
    GetRuntime().GetHaptics().ClearPlayed();
    ASSERT_TRUE(RunUntil([this] { return m_Cutting->m_IsPlaying; }));
    Press();
    ASSERT_TRUE(RunUntil([this] { return m_Cutting->m_Score < 1.0f; }));
    EXPECT_FLOAT_EQ(m_Cutting->m_Score, 1.0f - m_Cutting->m_ObstaclePenalty);
    EXPECT_TRUE(MainCamera::Instance()->m_Shaker->m_ShakeCoroutine.IsRunning());
    const auto& played = GetRuntime().GetHaptics().GetPlayed();
    EXPECT_NE(std::find(played.begin(), played.end(), HapticType::HEAVY_IMPACT), played.end());
    EXPECT_FALSE(obstacle->m_Collider->IsEnabled());
    // The crack lies on the top plate where the torch was, looking across the cut.
    const std::vector<Crack*> cracks = FindObjectsOfType<Crack>();
    ASSERT_EQ(cracks.size(), 1u);
    Transform* crack = cracks.front()->GetTransform();
    EXPECT_EQ(crack->GetParent(), m_Cutting->m_Container->GetTransform());
    const Vector3 torch = MetalObject_Cut::Of(*m_Plate).m_Tool->GetTransform()->GetPosition();
    EXPECT_LT(Distance(Vector3(crack->GetPosition().x, 0, crack->GetPosition().z), Vector3(torch.x, 0, torch.z)), 0.2f);
    EXPECT_NEAR(crack->GetPosition().y, m_Cutting->m_Container->GetHeight() + 0.01f, 1e-4f);
    EXPECT_NEAR(std::abs(Dot(crack->Forward(), m_Plate->GetTransform()->TransformDirection(Vector3(0, 0, 1)))), 1.0f, 1e-4f);
    // Never again for the same obstacle; it shrinks away.
    RunUntil([this] { return !m_Cutting->m_IsPlaying; });
    Release();
    EXPECT_FLOAT_EQ(m_Cutting->m_Score, 1.0f - m_Cutting->m_ObstaclePenalty);
    EXPECT_FALSE(obstacle);
}

TEST_F(CuttingPhase, TheObstacleAheadIsMarkedOnTheOutlineAndWarnedOfBeforeTheTouch)
{
    // The obstacle stands on the first side of the square, half way along, in the torch's way.
    AddHole(-0.3f, -0.3f, 0.6f, {{0.0f, -0.3f}});
    EnterCutting();
    ObstacleWarning* warning = m_Cutting->GetGameObject()->GetComponent<ObstacleWarning>();
    ASSERT_TRUE(warning);
    // Lowering: nothing to read yet.
    EXPECT_EQ(warning->GetAlert(), ObstacleAlert::CLEAR);
    ASSERT_TRUE(RunUntil([this] { return m_Cutting->m_IsPlaying; }));
    RunFrames(1);
    // Down, not yet held: the meeting is marked on the outline's first side, short of the obstacle.
    ASSERT_NE(warning->GetAlert(), ObstacleAlert::CLEAR);
    EXPECT_EQ(warning->GetComing(), m_Cutting->m_Obstacles.front().Get());
    const Vector3 mark = m_Plate->GetTransform()->InverseTransformPoint(warning->GetMeetMarker()->GetTransform()->GetPosition());
    EXPECT_NEAR(mark.z, -0.3f, 1e-3f);
    EXPECT_GT(mark.x, -0.3f);
    EXPECT_LT(mark.x, 0.0f);
    // Held: the warning is up on the frames before the touch, and goes with the touched obstacle.
    Press();
    ObstacleAlert before = ObstacleAlert::CLEAR;
    for (int frame = 0; frame < 600 && m_Cutting->m_Score == 1.0f; ++frame) {
        before = warning->GetAlert();
        RunFrames(1);
    }
    ASSERT_LT(m_Cutting->m_Score, 1.0f);
    EXPECT_EQ(before, ObstacleAlert::WARNING);
    RunFrames(1);
    EXPECT_EQ(warning->GetAlert(), ObstacleAlert::CLEAR);
    EXPECT_FALSE(warning->GetMeetMarker()->IsActiveSelf());
    RunUntil([this] { return !m_Cutting->m_IsPlaying; });
    Release();
}

TEST_F(CuttingPhase, ThePenaltyStopsAtZeroAndUntouchedObstaclesGoWithTheirHole)
{
    m_Cutting->m_ObstaclePenalty = 0.6f;
    AddHole(-0.3f, -0.3f, 0.6f, {{0.0f, -0.3f}, {0.3f, 0.0f}, {-1.5f, 0.0f}});
    EnterCutting();
    ASSERT_EQ(m_Cutting->m_Obstacles.size(), 3u);
    Ref<AObstacle> away = m_Cutting->m_Obstacles.back();
    CutOneHole();
    EXPECT_EQ(m_Cutting->m_Score, 0.0f);
    ASSERT_TRUE(away); // the torch never came near it
    RunUntil([&] { return !away; });
    EXPECT_FALSE(away);
    EXPECT_TRUE(m_Cutting->m_Obstacles.empty());
}

TEST_F(CuttingPhase, ShieldLevelsSendObstaclesRoundTheHole)
{
    m_Level->m_HasShieldEnd = true;
    AddHole(-0.3f, -0.3f, 0.6f, {{0.0f, 0.0f}});
    EnterCutting();
    ASSERT_EQ(m_Cutting->m_Obstacles.size(), 1u);
    FollowObstacle* obstacle = dynamic_cast<FollowObstacle*>(m_Cutting->m_Obstacles.front().Get());
    ASSERT_NE(obstacle, nullptr);
    EXPECT_EQ(obstacle->GetTransform()->GetParent(), m_Plate->GetTransform());
    RunFrames(10);
    // Backwards from the start of the path, the corner (-0.3, -0.3): up the square's left side,
    // eleven steps of half a unit a second.
    const Vector3 at = obstacle->GetTransform()->GetLocalPosition();
    EXPECT_NEAR(at.x, -0.3f, 1e-3f);
    EXPECT_NEAR(at.z, -0.3f + 11.0f * 0.5f / 60.0f, 1e-3f);
}
