// The bordering phase on the game scene: the first blade's plate (one obstacle spot) and the
// round shield's (the tutorial's), the object presented unturned over the work spot.

#include "game/bordering/BorderingManager.h"
#include "game/bordering/BorderingObstacle.h"
#include "game/bordering/BorderView.h"
#include "game/bordering/Crack.h"
#include "game/bordering/MetalObject_Border.h"
#include "game/bordering/ObstacleSpot.h"
#include "game/bordering/ObstacleWarning.h"
#include "game/camera/MainCamera.h"
#include "game/data/MetalData.h"
#include "game/flow/GameManager.h"
#include "game/fsm/FSMManager.h"
#include "game/object/MetalObject.h"
#include "game/object/MetalObject_Container.h"
#include "game/object/PassiveManager.h"
#include "platform/assets/AssetDatabase.h"
#include "platform/input/Input.h"
#include "platform/math/Mathf.h"
#include "platform/physics/Collider.h"
#include "platform/render/Renderer.h"
#include "platform/ui/CanvasGroup.h"
#include "tests/support/GameSceneFixture.h"

#include <gtest/gtest.h>

using namespace Game;

// Takes the game scene to the start of the bordering phase and keeps pointers to the objects the
// tests read. EnterBordering fills those pointers, so Tool, GrinderSpot and ObstaclePassed work
// after it has run. A test that wants a bare edge sets m_WithoutObstacles before that call,
// because the flag is read once on the way in.
class BorderingPhase : public TestSupport::GameSceneFixture {
protected:
    // Pours done, straight to the bordering spot of saved level _Level; true once it has begun.
    void EnterBordering(int _Level)
    {
        LoadGameScene(_Level);
        m_Bordering = BorderingManager::Instance().Get();
        ASSERT_TRUE(m_Game && m_Bordering);
        // The level data is copied before it is changed, so the settings below land on this test's
        // own LevelData and the object that m_CurrentLevel pointed to keeps its values.
        auto level = std::make_shared<LevelData>(*m_Game->m_CurrentLevel);
        level->m_HasCutting = false;
        level->m_TransitionPosOffset = Vector3(0, 1.2f, 0);
        level->m_TransitionRotation = 0.0f;
        m_Game->m_CurrentLevel = level;
        // One metal per pour is filled in by hand, because the jump to SOAKING_TRANSITION passes
        // over the pours that would have chosen them.
        m_Game->m_Metals.assign(static_cast<size_t>(level->m_PouringCount), Resources::Load<MetalData>("Metals/Iron"));
        FSMManager::Instance()->ChangePhase(GamePhase::SOAKING_TRANSITION);
        RunUntil([] { return FSMManager::Instance()->CurrentPhase() == GamePhase::SOAKING; });
        m_Plate = PassiveManager::Instance()->m_Container->GetMetalObject().Get();
        ASSERT_NE(m_Plate, nullptr);
        // The spots are removed while the game is still in the soaking phase. Cleared here, they
        // leave the manager's obstacle list empty once bordering has begun.
        if (m_WithoutObstacles) MetalObject_Border::Of(*m_Plate).m_ObstacleSpots.clear();
        // A short quench, then on: past the forge as the development key does.
        Press();
        RunFrames(40);
        Release();
        // The quench can lead to the forge or straight to bordering, so both end the wait. From
        // the forge, OBJECT_TRANSITION is entered by hand and the game then reaches BORDER by
        // itself.
        RunUntil([this] { return Phase() == GamePhase::FORGE || Phase() == GamePhase::BORDER; });
        if (Phase() == GamePhase::FORGE) FSMManager::Instance()->ChangePhase(GamePhase::OBJECT_TRANSITION);
        RunUntil([this] { return Phase() == GamePhase::BORDER; });
        ASSERT_EQ(FSMManager::Instance()->CurrentPhase(), GamePhase::BORDER);
        // The manager must be working on the same object that was taken from the container
        // earlier, or m_Plate and m_Border would describe another plate.
        ASSERT_EQ(m_Bordering->m_LevelObject.Get(), m_Plate);
        m_Border = &MetalObject_Border::Of(*m_Plate);
    }
    // The condition is tested before each frame, so no frame runs if it already holds, and once
    // more at the end, so success on the last permitted frame counts. It can be called twice for
    // the same frame and should therefore have no side effects. The default limit of 2400 frames
    // is 40 s at 60 frames a second.
    bool RunUntil(const std::function<bool()>& _Done, int _Limit = 2400)
    {
        for (int frame = 0; frame < _Limit && !_Done(); ++frame) RunFrames(1);
        return _Done();
    }
    // Press and Release push pointer events at one fixed screen point. The tests see their effect
    // after the next RunFrames, which also lets two events fall in the same frame.
    void Press() { GetRuntime().GetInput().PushPointerDown(Vector2(540, 960)); }
    void Release() { GetRuntime().GetInput().PushPointerUp(Vector2(540, 960)); }
    GamePhase Phase() const { return FSMManager::Instance()->CurrentPhase(); }
    Vector3 Tool() const { return m_Border->GetBorderingToolPos(); }
    // Where the grinder comes back to when held again, even while it has stepped aside.
    Vector3 GrinderSpot() const { return m_Plate->GetTransform()->TransformPoint(m_Border->m_TargetPos + m_Border->m_CurrentDirection); }
    // The obstacle has gone by the grinder's spot, out of its reach.
    bool ObstaclePassed(const AObstacle& _Obstacle) const
    {
        // Both tests are needed, because an obstacle level with the grinder does not count as
        // ahead. With the grinder at (-1, 0, 1) and the obstacle at (-0.5, 0, 1), IsObstacleAhead
        // is false but the distance is 0.5, so it has not passed yet.
        return !BorderingManager::IsObstacleAhead(GrinderSpot(), At(_Obstacle)) && Distance(GrinderSpot(), At(_Obstacle)) > 0.6f;
    }
    Vector3 At(const AObstacle& _Obstacle) const { return _Obstacle.GetTransform()->GetPosition(); }

