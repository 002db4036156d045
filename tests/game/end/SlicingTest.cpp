// The sword's cuts: the fan of rays of one swing (none, one, and never two cuts in a sweep), the
// enemy's refusals by id and by time, and what a taken cut leaves: two loose pieces.

#include "game/end/Sliced.h"
#include "game/end/TrySlicing.h"
#include "platform/animation/Animator.h"
#include "platform/assets/AssetDatabase.h"
#include "platform/assets/Instantiate.h"
#include "platform/core/Time.h"
#include "platform/math/Rotation.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Collider.h"
#include "platform/physics/HingeJoint.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/ParticleSystem.h"
#include "tests/support/RuntimeFixture.h"

#include <gmock/gmock.h>

using namespace Game;

class Slicing : public TestSupport::RuntimeFixture {
protected:
    void SetUp() override
    {
        RuntimeFixture::SetUp();
        GameObject* holder = GameObject::Create("Holder");
        holder->GetTransform()->SetPosition(Vector3(0.0f, c_Chest, 0.0f));
        m_Holder = holder->AddComponent<TrySlicing>();
        m_Holder->m_Mask.value = LayerMask::GetMask({"Enemy"});
        m_Holder->m_HitDistance = 20.0f;
        m_Holder->m_MaxAngle = 1.0f;
        m_Holder->m_HitFX = GetRuntime().GetAssets().LoadTemplate("Templates/End/SwordHit")->GetComponent<ParticleSystem>();
        RunFrames(1);
    }
    // A fighter of the game standing _Distance along +x from the holder, facing it.
    Sliced& Enemy(float _Distance, float _Z = 0.0f)
    {
        const GameObject& kind = *GetRuntime().GetAssets().LoadTemplate("Templates/End/Fighter");
        GameObject* enemy = Instantiate(kind, Vector3(_Distance, -1.6f, _Z), kind.GetTransform()->GetRotation());
        return *enemy->GetComponent<Sliced>();
    }
    // The point _Distance along +x at chest height, turned _Degrees about the holder's vertical.
    static Vector3 Aim(float _Degrees, float _Distance = 4.0f)
    {
        return Vector3(0.0f, c_Chest, 0.0f) + AngleAxis(_Degrees, VectorUp) * Vector3(_Distance, 0.0f, 0.0f);
    }
    SliceCallback Count()
    {
        return [this](const SliceResult& _Result) {
            ++m_Results;
            if (_Result.m_IsCut) ++m_Cuts;
        };
    }
    static constexpr float c_Chest = 0.85f; // the fighter's torso, above the floor it stands on
    TrySlicing* m_Holder = nullptr;
    int m_Results = 0;
    int m_Cuts = 0;
};

TEST_F(Slicing, ASwingThatDoesNotMoveCastsNoRay)
{
    Sliced& enemy = Enemy(6.0f);
    EXPECT_FALSE(m_Holder->LaunchSlicing(Aim(0.0f), Aim(0.0f), Count()));
    RunFrames(3);
    EXPECT_EQ(enemy.m_SliceId, 0);
    EXPECT_EQ(m_Results, 0);
}

TEST_F(Slicing, ASwingOfOneStepCastsOneRayTowardsItsStart)
{
    // Seen from the world's origin (the holder here) the swing is 20 degrees: one step of 20.
    m_Holder->m_MaxAngle = 20.0f;
    Enemy(6.0f);
    EXPECT_FALSE(m_Holder->LaunchSlicing(Aim(-20.0f), Aim(0.0f), Count())) << "its end is not aimed at";
    EXPECT_TRUE(m_Holder->LaunchSlicing(Aim(0.0f), Aim(20.0f), Count()));
    RunFrames(3);
    EXPECT_EQ(m_Cuts, 1);
    EXPECT_TRUE(AreEqual(m_Holder->pos, Vector3(m_Holder->pos.x, c_Chest, 0.0f)));
}

