/*
 * Hangs, hinges and chains bodies by joints, runs frames and checks that the joined points stay
 * together while the bodies swing, fold or fall. A joint is added to the object of one body and
 * configured before the first frame; without an m_ConnectedBody it holds that body to a point of
 * the world. Where motion matters, the tests keep the extremes over all frames, since the final
 * pose alone would hide a joint that gave way in between.
 */
#include "platform/core/ObjectFunctions.h"
#include "platform/core/Transform.h"
#include "platform/math/Mathf.h"
#include "platform/math/Rotation.h"
#include "platform/physics/BallJoint.h"
#include "platform/physics/HingeJoint.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "tests/platform/physics/Shapes.h"
#include "tests/support/RuntimeFixture.h"

#include <gtest/gtest.h>

using namespace Engine;
using namespace TestSupport;

namespace {

class Joints : public RuntimeFixture {
protected:
    static Rigidbody* Ball(const Vector3& _Position, float _Radius)
    {
        GameObject* object = GameObject::Create("Ball");
        object->GetTransform()->SetPosition(_Position);
        object->AddComponent<SphereCollider>()->m_Radius = _Radius;
        return object->AddComponent<Rigidbody>();
    }
    // A bar along x from _Start, _Length long and 0.1 m thick.
    static Rigidbody* Bar(const Vector3& _Start, float _Length)
    {
        GameObject* object = GameObject::Create("Bar");
        // The origin is the end of the bar, not its middle, and the collider is shifted by half a
        // length instead. A joint whose anchor is left alone therefore sits at the start, and the
        // far end is local (_Length, 0, 0).
        object->GetTransform()->SetPosition(_Start);
        auto* box = object->AddComponent<BoxCollider>();
        box->m_Size = {_Length, 0.1f, 0.1f};
        box->m_Center = {_Length * 0.5f, 0.0f, 0.0f};
        return object->AddComponent<Rigidbody>();
    }
    static void Ground()
    {
        auto* box = GameObject::Create("Ground")->AddComponent<BoxCollider>();
        box->m_Size = {40, 1, 40};
        box->m_Center = {0, -0.5f, 0};
    }
};

} // namespace

TEST_F(Joints, APendulumKeepsItsLengthAndSwingsThrough)
{
    // A ball on a rod of 1 m from a point of the world, let go level with it.
    const Vector3 pivot(0, 3, 0);
    Rigidbody* ball = Ball(pivot + Vector3(1, 0, 0), 0.1f);
    // The anchor is in the ball's own space: 1 m to its left is the pivot at (0, 3, 0).
    ball->GetGameObject()->AddComponent<BallJoint>()->m_Anchor = {-1, 0, 0};
    float lowest = INFINITY, farthestBack = INFINITY, longest = 0.0f, shortest = INFINITY;
    // Three seconds hold more than one full swing: from level, the ball needs about 1.2 s to reach
    // the other side.
    for (int frame = 0; frame < 180; ++frame) {
        RunFrames(1);
        const Vector3 at = ball->GetTransform()->GetPosition();
        const float length = glm::distance(at, pivot);
        longest = std::max(longest, length);
        shortest = std::min(shortest, length);
        lowest = std::min(lowest, at.y);
        farthestBack = std::min(farthestBack, at.x);
    }
    EXPECT_LT(longest, 1.01f);
    EXPECT_GT(shortest, 0.99f);
    EXPECT_NEAR(lowest, pivot.y - 1.0f, 0.02f) << "swung through the bottom";
    // Without any loss the ball would get back to x = -1, so this limits how much energy the joint
    // may take out of the swing.
    EXPECT_LT(farthestBack, -0.8f) << "and up the other side";
}