    bool m_WithoutObstacles = false;
    BorderingManager* m_Bordering = nullptr;
    MetalObject* m_Plate = nullptr;
    MetalObject_Border* m_Border = nullptr;
};

// Follows one uninterrupted hold from the first contact to the next phase. The finger stays down
// until the last line, so the move to PRE_VALIDATION must not depend on a release.
TEST_F(BorderingPhase, HoldingGrindsTheWholeEdgeAndTheGameMovesOnAFewTenthsAfterTheGrinderGoes)
{
    m_WithoutObstacles = true;
    EnterBordering(1);
    EXPECT_EQ(m_Bordering->GetScoredPhase(), ScoredPhase::BORDERING);
    EXPECT_FLOAT_EQ(m_Bordering->GetPhaseScore(), 1.0f);
    EXPECT_FALSE(m_Bordering->m_HasTuto);
    EXPECT_TRUE(m_Bordering->m_Obstacles.empty());
    const size_t edge = m_Border->m_Points->size();
    EXPECT_GT(edge, 40u);
    // The capture starts before the grinding so that the score line written at the end falls
    // inside it.
    LogCapture log;
    ASSERT_TRUE(RunUntil([this] { return m_Bordering->m_IsPlaying; }));
    Press();
    RunFrames(1);
    // The hand fades once the grinding starts.
    BorderView* view = BorderView::Instance().Get();
    // The fade time is in seconds. Multiplying by 60 gives frames, and two more leave room for
    // rounding and for the frame on which the fade starts.
    RunFrames(static_cast<int>(view->m_HandShowDuration * 60.0f) + 2);
    EXPECT_EQ(view->m_HandGroup->m_Alpha, 0.0f);
    // Play ends before the phase does: m_IsPlaying is already false while the phase is still
    // BORDER. The wait measured below lies between these two changes.
    ASSERT_TRUE(RunUntil([this] { return !m_Bordering->m_IsPlaying; }));
    EXPECT_EQ(Phase(), GamePhase::BORDER);
    // The tool and the dotted line are checked one frame after play has ended. That frame is not
    // part of the count below, and the tolerance of two frames covers it.
    RunFrames(1);
    EXPECT_FALSE(m_Border->m_BorderTool);
    EXPECT_FALSE(m_Border->m_BorderDotLine);
    int frames = 0;
    // The limit of 100 frames ends the loop if the phase never changes; the expectation on the
    // phase then fails.
    while (Phase() == GamePhase::BORDER && frames < 100) {
        RunFrames(1);
        ++frames;
    }
    EXPECT_EQ(Phase(), GamePhase::PRE_VALIDATION);
    EXPECT_NEAR(frames, 24, 2); // 0.4 s
    // The band runs from point 1 to the last and stays on the plate.
    EXPECT_EQ(m_Border->m_BorderPoints.size(), edge - 1);
    ASSERT_TRUE(m_Border->m_BorderTop && m_Border->m_BorderBottom);
    EXPECT_EQ(m_Border->m_BorderTop->GetTransform()->GetParent(), m_Plate->GetTransform());
    EXPECT_FLOAT_EQ(m_Bordering->GetScore(), 1.0f);
    EXPECT_TRUE(log.Contains("Bordering score : 1.00"));
    Release();
}