TEST_F(Slicing, ASweepAcrossAnEnemyAsksForOneCutAndTheCutIsAcrossTheSwing)
{
    // Eleven rays from -5 to +5 degrees; several cross the enemy, the first one cuts.
    Sliced& enemy = Enemy(6.0f);
    ASSERT_TRUE(m_Holder->LaunchSlicing(Aim(-5.0f), Aim(5.0f), Count()));
    const int id = enemy.m_SliceId;
    EXPECT_GT(id, 0);
    EXPECT_EQ(m_Holder->m_HitFXList.size(), 1u);
    // Swinging across an enemy that faces the holder cuts it level.
    EXPECT_GT(std::fabs(m_Holder->m_Plane.normal.y), 0.95f);
    RunFrames(3);
    EXPECT_EQ(m_Results, 1);
    EXPECT_EQ(m_Cuts, 1);
}

TEST_F(Slicing, ARayOnSomethingThatCannotBeCutGoesOnToTheNext)
{
    GameObject* post = GameObject::Create("Post");
    post->SetLayer(LayerMask::NameToLayer("Enemy"));
    post->GetTransform()->SetPosition(Aim(-4.0f, 3.0f));
    post->AddComponent<SphereCollider>()->m_Radius = 0.3f;
    Sliced& enemy = Enemy(6.0f);
    ASSERT_TRUE(m_Holder->LaunchSlicing(Aim(-4.0f), Aim(4.0f), Count()));
    EXPECT_GT(enemy.m_SliceId, 0);
}

struct RequestCase {
    const char* name;
    int firstId;
    int secondId;
    int framesBetween; // at 60 frames a second
    bool secondTaken;
};

class SlicedRequests : public Slicing, public ::testing::WithParamInterface<RequestCase> {};

TEST_P(SlicedRequests, ACutWithoutAnIdWaitsALittleAndAnIdCutsOnce)
{
    const RequestCase& c = GetParam();
    Sliced& enemy = Enemy(6.0f);
    // A plane that misses the enemy: the cut is asked for and answered, and leaves it whole.
    const Plane above(VectorUp, Vector3(0.0f, 50.0f, 0.0f));
    const float first = Time::GetTime();
    enemy.Slice(above, c.firstId, Count());
    RunFrames(c.framesBetween);
    ASSERT_EQ(m_Results, 1);
    ASSERT_FALSE(enemy.IsSliceUnderWay());
    EXPECT_FLOAT_EQ(enemy.m_LastSliceTime, first);
    enemy.Slice(above, c.secondId, Count());
    RunFrames(3);
    EXPECT_EQ(m_Results, c.secondTaken ? 2 : 1);
}

// The first answer comes within two frames; 0.05 s is three.
INSTANTIATE_TEST_SUITE_P(Cases, SlicedRequests,
                         ::testing::Values(RequestCase{"NoIdTooSoon", 0, 0, 2, false},
                                           RequestCase{"NoIdAfterTheDelay", 0, 0, 3, true},
                                           RequestCase{"IdsAreNeverTooSoon", 7, 8, 2, true},
                                           RequestCase{"TheSameIdTwice", 9, 9, 60, false}),
                         [](const auto& _Info) { return std::string(_Info.param.name); });

TEST_F(Slicing, NoSecondCutWhileOneIsUnderWay)
{
    Sliced& enemy = Enemy(6.0f);
    const Plane level(VectorUp, Vector3(0.0f, c_Chest, 0.0f));
    enemy.Slice(level, TrySlicing::NextSliceId(), Count());
    enemy.Slice(level, TrySlicing::NextSliceId(), Count());
    RunFrames(3);
    EXPECT_EQ(m_Results, 1);
}

TEST_F(Slicing, ACutEnemyFallsApartInTwoLooseBodiesThatPushApartSlowlyAtFirst)
{
    Sliced& enemy = Enemy(6.0f);
    GameObject* negative = nullptr;
    GameObject* positive = nullptr;
    enemy.Slice(Plane(VectorUp, Vector3(0.0f, c_Chest, 0.0f)), TrySlicing::NextSliceId(), [&](const SliceResult& _Result) {
        negative = _Result.m_Negative.Get();
        positive = _Result.m_Positive.Get();
    });
    EXPECT_TRUE(enemy.m_RB->GetUseGravity());
    RunFrames(3);
    ASSERT_TRUE(negative && positive);
    for (GameObject* piece : {negative, positive}) {
        SCOPED_TRACE(piece == negative ? "lower piece" : "upper piece");
        EXPECT_FALSE(piece->GetComponent<Animator>());
        Rigidbody* body = piece->GetComponent<Rigidbody>();
        ASSERT_TRUE(body);
        EXPECT_FALSE(body->IsKinematic());
        EXPECT_FLOAT_EQ(body->GetMaxDepenetrationVelocity(), 0.1f);
        const std::vector<Collider*> colliders = piece->GetComponentsInChildren<Collider>();
        EXPECT_FALSE(colliders.empty());
        for (const Collider* collider : colliders) EXPECT_FALSE(collider->IsTrigger()) << collider->GetName();
        EXPECT_TRUE(piece->GetComponent<Sliced>()) << "a piece can be cut again";
    }
    const float lowerStart = negative->GetTransform()->GetPosition().y;
    RunFrames(60);
    EXPECT_FLOAT_EQ(negative->GetComponent<Rigidbody>()->GetMaxDepenetrationVelocity(), 10.0f);
    // Loose (and without a floor here), it falls.
    EXPECT_LT(negative->GetTransform()->GetPosition().y, lowerStart);
}

