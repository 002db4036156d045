/*
 * Plays authored controllers and clips frame by frame and checks the poses they give. Tests start
 * from a freshly loaded Props scene and typically pick an animator by name, set a parameter or
 * play a state, run some frames and compare the local rotation or position of a child part. State
 * changes are checked only after at least one frame has run, since that is when the animator acts
 * on its parameters. The expected angles and speeds rest on 60 frames to the second.
 */
#include "platform/animation/Animator.h"
#include "platform/assets/AssetDatabase.h"
#include "platform/assets/Instantiate.h"
#include "platform/core/ObjectFunctions.h"
#include "platform/core/Transform.h"
#include "platform/log/Log.h"
#include "platform/math/Mathf.h"
#include "platform/math/Rotation.h"
#include "tests/support/RuntimeFixture.h"

#include <gtest/gtest.h>

using namespace Engine;
using namespace TestSupport;

namespace {

// The props of tests/fixtures/animation: a grinding tool, an enemy, an archer and a chest,
// each with its controller and clips authored in files.
class Animators : public RuntimeFixture {
protected:
    // Starts the runtime on the animation fixtures instead of calling the base SetUp, so the scene
    // and its controllers come from that folder.
    void SetUp() override
    {
        StartRuntime(std::string(FORGE_TEST_FIXTURES) + "/animation");
        GetRuntime().LoadScene("Props");
    }

    // Gives the first animator of that name, or nullptr, which is why tests assert on the result
    // before using it.
    Animator* Find(const std::string& _Name)
    {
        for (Animator* animator : FindObjectsOfType<Animator>()) {
            if (animator->GetName() == _Name) return animator;
        }
        return nullptr;
    }

    // The path must name an existing part below the animator, because the transform found is used
    // directly.
    static Quaternion LocalRotation(const Animator* _Animator, const std::string& _Path)
    {
        return _Animator->GetTransform()->Find(_Path)->GetLocalRotation();
    }
};

// Compares by the angle between the two rotations, so equal poses match even when their Euler
// values differ by whole turns.
void ExpectRotation(const Quaternion& _Actual, const Vector3& _Euler, float _Degrees = 0.05f)
{
    EXPECT_LT(QuatAngle(_Actual, Euler(_Euler)), _Degrees) << "expected Euler (" << _Euler.x << ", " << _Euler.y << ", " << _Euler.z << ")";
}

} // namespace

TEST_F(Animators, AGrindingBladeSpinsWhilePlayedAndStopsWhereItIs)
{
    Animator* tool = Find("GrindingTool");
    ASSERT_NE(tool, nullptr);
    RunFrames(5);
    EXPECT_EQ(tool->GetCurrentStateName(), "Idle");
    ExpectRotation(LocalRotation(tool, "Blade"), {30, 0, 0});

    tool->Play("BladeRotation");
    RunFrames(15); // a quarter of a second: half a turn
    ExpectRotation(LocalRotation(tool, "Blade"), {30, 0, 180});
    // At 12 degrees a frame, 50 frames make 600 degrees, which is 240 past one whole turn.
    RunFrames(35); // round and round: 50 frames in, 600 degrees
    ExpectRotation(LocalRotation(tool, "Blade"), {30, 0, 240});
    // Normalized time keeps counting over the loops: 50 frames of a 30-frame clip give 1.667, not
    // 0.667.
    EXPECT_NEAR(tool->GetNormalizedTime(), 50.0f / 30.0f, 1e-4f);

    tool->Play("Idle");
    RunFrames(10);
    // Idle leaves the blade alone: it neither returns to rest nor gains the 120 degrees that ten
    // more frames of spinning would add.
    ExpectRotation(LocalRotation(tool, "Blade"), {30, 0, 240});
}

TEST_F(Animators, AnEnemyRaisesItsWeaponWhileAttacking)
{
    Animator* enemy = Find("Enemy");
    ASSERT_NE(enemy, nullptr);
    RunFrames(2);
    EXPECT_EQ(enemy->GetCurrentStateName(), "Walk");

    enemy->SetBool("Attack", true);
    EXPECT_TRUE(enemy->GetBool("Attack"));
    RunFrames(1);
    // The state being entered already counts as the current one while the fade into it is still
    // running.
    EXPECT_TRUE(enemy->IsInState("Attack"));
    EXPECT_TRUE(enemy->IsInTransition());
    RunFrames(3);
    // Part way through the fade: between the rest pose and the clip's.
    const float raised = QuatAngle(LocalRotation(enemy, "Body/Arm"), Euler(0, 0, 10));
    // Four frames in, the arm has left its rest pose but is far from the full 120 degrees, so a
    // jump straight to the clip's pose would fail here.
    EXPECT_GT(raised, 0.5f);
    EXPECT_LT(raised, 20.0f);
    RunFrames(40);
    EXPECT_FALSE(enemy->IsInTransition());
    ExpectRotation(LocalRotation(enemy, "Body/Arm"), {-120, 0, 10}); // x animated, z kept
    RunFrames(30);
    ExpectRotation(LocalRotation(enemy, "Body/Arm"), {-120, 0, 10}); // held at the end

    enemy->SetBool("Attack", false);
    RunFrames(1);
    EXPECT_TRUE(enemy->IsInState("Walk"));
    RunFrames(15);
    ExpectRotation(LocalRotation(enemy, "Body/Arm"), {0, 0, 10});
    // The clip turns the arm only, so its position must match exactly, without a tolerance.
    EXPECT_EQ(enemy->GetTransform()->Find("Body/Arm")->GetLocalPosition(), Vector3(0.3f, 1.2f, 0));
}