// Covers a finger that goes down too early. There is one Press in the whole test, so the movement
// at the end can come from nothing but the touch that was held through the descent.
TEST_F(BorderingPhase, APressDuringTheDescentDoesNothingAndAFingerStillDownGrindsOnceTheGrinderIsDown)
{
    m_WithoutObstacles = true;
    EnterBordering(1);
    Press();
    RunFrames(5);
    // Both the flag and the distance are checked, as the grinder could otherwise creep along the
    // edge before play has officially begun.
    EXPECT_FALSE(m_Bordering->m_IsPlaying);
    EXPECT_EQ(m_Border->m_CurrentDistance, 0.0f);
    ASSERT_TRUE(RunUntil([this] { return m_Bordering->m_IsPlaying; }));
    RunFrames(1);
    EXPECT_GT(m_Border->m_CurrentDistance, 0.0f);
    Release();
}

TEST_F(BorderingPhase, TheObstacleComingAlongTheEdgeIsMarkedAndWarnedOfBeforeTheTouch)
{
    EnterBordering(1);
    ObstacleWarning* warning = m_Bordering->GetGameObject()->GetComponent<ObstacleWarning>();
    ASSERT_TRUE(warning);
    // m_WithoutObstacles is left false, so the single spot of this plate yields one obstacle.
    ASSERT_EQ(m_Bordering->m_Obstacles.size(), 1u);
    ASSERT_TRUE(RunUntil([this] { return m_Bordering->m_IsPlaying; }));
    Press();
    // Held through: first marked where the grinder would meet it, on the edge, then warned of on
    // the frame before the touch; the touched obstacle is no longer shown.
    ASSERT_TRUE(RunUntil([warning] { return warning->GetAlert() != ObstacleAlert::CLEAR; }));
    // The edge points are in the plate's own space, so the marker's world position is brought into
    // that space before the two are compared.
    const Vector3 mark = m_Plate->GetTransform()->InverseTransformPoint(warning->GetMeetMarker()->GetTransform()->GetPosition());
    float nearest = 1e9f;
    // Subtracting the marker's own y sets its height to zero, so how high it floats over the plate
    // does not count towards the distance from the edge.
    for (const Vector3& point : *m_Border->m_Points) nearest = std::min(nearest, Distance(point, mark - Vector3(0, mark.y, 0)));
    EXPECT_LT(nearest, 0.11f);
    ObstacleAlert before = ObstacleAlert::CLEAR;
    // The alert is read before the frame is run. When the loop stops, the variable therefore holds
    // what was shown on the frame before the score fell, not what the touch itself left behind.
    for (int frame = 0; frame < 1200 && m_Bordering->m_Score == 1.0f; ++frame) {
        before = warning->GetAlert();
        RunFrames(1);
    }
    ASSERT_LT(m_Bordering->m_Score, 1.0f);
    EXPECT_EQ(before, ObstacleAlert::WARNING);
    // One frame after the touch, the alert must have gone back to CLEAR although the obstacle may
    // still be shrinking.
    RunFrames(1);
    EXPECT_EQ(warning->GetAlert(), ObstacleAlert::CLEAR);
    RunUntil([this] { return !m_Bordering->m_IsPlaying; });
    Release();
}