TEST_F(Slicing, ACutFightersPiecesFoldAtTheirJointsAsTheyFall)
{
    // The fighter stands on the yard's floor; cut level through the chest, the lower piece keeps
    // its hips and knees, the upper one its shoulders, and as they fall the limbs turn at those
    // joints, within their limits, without coming apart.
    GameObject* floor = GameObject::Create("Floor");
    auto* ground = floor->AddComponent<BoxCollider>();
    ground->m_Size = {60, 1, 60};
    ground->m_Center = {0, -2.1f, 0};
    Sliced& enemy = Enemy(6.0f);
    RunFrames(2);
    GameObject* negative = nullptr;
    GameObject* positive = nullptr;
    enemy.Slice(Plane(VectorUp, Vector3(0.0f, c_Chest, 0.0f)), TrySlicing::NextSliceId(), [&](const SliceResult& _Result) {
        negative = _Result.m_Negative.Get();
        positive = _Result.m_Positive.Get();
    });
    RunFrames(3);
    ASSERT_TRUE(negative && positive);
    auto joints = [](GameObject& _Piece) {
        std::vector<Joint*> held;
        for (Joint* joint : _Piece.GetComponentsInChildren<Joint>()) {
            if (joint->IsHolding()) held.push_back(joint);
        }
        return held;
    };
    EXPECT_EQ(joints(*negative).size(), 4u) << "two hips, two knees";
    EXPECT_EQ(joints(*positive).size(), 2u) << "two shoulders";

    // How far a joint has turned from its rest, in degrees.
    auto turned = [](const Joint& _Joint) {
        const Quaternion connected = _Joint.GetConnected()->GetTransform()->GetRotation();
        return QuatAngle(connected * _Joint.m_RestRotation, _Joint.GetTransform()->GetRotation());
    };
    std::vector<float> before;
    for (GameObject* piece : {negative, positive}) {
        for (const Joint* joint : joints(*piece)) before.push_back(turned(*joint));
    }
    RunFrames(120);
    size_t index = 0;
    int folded = 0;
    for (GameObject* piece : {negative, positive}) {
        for (const Joint* joint : joints(*piece)) {
            SCOPED_TRACE(joint->GetName());
            const Vector3 own = joint->GetTransform()->TransformPoint(joint->m_Anchor);
            const Vector3 other = joint->GetConnected()->GetTransform()->TransformPoint(joint->m_ConnectedAnchor);
            EXPECT_LT(glm::distance(own, other), 0.03f) << "still together";
            folded += std::abs(turned(*joint) - before[index++]) > 10.0f ? 1 : 0;
            if (const auto* knee = dynamic_cast<const HingeJoint*>(joint)) {
                const Quaternion connected = knee->GetConnected()->GetTransform()->GetRotation();
                const Quaternion bend = Inverse(connected * knee->m_RestRotation) * knee->GetTransform()->GetRotation();
                const float angle = 2.0f * std::atan2(bend.x * (bend.w < 0 ? -1.0f : 1.0f), std::abs(bend.w)) * Mathf::Rad2Deg;
                EXPECT_GT(angle, knee->m_MinAngle - 5.0f);
                EXPECT_LT(angle, knee->m_MaxAngle + 5.0f);
            }
        }
    }
    EXPECT_GE(folded, 2) << "limbs turned at their joints";
}
