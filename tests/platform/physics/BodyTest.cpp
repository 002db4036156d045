#include "platform/core/ObjectFunctions.h"
#include "platform/core/Transform.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "tests/platform/physics/Shapes.h"
#include "tests/support/RuntimeFixture.h"

#include <gtest/gtest.h>

using namespace Engine;
using namespace TestSupport;

namespace {

enum class Ground { BOX, MESH, TILTED_BOX };

class Bodies : public RuntimeFixture {
protected:
    // A ground whose top is the plane y = 0 (tilted by 15 degrees about z for TILTED_BOX).
    Collider* MakeGround(Ground _Kind)
    {
        GameObject* ground = GameObject::Create("Ground");
        if (_Kind == Ground::MESH) {
            auto* mesh = ground->AddComponent<MeshCollider>();
            mesh->SetMesh(MakeFloorMesh(20.0f));
            return mesh;
        }
        auto* box = ground->AddComponent<BoxCollider>();
        box->m_Size = {40, 1, 40};
        box->m_Center = {0, -0.5f, 0};
        if (_Kind == Ground::TILTED_BOX) ground->GetTransform()->SetRotation(Euler(0, 0, 15));
        return box;
    }

    Rigidbody* MakeBody(ShapeKind _Shape, const Vector3& _Position, const Quaternion& _Rotation = QuaternionIdentity)
    {
        GameObject* object = GameObject::Create(ShapeName(_Shape));
        object->GetTransform()->SetPositionAndRotation(_Position, _Rotation);
        object->GetTransform()->SetLocalScale(Vector3(0.5f));
        AddShape(*object, _Shape);
        return object->AddComponent<Rigidbody>();
    }

    void RunSeconds(float _Seconds) { RunFrames(static_cast<int>(_Seconds * 60.0f + 0.5f)); }

    template <class T>
    static T* GetComponentOf(const std::string& _Name)
    {
        for (T* found : FindObjectsOfType<T>()) {
            if (found->GetName() == _Name) return found;
        }
        return nullptr;
    }

    static float Lowest(const Rigidbody& _Body) { return _Body.GetComponent<Collider>()->GetBounds().Min().y; }
};

} // namespace

TEST_F(Bodies, FallingBodiesSettleOnTheGround)
{
    for (Ground ground : {Ground::BOX, Ground::MESH}) {
        for (ShapeKind shape : {ShapeKind::BOX, ShapeKind::SPHERE, ShapeKind::CAPSULE, ShapeKind::MESH}) {
            StartRuntime(FORGE_ASSETS_DIR);
            SCOPED_TRACE(std::string(ShapeName(shape)) + (ground == Ground::MESH ? " on a mesh" : " on a box"));
            MakeGround(ground);
            // Dropped from 3 m, turned so that it lands on an edge and has to fall over.
            Rigidbody* body = MakeBody(shape, {0, 3, 0}, Euler(25, 10, 35));
            RunSeconds(6.0f);
            EXPECT_TRUE(body->IsSleeping());
            EXPECT_EQ(body->GetVelocity(), VectorZero);
            EXPECT_NEAR(Lowest(*body), 0.0f, 0.02f);
            if (shape == ShapeKind::BOX || shape == ShapeKind::MESH) {
                // It ends up lying on a face: one of its axes points up.
                const Quaternion r = body->GetTransform()->GetRotation();
                const float upright = std::max({std::abs((r * VectorRight).y), std::abs((r * VectorUp).y), std::abs((r * VectorForward).y)});
                EXPECT_NEAR(upright, 1.0f, 0.01f);
            }
            if (shape == ShapeKind::CAPSULE) EXPECT_NEAR(body->GetTransform()->Up().y, 0.0f, 0.05f) << "lies on its side";
            const Vector3 place = body->GetTransform()->GetPosition();
            EXPECT_LT(glm::length(Vector2(place.x, place.z)), 2.0f) << "did not wander off";
        }
    }
}

TEST_F(Bodies, FastPiecesDoNotTunnelThroughTheGround)
{
    for (Ground ground : {Ground::BOX, Ground::MESH}) {
        StartRuntime(FORGE_ASSETS_DIR);
        MakeGround(ground);
        // As a cut enemy's piece flies off: fast sideways, down, spinning.
        Rigidbody* piece = MakeBody(ShapeKind::BOX, {-10, 1, 0}, Euler(0, 30, 0));
        piece->SetVelocity({6, -30, -4});
        piece->SetAngularVelocity({2, 4, -3});
        RunSeconds(3.0f);
        EXPECT_GT(Lowest(*piece), -0.05f);
        EXPECT_LT(piece->GetTransform()->GetPosition().y, 1.0f);
    }
}