TEST_F(BorderingPhase, ObstaclesRideTheEdgeOnThePlateAndATouchCostsThePenaltyShakesAndLeavesACrack)
{
    EnterBordering(1);
    ASSERT_EQ(m_Bordering->m_Obstacles.size(), 1u);
    // Held through a Ref, not a raw pointer, because the obstacle is destroyed during the test and
    // the handle must then read as false.
    Ref<AObstacle> obstacle = m_Bordering->m_Obstacles.front();
    ASSERT_NE(dynamic_cast<BorderingObstacle*>(obstacle.Get()), nullptr);
    EXPECT_EQ(obstacle->GetTransform()->GetParent(), m_Plate->GetTransform());
    EXPECT_EQ(obstacle->GetComponentInChildren<Renderer>()->GetSharedMaterial(), m_Plate->m_MetalData->m_ObstacleMaterial);
    EXPECT_FLOAT_EQ(obstacle->m_Speed, m_Border->m_ObstacleSpots.front()->m_Speed);
    // On the edge, in the plate's space, wherever the plate stands.
    RunFrames(1);
    const Vector3 local = obstacle->GetTransform()->GetLocalPosition();
    float nearest = 1e9f;
    for (const Vector3& point : *m_Border->m_Points) nearest = std::min(nearest, Distance(point, local));
    EXPECT_LT(nearest, 0.11f);

    // Haptics played on the way into the phase are dropped, so the two impacts found below belong
    // to the grinding.
    GetRuntime().GetHaptics().ClearPlayed();
    ASSERT_TRUE(RunUntil([this] { return m_Bordering->m_IsPlaying; }));
    Press();
    // The wait stops on the frame of the touch. The shake, the haptics, the collider and the crack
    // are all checked without another frame, so they must have been set off together with the
    // penalty.
    ASSERT_TRUE(RunUntil([this] { return m_Bordering->m_Score < 1.0f; }));
    EXPECT_FLOAT_EQ(m_Bordering->m_Score, 1.0f - m_Bordering->m_ObstaclePenalty);
    EXPECT_TRUE(MainCamera::Instance()->m_Shaker->m_ShakeCoroutine.IsRunning());
    const auto& played = GetRuntime().GetHaptics().GetPlayed();
    EXPECT_NE(std::find(played.begin(), played.end(), HapticType::HEAVY_IMPACT), played.end());
    EXPECT_NE(std::find(played.begin(), played.end(), HapticType::LIGHT_IMPACT), played.end());
    // The collider goes off at once while the obstacle is still shrinking, which keeps the same
    // obstacle from being hit again on the next frames.
    EXPECT_FALSE(obstacle->m_Collider->IsEnabled());
    // The crack lies on the top plate by the grinder, across the edge.
    const std::vector<Crack*> cracks = FindObjectsOfType<Crack>();
    ASSERT_EQ(cracks.size(), 1u);
    Transform* crack = cracks.front()->GetTransform();
    Ref<MetalObject_Container> container = PassiveManager::Instance()->m_Container;
    // The crack hangs on the container and not on the plate, unlike the obstacle, and its height
    // is measured from the container's as well.
    EXPECT_EQ(crack->GetParent(), container->GetTransform());
    EXPECT_NEAR(crack->GetPosition().y, container->GetHeight() + 0.01f, 1e-4f);
    const Vector3 tool = Tool();
    // Both heights are set to zero, so this compares the places as seen from above; the height has
    // its own check.
    EXPECT_LT(Distance(Vector3(crack->GetPosition().x, 0, crack->GetPosition().z), Vector3(tool.x, 0, tool.z)), 0.5f);
    // Once only; it shrinks away, and the edge is finished at the cost of that one touch.
    ASSERT_TRUE(RunUntil([this] { return !m_Bordering->m_IsPlaying; }));
    EXPECT_FALSE(obstacle);
    Release();
    RunUntil([this] { return Phase() != GamePhase::BORDER; });
    EXPECT_EQ(Phase(), GamePhase::PRE_VALIDATION);
    // Exactly one penalty for the whole edge, which shows that the touch was not counted again
    // while the grinder went on.
    EXPECT_FLOAT_EQ(m_Bordering->GetScore(), 1.0f - m_Bordering->m_ObstaclePenalty);
}

// Calls the touch handler directly, without grinding, so that the penalty can be chosen freely.
TEST_F(BorderingPhase, ThePenaltyStopsAtZero)
{
    EnterBordering(1);
    // With 0.75 the first touch leaves 1 - 0.75 = 0.25. The second would give -0.5, which has to
    // come out as exactly 0.
    m_Bordering->m_ObstaclePenalty = 0.75f;
    m_Bordering->OnObstacleTouched(m_Bordering->m_Obstacles.front().Get());
    EXPECT_FLOAT_EQ(m_Bordering->m_Score, 0.25f);
    // A null obstacle is accepted: it still costs the penalty and leaves a crack, hence the two
    // cracks counted below.
    m_Bordering->OnObstacleTouched(nullptr);
    EXPECT_EQ(m_Bordering->m_Score, 0.0f);
    EXPECT_EQ(FindObjectsOfType<Crack>().size(), 2u);
}