TEST_F(Joints, AHingeTurnsOnlyAboutItsAxisAndStaysWithinItsLimits)
{
    // A bar hinged at one end to the world about z, let go level: it swings down (turning
    // negatively about z) as far as its limits let it.
    struct Case {
        const char* name;
        bool useLimits;
        float minAngle, maxAngle;
        float restsAt;
    };
    for (const Case& c : {Case{"stopped by its lower limit", true, -30, 45, -30}, Case{"within its limits", true, -120, 45, -90}, Case{"free", false, 0, 0, -90}}) {
        StartRuntime(FORGE_ASSETS_DIR);
        SCOPED_TRACE(c.name);
        Rigidbody* bar = Bar({0, 3, 0}, 1.0f);
        // The drag makes the swing die down within the 360 frames, so that the final angle is the
        // one at rest and not a moment of the swing.
        bar->SetDrag(1.5f);
        bar->SetAngularDrag(1.5f);
        auto* hinge = bar->GetGameObject()->AddComponent<HingeJoint>();
        hinge->m_Axis = VectorForward;
        hinge->m_UseLimits = c.useLimits;
        hinge->m_MinAngle = c.minAngle;
        hinge->m_MaxAngle = c.maxAngle;
        // A push across the hinge's axis, which it must not follow.
        bar->SetAngularVelocity({2, 1, 0});
        float lowestAngle = INFINITY, worstAxis = 1.0f;
        for (int frame = 0; frame < 360; ++frame) {
            RunFrames(1);
            const Transform* t = bar->GetTransform();
            worstAxis = std::min(worstAxis, glm::dot(t->Forward(), VectorForward));
            const Vector3 along = t->Right();
            // The angle of the bar's own x axis in the xy plane: 0 when level, -90 when it hangs
            // straight down as (0, -1).
            lowestAngle = std::min(lowestAngle, std::atan2(along.y, along.x) * Mathf::Rad2Deg);
            EXPECT_LT(glm::distance(t->GetPosition(), Vector3(0, 3, 0)), 0.01f) << frame;
        }
        const Vector3 along = bar->GetTransform()->Right();
        EXPECT_NEAR(std::atan2(along.y, along.x) * Mathf::Rad2Deg, c.restsAt, 2.0f);
        if (c.useLimits) {
            // A limit may give a little at the moment of impact, hence the 3 degrees. The free
            // case is left out because its limits of 0 do not apply.
            EXPECT_GT(lowestAngle, c.minAngle - 3.0f) << "never went far past its limit";
        }
        // The cosine of the angle between the hinge's axis and z, at its worst frame; 0.999 is
        // about 2.6 degrees.
        EXPECT_GT(worstAxis, 0.999f) << "the axis stayed put";
    }
}

TEST_F(Joints, AChainDroppedOnTheGroundComesToRest)
{
    // Six bars joined end to end by balls, in a zigzag above the ground: they fall, fold, lie
    // down and sleep, still joined, none in the ground.
    Ground();
    std::vector<Rigidbody*> links;
    Vector3 at(-1.5f, 1.5f, 0.0f);
    for (int i = 0; i < 6; ++i) {
        Rigidbody* link = Bar(at, 0.5f);
        // Turns alternate between -25 and +25 degrees, so neighbours start 50 degrees apart, less
        // than the swing limit of 80. The rotation must be set before the end point is worked out
        // below, or the next bar would start away from this one.
        link->GetTransform()->SetRotation(Euler(0, 25.0f * static_cast<float>(i % 2 ? 1 : -1), 0));
        if (!links.empty()) {
            auto* joint = link->GetGameObject()->AddComponent<BallJoint>();
            joint->m_ConnectedBody = links.back();
            joint->m_Axis = VectorRight;
            joint->m_SwingLimit = 80.0f;
        }
        at = link->GetTransform()->TransformPoint({0.5f, 0, 0});
        links.push_back(link);
    }
    RunFrames(360);
    for (size_t i = 0; i < links.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_TRUE(links[i]->IsSleeping());
        EXPECT_GT(links[i]->GetComponent<Collider>()->GetBounds().Min().y, -0.02f);
        // A bar lying flat reaches up to 0.1 m; one that lay across another would reach 0.2 and
        // fail.
        EXPECT_LT(links[i]->GetComponent<Collider>()->GetBounds().Max().y, 0.15f) << "lies on the ground";
        if (i > 0) {
            EXPECT_LT(glm::distance(links[i]->GetTransform()->GetPosition(), links[i - 1]->GetTransform()->TransformPoint({0.5f, 0, 0})), 0.01f) << "still joined";
        }
    }
}

TEST_F(Joints, AJointWhoseConnectedBodyIsGoneHoldsNothing)
{
    // A ball hanging from a kinematic hook; the hook is destroyed and the ball falls.
    GameObject* hook = GameObject::Create("Hook");
    hook->GetTransform()->SetPosition({0, 3, 0});
    hook->AddComponent<Rigidbody>()->SetKinematic(true);
    Rigidbody* ball = Ball({0, 2, 0}, 0.1f);
    auto* joint = ball->GetGameObject()->AddComponent<BallJoint>();
    joint->m_Anchor = {0, 1, 0};
    // The anchor, 1 m above the ball, falls on the hook at (0, 3, 0), so the joint starts without
    // any strain.
    joint->m_ConnectedBody = hook->GetComponent<Rigidbody>();
    RunFrames(60);
    EXPECT_NEAR(ball->GetTransform()->GetPosition().y, 2.0f, 0.01f) << "hangs";
    Destroy(hook);
    RunFrames(30);
    // Half a second of free fall takes the ball from 2 to about 0.8. If the joint went on as one
    // without a connected body, it would hold the ball to the world and leave it hanging at 2.
    EXPECT_LT(ball->GetTransform()->GetPosition().y, 1.0f) << "falls";
}