TEST_F(Bodies, FrictionHoldsABoxOnAGentleSlope)
{
    MakeGround(Ground::TILTED_BOX);
    Rigidbody* body = MakeBody(ShapeKind::BOX, {0, 1.5f, 0}, Euler(0, 0, 15));
    RunSeconds(1.0f);
    const Vector3 landed = body->GetTransform()->GetPosition();
    RunSeconds(3.0f);
    EXPECT_LT(glm::distance(body->GetTransform()->GetPosition(), landed), 0.05f) << "tan 15 degrees < friction 0.6";
    EXPECT_TRUE(body->IsSleeping());
}

TEST_F(Bodies, BouncinessMakesABallBounce)
{
    for (float bounciness : {0.0f, 0.8f}) {
        StartRuntime(FORGE_ASSETS_DIR);
        MakeGround(Ground::BOX);
        Rigidbody* ball = MakeBody(ShapeKind::SPHERE, {0, 2.5f, 0});
        ball->GetComponent<SphereCollider>()->SetBounciness(bounciness);
        GetComponentOf<Collider>("Ground")->SetBounciness(bounciness);
        float highestAfterImpact = 0.0f;
        bool landed = false;
        for (int frame = 0; frame < 120; ++frame) {
            RunFrames(1);
            const float bottom = Lowest(*ball);
            landed = landed || bottom < 0.01f;
            if (landed) highestAfterImpact = std::max(highestAfterImpact, bottom);
        }
        ASSERT_TRUE(landed);
        // Dropped from 2 m; an elastic bounce would come back up 0.64 times as high.
        if (bounciness > 0.0f) EXPECT_GT(highestAfterImpact, 1.0f);
        else EXPECT_LT(highestAfterImpact, 0.02f);
    }
}

TEST_F(Bodies, KinematicBodiesGravityAndThingsThatDoNotStopThem)
{
    MakeGround(Ground::BOX);
    Rigidbody* kinematic = MakeBody(ShapeKind::BOX, {-6, 2, 0});
    kinematic->SetKinematic(true);
    kinematic->SetVelocity({1, 0, 0});
    Rigidbody* floating = MakeBody(ShapeKind::SPHERE, {-3, 2, 0});
    floating->SetUseGravity(false);
    floating->SetVelocity({0, 0, 1.5f});
    Rigidbody* inactive = MakeBody(ShapeKind::SPHERE, {0, 2, 0});
    inactive->GetGameObject()->SetActive(false);
    // A trigger and a disabled collider under the falling ones stop nothing.
    Rigidbody* onTrigger = MakeBody(ShapeKind::SPHERE, {3, 2, 0});
    GameObject* triggerPad = GameObject::Create("Trigger");
    triggerPad->GetTransform()->SetPosition({3, 1, 0});
    AddShape(*triggerPad, ShapeKind::BOX)->SetTrigger(true);
    Rigidbody* onDisabled = MakeBody(ShapeKind::SPHERE, {6, 2, 0});
    GameObject* disabledPad = GameObject::Create("Disabled");
    disabledPad->GetTransform()->SetPosition({6, 1, 0});
    AddShape(*disabledPad, ShapeKind::BOX)->SetEnabled(false);

    RunSeconds(2.0f);
    EXPECT_EQ(kinematic->GetTransform()->GetPosition(), Vector3(-6, 2, 0));
    const Vector3 drifted = floating->GetTransform()->GetPosition();
    EXPECT_NEAR(drifted.y, 2.0f, 1e-5f);
    EXPECT_NEAR(drifted.z, 3.0f, 1e-3f);
    EXPECT_EQ(inactive->GetTransform()->GetPosition(), Vector3(0, 2, 0));
    EXPECT_NEAR(Lowest(*onTrigger), 0.0f, 0.02f) << "fell through the trigger onto the ground";
    EXPECT_NEAR(Lowest(*onDisabled), 0.0f, 0.02f);
}

TEST_F(Bodies, FreeFallFollowsGravity)
{
    Rigidbody* body = MakeBody(ShapeKind::SPHERE, {0, 100, 0});
    body->SetVelocity({2, 0, 0});
    RunSeconds(1.0f);
    const Vector3 at = body->GetTransform()->GetPosition();
    EXPECT_NEAR(at.x, 2.0f, 1e-3f);
    EXPECT_NEAR(at.y, 100.0f - 0.5f * 9.81f, 0.1f);
    EXPECT_NEAR(body->GetVelocity().y, -9.81f, 1e-3f);
    Physics::SetGravity(VectorZero);
    RunSeconds(1.0f);
    EXPECT_NEAR(body->GetVelocity().y, -9.81f, 1e-3f);
}