struct AheadCase {
    const char* name;
    Vector3 tool;
    Vector3 obstacle;
    bool ahead;
};

// GoogleTest finds this by argument-dependent lookup and prints the case name on a failure in
// place of the raw bytes of the struct.
void PrintTo(const AheadCase& _Case, std::ostream* _Out) { *_Out << _Case.name; }

class TutorialObstacleAhead : public ::testing::TestWithParam<AheadCase> {};

// IsObstacleAhead is static and takes two positions, so these cases need no scene. In front means
// greater z on the left half (x below 0) and smaller z on the right half.
TEST_P(TutorialObstacleAhead, OnlyOnTheToolsHalfAndInFrontOfIt)
{
    const AheadCase& c = GetParam();
    EXPECT_EQ(BorderingManager::IsObstacleAhead(c.tool, c.obstacle), c.ahead);
}

// The cases come in mirrored pairs: at x = -1 an obstacle one unit higher in z is ahead, at x = 1
// one unit lower. The rest give false: opposite halves, either one on x = 0, and equal z. The
// names become test names, so they must be unique and without spaces.
INSTANTIATE_TEST_SUITE_P(
    Cases, TutorialObstacleAhead,
    ::testing::Values(AheadCase{"LeftHalfAbove", {-1, 0, 0}, {-1, 0, 1}, true}, AheadCase{"LeftHalfBelow", {-1, 0, 1}, {-1, 0, 0}, false},
                      AheadCase{"RightHalfBelow", {1, 0, 1}, {1, 0, 0}, true}, AheadCase{"RightHalfAbove", {1, 0, 0}, {1, 0, 1}, false},
                      AheadCase{"OtherHalf", {-1, 0, 0}, {1, 0, 1}, false}, AheadCase{"ToolOnTheCentreLine", {0, 0, 0}, {-1, 0, 1}, false},
                      AheadCase{"ObstacleOnTheCentreLine", {-1, 0, 0}, {0, 0, 1}, false}, AheadCase{"SameHeight", {-1, 0, 1}, {-0.5f, 0, 1}, false}),
    [](const auto& _Info) { return std::string(_Info.param.name); });

// Starts each test on the tutorial plate with the first obstacle at hand. The tutorial steps
// checked below run from START to HOLD, then OBSTACLE_STOPPED, RELEASE, and HOLD again on the next
// press.
class BorderingTutorial : public BorderingPhase {
protected:
    void SetUp() override
    {
        // The scene fixture has to be set up first, since EnterBordering loads a level and runs
        // frames on it.
        GameSceneFixture::SetUp();
        EnterBordering(2); // the round shield, and the second level: the tutorial
        ASSERT_TRUE(m_Bordering->m_HasTuto);
        ASSERT_FALSE(m_Bordering->m_Obstacles.empty());
        m_Obstacle = m_Bordering->m_Obstacles.front();
        m_View = BorderView::Instance().Get();
    }
    Ref<AObstacle> m_Obstacle;
    BorderView* m_View = nullptr;
};