TEST_F(Animators, AnArcherShootsOncePerTrigger)
{
    Animator* archer = Find("Archer");
    ASSERT_NE(archer, nullptr);
    const Transform* bow = archer->GetTransform()->Find("Bow");
    archer->SetTrigger("Shoot");
    // Setting the trigger twice before a frame runs still counts as one shot.
    archer->SetTrigger("Shoot");
    RunFrames(1);
    EXPECT_TRUE(archer->IsInState("Shoot"));
    RunFrames(15);
    EXPECT_NEAR(bow->GetLocalPosition().z, -0.3f, 1e-3f);
    EXPECT_NEAR(bow->GetLocalPosition().x, 0.2f, 1e-6f);
    RunFrames(15); // the end of the clip: the exit time takes it back
    EXPECT_TRUE(archer->IsInState("Idle"));
    // Sixty frames would leave room for a second shot of about 30 frames, had the trigger stayed
    // set.
    RunFrames(60);
    EXPECT_TRUE(archer->IsInState("Idle")) << "the trigger was used up by the first shot";

    archer->SetTrigger("Shoot");
    // A trigger taken back before the next frame starts nothing.
    archer->ResetTrigger("Shoot");
    RunFrames(2);
    EXPECT_TRUE(archer->IsInState("Idle"));
}

TEST_F(Animators, AChestLidOpensAndStaysOpen)
{
    Animator* chest = Find("Chest");
    ASSERT_NE(chest, nullptr);
    RunFrames(10);
    EXPECT_TRUE(chest->IsInState("Closed")) << "the default state";
    chest->SetBool("Open", true);
    // Ninety frames cover the fade and the clip, and the lid must then hold its last pose.
    RunFrames(90);
    EXPECT_TRUE(chest->IsInState("Open"));
    ExpectRotation(LocalRotation(chest, "Lid"), {-110, 0, 0});
}

TEST_F(Animators, CopiesAnimateTheirOwnParts)
{
    Animator* chest = Find("Chest");
    // The copy needs its own parameters and its own bound parts: opening it must move its lid and
    // leave the original's lid and Open value as they were.
    Animator* copy = Instantiate(*chest);
    copy->SetBool("Open", true);
    RunFrames(90);
    ExpectRotation(LocalRotation(copy, "Lid"), {-110, 0, 0});
    ExpectRotation(LocalRotation(chest, "Lid"), {0, 0, 0});
    EXPECT_FALSE(chest->GetBool("Open"));
}

TEST_F(Animators, InactiveAnimatorsWait)
{
    Animator* tool = Find("GrindingTool");
    tool->Play("BladeRotation");
    RunFrames(15);
    tool->GetGameObject()->SetActive(false);
    RunFrames(7);
    tool->GetGameObject()->SetActive(true);
    RunFrames(15);
    // Had the 7 inactive frames counted, 37 frames would give 444 degrees, seen as 84; had play
    // restarted, the blade would stand at 180.
    ExpectRotation(LocalRotation(tool, "Blade"), {30, 0, 0}); // 30 frames of play: one whole turn
}

TEST_F(Animators, UnknownNamesAreReportedAndIgnored)
{
    Animator* enemy = Find("Enemy");
    LogCapture log;
    enemy->SetBool("Atack", true);
    // Attack exists but is a bool, so using it as a trigger is reported just like an unknown name.
    enemy->SetTrigger("Attack");
    enemy->Play("Run");
    RunFrames(3);
    EXPECT_TRUE(log.Contains("Animator on Enemy: SetBool(\"Atack\")"));
    EXPECT_TRUE(log.Contains("SetTrigger(\"Attack\"): the controller has no trigger parameter"));
    EXPECT_TRUE(log.Contains("Play(\"Run\")"));
    EXPECT_TRUE(enemy->IsInState("Walk"));
}

TEST_F(Animators, AControllerNamingAMissingStateIsAnErrorOfItsFile)
{
    try {
        GetRuntime().GetAssets().Load<AnimatorController>("Animations/Misspelt");
        FAIL() << "loaded a transition to a state that does not exist";
    } catch (const AssetError& error) {
        EXPECT_EQ(error.GetFile(), "Animations/Misspelt.json");
        // The field path leads to the exact transition in the file, and the message quotes the
        // misspelt state name.
        EXPECT_EQ(error.GetField(), "m_States[0].m_Transitions[0].m_To");
        EXPECT_NE(std::string(error.what()).find("Opne"), std::string::npos);
    }
}

TEST_F(Animators, VelocityIsHowTheObjectMoved)
{
    Animator* enemy = Find("Enemy");
    Transform* transform = enemy->GetTransform();
    for (int frame = 0; frame < 5; ++frame) {
        transform->SetPosition(transform->GetPosition() + Vector3(-0.1f, 0, 0));
        transform->Rotate(VectorUp, 2.0f);
        RunFrames(1);
    }
    // Velocity is the last frame's movement over its time: -0.1 * 60 gives -6 units a second, and
    // 2 degrees * 60 gives 120 degrees a second, compared in radians.
    EXPECT_NEAR(glm::distance(enemy->GetVelocity(), Vector3(-6, 0, 0)), 0.0f, 1e-3f);
    EXPECT_NEAR(glm::distance(enemy->GetAngularVelocity(), Vector3(0, 120.0f * Mathf::Deg2Rad, 0)), 0.0f, 1e-3f);
    // One frame without movement is enough to bring it to zero, so nothing is averaged over
    // earlier frames.
    RunFrames(1);
    EXPECT_EQ(enemy->GetVelocity(), VectorZero);
}
