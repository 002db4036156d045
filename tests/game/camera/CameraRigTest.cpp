/*
 * Runs the loaded game scene frame by frame and checks how the camera rig and the phase machine
 * work together: a phase change or a call on the rig starts a movement, and the end of a
 * transition brings the next phase. The set-up loads the scene afresh for each test and lets two
 * frames pass before taking the rig and the machine from their singletons. Durations in seconds
 * are turned into frames at sixty a second, so the checks count frames instead of reading a clock.
 */
#include "game/camera/MainCamera.h"
#include "game/flow/GameManager.h"
#include "game/fsm/FSMManager.h"
#include "platform/math/Mathf.h"
#include "platform/math/Rotation.h"
#include "platform/render/Camera.h"
#include "tests/support/RuntimeFixture.h"

#include <gmock/gmock.h>

using namespace Game;

class CameraRig : public TestSupport::RuntimeFixture {
protected:
    void SetUp() override
    {
        RuntimeFixture::SetUp();
        GetRuntime().LoadScene("Game");
        RunFrames(2);
        m_Rig = MainCamera::Instance().Get();
        m_Machine = FSMManager::Instance().Get();
        ASSERT_TRUE(m_Rig && m_Machine);
    }
    // Frames until the phase is reached (at most _Limit).
    int RunUntil(GamePhase _Phase, int _Limit = 600)
    {
        // The phase is looked at only after a frame has run, so the count starts at 1 even when
        // the phase was already current; -1 means the limit ran out, and callers therefore ask for
        // more than 0.
        for (int frame = 1; frame <= _Limit; ++frame) {
            RunFrames(1);
            if (m_Machine->CurrentPhase() == _Phase) return frame;
        }
        return -1;
    }
    MainCamera* m_Rig = nullptr;
    FSMManager* m_Machine = nullptr;
};

TEST_F(CameraRig, PlayMovesTheRigToThePouringPlacementAndThenStartsPouring)
{
    LogCapture log;
    GameManager::Instance()->OnStartGame();
    EXPECT_TRUE(log.Contains("Camera projection from persp to persp"));
    const int frames = RunUntil(GamePhase::POURING);
    ASSERT_GT(frames, 0);
    // Two frames of slack either way: a transition of 1.5 s would be 90 frames, and 88 to 92 would
    // pass.
    EXPECT_NEAR(frames, m_Rig->m_TransitionDuration * 60.0f, 2.0f);
    EXPECT_TRUE(AreEqual(m_Rig->GetTransform()->GetPosition(), m_Rig->m_PouringPos));
    // A quaternion and its negative are the same rotation, so the dot product may be 1 or -1.
    EXPECT_NEAR(std::fabs(Dot(m_Rig->GetTransform()->GetRotation(), Euler(m_Rig->m_PouringRot))), 1.0f, 1e-6f);
}

TEST_F(CameraRig, TheForgePlacementIsOrthographicAndEndsInThePassivePhase)
{
    m_Machine->ChangePhase(GamePhase::POURING_TO_PASSIVE);
    ASSERT_GT(RunUntil(GamePhase::PASSIVE), 0);
    RunFrames(30); // the projection blend may run a little longer than the move
    EXPECT_TRUE(m_Rig->m_Camera->m_Orthographic);
    EXPECT_TRUE(AreEqual(m_Rig->GetTransform()->GetPosition(), m_Rig->m_ForgePos));
}

TEST_F(CameraRig, AShakeLeavesTheCameraExactlyWhereItWas)
{
    Transform* camera = m_Rig->m_Camera->GetTransform();
    const Vector3 before = camera->GetPosition();
    // A shake longer than five frames is still running when the next one starts. Were the shaken
    // position then taken as the place to return to, the camera would drift.
    for (int i = 0; i < 3; ++i) {
        m_Rig->Shake();
        RunFrames(5);
    }
    RunFrames(20);
    EXPECT_EQ(camera->GetPosition(), before);
}

TEST_F(CameraRig, WalkingStopsAtTheEndOfTheFirstCycleThatEndsOutsideTheSwordChallenge)
{
    m_Machine->ChangePhase(GamePhase::END_SWORD);
    const float origin = m_Rig->GetTransform()->GetPosition().y;
    m_Rig->Walking();
    const int cycle = static_cast<int>(std::ceil(m_Rig->m_WalkingDuration * 60.0f));
    RunFrames(cycle + cycle / 2); // halfway through the second cycle
    m_Machine->ChangePhase(GamePhase::SUCCESS);
    std::vector<float> heights;
    for (int i = 0; i < cycle * 2; ++i) {
        RunFrames(1);
        heights.push_back(m_Rig->GetTransform()->GetPosition().y);
    }
    // The second cycle plays to its end, then the rig stands still.
    EXPECT_NE(heights[static_cast<size_t>(cycle / 2 - 3)], heights[static_cast<size_t>(cycle / 2 - 4)]);
    // With a cycle of 40 frames the phase changes 20 frames into the second one, which leaves
    // about 20 to play: heights 16 and 17 must still differ, and from 22 on nothing may move.
    for (size_t i = static_cast<size_t>(cycle / 2 + 2); i < heights.size(); ++i) EXPECT_EQ(heights[i], heights.back());
    EXPECT_NEAR(heights.back(), origin - m_Rig->m_WalkingMagnitude, 0.02f);
}

TEST_F(CameraRig, WalkingOutsideTheSwordChallengeDoesNothing)
{
    const Vector3 before = m_Rig->GetTransform()->GetPosition();
    m_Rig->Walking();
    RunFrames(30);
    EXPECT_EQ(m_Rig->GetTransform()->GetPosition(), before);
}

TEST_F(CameraRig, TheFrontCameraIsOffUntilTheKeyChallengeAsksForIt)
{
    EXPECT_FALSE(m_Rig->m_FrontCamera->IsEnabled());
    m_Rig->EnableFrontCamera(true);
    EXPECT_TRUE(m_Rig->m_FrontCamera->IsEnabled());
}