TEST_F(BorderingTutorial, TheFirstObstacleStopsInFrontOfTheGrinderAndGoesOnAfterARelease)
{
    EXPECT_EQ(m_Bordering->m_TutorialStep, BorderingManager::TutorialStep::START);
    // The speed is noted before the tutorial touches it. The manager must have stored the same
    // value, as that is what it has to restore after setting the speed to zero.
    const float baseSpeed = m_Obstacle->m_Speed;
    EXPECT_FLOAT_EQ(m_Bordering->m_ObsBaseSpeed, baseSpeed);
    EXPECT_FALSE(m_View->m_ReleaseHint->IsActiveSelf());
    ASSERT_TRUE(RunUntil([this] { return m_Bordering->m_IsPlaying; }));
    Press();
    RunFrames(1);
    EXPECT_EQ(m_Bordering->m_TutorialStep, BorderingManager::TutorialStep::HOLD);
    // The step changes on the first frame of the hold; the hint is looked for one frame later.
    RunFrames(1);
    EXPECT_TRUE(m_View->m_ReleaseHint->IsActiveSelf());
    ASSERT_TRUE(RunUntil([this] { return m_Bordering->m_TutorialStep == BorderingManager::TutorialStep::OBSTACLE_STOPPED; }));
    EXPECT_EQ(m_Obstacle->m_Speed, 0.0f);
    EXPECT_TRUE(BorderingManager::IsObstacleAhead(Tool(), At(*m_Obstacle)));
    // Held on, the blade stays still: neither the grinder nor the obstacle moves, nothing is hit.
    const int32_t index = m_Border->m_CurrentIndex;
    const float distance = m_Border->m_CurrentDistance;
    const Vector3 obstacleAt = At(*m_Obstacle);
    // Sixty frames with the finger still down. The comparisons after it are exact, since even a
    // tiny step by the grinder or the obstacle would be wrong here.
    RunFrames(60);
    EXPECT_EQ(m_Border->m_CurrentIndex, index);
    EXPECT_EQ(m_Border->m_CurrentDistance, distance);
    EXPECT_TRUE(AreEqual(At(*m_Obstacle), obstacleAt));
    EXPECT_FALSE(m_Border->m_IsMoving);
    EXPECT_EQ(m_Bordering->m_Score, 1.0f);

    Release();
    RunFrames(1);
    EXPECT_EQ(m_Bordering->m_TutorialStep, BorderingManager::TutorialStep::RELEASE);
    // The release brings the speed back from zero to its first value, so the obstacle can move out
    // of the way while the grinder waits.
    EXPECT_FLOAT_EQ(m_Obstacle->m_Speed, baseSpeed);
    EXPECT_FALSE(m_View->m_ReleaseHint->IsActiveSelf());
    // Once it has gone by, holding grinds on.
    ASSERT_TRUE(RunUntil([this] { return ObstaclePassed(*m_Obstacle); }));
    Press();
    RunFrames(2);
    EXPECT_EQ(m_Bordering->m_TutorialStep, BorderingManager::TutorialStep::HOLD);
    // Index and distance are joined into one number so that progress can be compared across a
    // corner. From index 12 at 0.05 to index 13 at 0 the distance falls, but 12000.05 grows to
    // 13000. This holds while an edge segment is shorter than 1000.
    EXPECT_GT(m_Border->m_CurrentIndex * 1000.0f + m_Border->m_CurrentDistance, index * 1000.0f + distance);
    EXPECT_EQ(m_Bordering->m_Score, 1.0f);
    Release();
}

// Plays the tutorial as it is meant to be played: hold, let go at each stop, wait for the obstacle
// to pass, and hold again until the edge is done.
TEST_F(BorderingTutorial, LettingGoAtEveryStopGrindsTheWholeEdgeUntouched)
{
    ASSERT_TRUE(RunUntil([this] { return m_Bordering->m_IsPlaying; }));
    int stops = 0;
    Press();
    for (int frame = 0; frame < 6000 && m_Bordering->m_IsPlaying; ++frame) {
        RunFrames(1);
        // While the grinder is free to move the loop just keeps holding. A stop is answered within
        // the same turn, so it is counted once.
        if (m_Bordering->m_TutorialStep != BorderingManager::TutorialStep::OBSTACLE_STOPPED) continue;
        ++stops;
        Release();
        RunUntil([this] { return ObstaclePassed(*m_Obstacle); });
        Press();
    }
    Release();
    // Without a stop the run would prove nothing about letting go, so at least one is required.
    EXPECT_GE(stops, 1);
    EXPECT_FALSE(m_Bordering->m_IsPlaying);
    EXPECT_EQ(m_Bordering->GetScore(), 1.0f);
    RunUntil([this] { return Phase() != GamePhase::BORDER; });
    EXPECT_EQ(Phase(), GamePhase::PRE_VALIDATION);
}

struct ElsewhereCase {
    const char* name;
    float side;  // x of the obstacle relative to the grinder's half: -1 the other half, +1 its own
    float along; // z from the grinder: behind it on its own half
};

void PrintTo(const ElsewhereCase& _Case, std::ostream* _Out) { *_Out << _Case.name; }

// The base is already a GoogleTest fixture, so the parameter comes from WithParamInterface;
// TestWithParam would bring in a second Test base.
class TutorialObstacleElsewhere : public BorderingTutorial, public ::testing::WithParamInterface<ElsewhereCase> {};