TEST_F(Bodies, DepenetrationIsNoFasterThanTheBodyAllows)
{
    MakeGround(Ground::BOX);
    Rigidbody* slow = MakeBody(ShapeKind::BOX, {-2, 0.0f, 0});
    slow->SetUseGravity(false);
    slow->SetMaxDepenetrationVelocity(0.1f);
    Rigidbody* fast = MakeBody(ShapeKind::BOX, {2, 0.0f, 0});
    fast->SetUseGravity(false);
    // Both start half sunk into the ground (their boxes are 1 m high).
    RunSeconds(1.0f);
    const float rise = Lowest(*slow) + 0.5f;
    EXPECT_GT(rise, 0.05f);
    EXPECT_LE(rise, 0.1f + 1e-3f);
    EXPECT_NEAR(Lowest(*fast), 0.0f, 0.02f);
}

TEST_F(Bodies, BodiesBelowAMovingBodyAreWeldedToIt)
{
    MakeGround(Ground::BOX);
    Rigidbody* root = MakeBody(ShapeKind::BOX, {0, 2, 0});
    GameObject* limb = GameObject::Create("Limb");
    limb->GetTransform()->SetParent(root->GetTransform(), false);
    limb->GetTransform()->SetLocalPosition({1.5f, 0, 0});
    AddShape(*limb, ShapeKind::SPHERE)->SetTrigger(false);
    Rigidbody* limbBody = limb->AddComponent<Rigidbody>();
    limbBody->SetVelocity({0, 50, 0});
    root->SetVelocity({1, 0, 0});
    RunSeconds(4.0f);
    EXPECT_EQ(limb->GetTransform()->GetLocalPosition(), Vector3(1.5f, 0, 0)) << "kept its pose";
    // The pair came to rest on the ground with the limb's sphere part of its shape.
    EXPECT_TRUE(root->IsSleeping());
    EXPECT_NEAR(std::min(Lowest(*root), limb->GetComponent<Collider>()->GetBounds().Min().y), 0.0f, 0.02f);
}

TEST_F(Bodies, ASleepingBodyWakesWhenItsSupportGoes)
{
    Collider* ground = MakeGround(Ground::BOX);
    Rigidbody* body = MakeBody(ShapeKind::BOX, {0, 1, 0});
    RunSeconds(2.0f);
    ASSERT_TRUE(body->IsSleeping());
    const float resting = body->GetTransform()->GetPosition().y;
    RunSeconds(1.0f);
    EXPECT_EQ(body->GetTransform()->GetPosition().y, resting) << "sleeping bodies stay put";
    ground->SetEnabled(false);
    RunSeconds(0.5f);
    EXPECT_FALSE(body->IsSleeping());
    EXPECT_LT(body->GetTransform()->GetPosition().y, resting - 0.5f);
}

TEST_F(Bodies, RunsAreRepeatable)
{
    auto run = [this] {
        StartRuntime(FORGE_ASSETS_DIR);
        MakeGround(Ground::MESH);
        Rigidbody* body = MakeBody(ShapeKind::CAPSULE, {0, 2, 0}, Euler(10, 20, 30));
        body->SetAngularVelocity({1, 2, 3});
        RunSeconds(1.5f);
        return std::pair{body->GetTransform()->GetPosition(), body->GetTransform()->GetRotation()};
    };
    const auto first = run();
    const auto second = run();
    EXPECT_EQ(first.first, second.first);
    EXPECT_EQ(first.second, second.second);
}

TEST_F(Bodies, TheSandboxSceneSettlesInAHeadlessRun)
{
    GetRuntime().LoadScene("PhysicsSandbox");
    const auto bodies = FindObjectsOfType<Rigidbody>();
    ASSERT_GE(bodies.size(), 4u);
    RunSeconds(6.0f);
    for (Rigidbody* body : bodies) {
        // Bodies welded to another move with it.
        if (body->GetTransform()->GetParent()) continue;
        EXPECT_TRUE(body->IsSleeping()) << body->GetName();
        EXPECT_GT(body->GetTransform()->GetPosition().y, 0.0f) << body->GetName();
    }
}