TEST_P(TutorialObstacleElsewhere, IsNeitherSlowedNorStoppedButTheHintShowsWhileHolding)
{
    const ElsewhereCase& c = GetParam();
    ASSERT_TRUE(RunUntil([this] { return m_Bordering->m_IsPlaying; }));
    Press();
    RunFrames(3);
    // Held where the test puts it, right next to the grinder's path.
    m_Obstacle->StopAllSequences();
    const Vector3 tool = Tool();
    const float half = tool.x < 0.0f ? -1.0f : 1.0f;
    // A negative side mirrors x onto the other half. The offset in z is turned round on the left
    // half, where ahead means greater z: with the grinder at (-1, 0, 0), Behind puts the obstacle
    // at (-1, 0, -0.8).
    const Vector3 place(c.side > 0.0f ? tool.x : -tool.x, tool.y, tool.z + c.along * (half < 0.0f ? -1.0f : 1.0f));
    m_Obstacle->GetTransform()->SetPosition(place);
    const float speed = m_Obstacle->m_Speed;
    // Guards the set-up itself: were the place ahead of the grinder, a stop would be the right
    // answer and the checks below would mean nothing.
    ASSERT_FALSE(BorderingManager::IsObstacleAhead(Tool(), place));
    RunFrames(1);
    EXPECT_EQ(m_Bordering->m_TutorialStep, BorderingManager::TutorialStep::HOLD);
    EXPECT_EQ(m_Obstacle->m_Speed, speed);
    EXPECT_TRUE(m_View->m_ReleaseHint->IsActiveSelf());
    Release();
}

INSTANTIATE_TEST_SUITE_P(Cases, TutorialObstacleElsewhere,
                         ::testing::Values(ElsewhereCase{"OtherHalf", -1.0f, 0.8f}, ElsewhereCase{"Behind", 1.0f, 0.8f}),
                         [](const auto& _Info) { return std::string(_Info.param.name); });

// Sets up the frame in which the grinder reaches the end and the tutorial sees a release, two
// events that both act on the obstacles.
TEST_F(BorderingTutorial, CompletionAndReleaseInOneFrameStopTheObstaclesAndLeaveTheirSpeed)
{
    ASSERT_TRUE(RunUntil([this] { return m_Bordering->m_IsPlaying; }));
    Press();
    RunFrames(2);
    // Just short of the end, the obstacle out of the way on the other half.
    m_Obstacle->StopAllSequences();
    m_Obstacle->GetTransform()->SetPosition(Vector3(-Tool().x, Tool().y, Tool().z));
    // An arbitrary speed that differs from the stored base speed, so a reset to the base would
    // show in the check below.
    m_Obstacle->m_Speed = 0.123f;
    const int32_t last = static_cast<int32_t>(m_Border->m_Points->size()) - 1;
    m_Border->m_CurrentIndex = last - 1;
    // The grinder is put on the last segment, a ten-thousandth short of its end, so that the next
    // step of any normal size finishes the edge.
    m_Border->m_CurrentDistance = Distance((*m_Border->m_Points)[static_cast<size_t>(last)], (*m_Border->m_Points)[static_cast<size_t>(last - 1)]) - 1e-4f;
    LogCapture log;
    // Let go and touch again within one frame: held and released at once.
    Release();
    // Both events are queued before the single frame that follows, so that frame handles the
    // release and still finds the finger down to finish the edge.
    Press();
    RunFrames(1);
    EXPECT_FALSE(m_Bordering->m_IsPlaying);
    // The manager has already let go of its obstacles, while the handle below still finds this one
    // alive because it takes time to shrink away.
    EXPECT_TRUE(m_Bordering->m_Obstacles.empty());
    EXPECT_EQ(m_Bordering->m_TutorialStep, BorderingManager::TutorialStep::RELEASE);
    ASSERT_TRUE(m_Obstacle);
    EXPECT_FLOAT_EQ(m_Obstacle->m_Speed, 0.123f);
    EXPECT_FALSE(m_Obstacle->m_Collider->IsEnabled());
    RunUntil([this] { return Phase() != GamePhase::BORDER; });
    EXPECT_EQ(Phase(), GamePhase::PRE_VALIDATION);
    // Covers the time from the capture to the phase change; one logged error is enough to fail,
    // and its text is printed.
    for (const LogCapture::Line& line : log.GetLines()) EXPECT_NE(line.level, LogLevel::ERROR) << line.message;
    Release();
}
