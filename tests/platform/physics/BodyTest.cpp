/*
 * Runs small physics scenes frame by frame and checks where bodies end up, how fast they move and
 * whether they sleep. A test places and configures its objects first, then lets frames pass with
 * RunSeconds or RunFrames, then reads poses, velocities and collider bounds. Tests that simulate
 * several cases call StartRuntime before they make the objects of each case. The two tests about
 * mass and inertia run no frames and ask bodies and colliders for their numbers directly. Expected
 * values come from hand calculation, with tolerances that leave room for stepping and contact
 * slop.
 */
#include "platform/core/ObjectFunctions.h"
#include "platform/core/Transform.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "tests/platform/physics/Shapes.h"
#include "tests/support/RuntimeFixture.h"

#include <algorithm>

#include <gtest/gtest.h>

using namespace Engine;
using namespace TestSupport;

namespace {

// BOX and MESH give the same flat ground through two collider types, so tests that loop over both
// cover both kinds of contact. TILTED_BOX serves the friction test.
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
        // The slab is 1 m thick and its centre lies 0.5 m down, so it spans y = -1 to 0. The
        // object's origin therefore lies on the top face, and the tilt below turns the slab about
        // that point: the slope still passes through (0, 0, 0).
        box->m_Size = {40, 1, 40};
        box->m_Center = {0, -0.5f, 0};
        if (_Kind == Ground::TILTED_BOX) ground->GetTransform()->SetRotation(Euler(0, 0, 15));
        return box;
    }

    // Makes a body that is complete before its first frame: pose, scale and collider are in place
    // when the Rigidbody is added. Tests may still change the scale or add child colliders
    // afterwards, and the body has to take those changes into account.
    Rigidbody* MakeBody(ShapeKind _Shape, const Vector3& _Position, const Quaternion& _Rotation = QuaternionIdentity)
    {
        GameObject* object = GameObject::Create(ShapeName(_Shape));
        object->GetTransform()->SetPositionAndRotation(_Position, _Rotation);
        // Half scale turns the 2 m box of AddShape into a 1 m one. Local positions of children
        // shrink as well: a child at local x = -6 sits 3 m from the body.
        object->GetTransform()->SetLocalScale(Vector3(0.5f));
        AddShape(*object, _Shape);
        return object->AddComponent<Rigidbody>();
    }

    // Counts 60 frames to the second. Adding 0.5 before the cast rounds to the nearest frame, so a
    // product that falls just short of a whole number does not lose one: 0.5 s gives 30.5, cut to
    // 30.
    void RunSeconds(float _Seconds) { RunFrames(static_cast<int>(_Seconds * 60.0f + 0.5f)); }

    // Returns the first component of type T whose object has the name, or null if there is none.
    // Names need not be unique, so a caller has to know that only one object of the scene bears
    // it.
    template <class T>
    static T* GetComponentOf(const std::string& _Name)
    {
        for (T* found : FindObjectsOfType<T>()) {
            if (found->GetName() == _Name) return found;
        }
        return nullptr;
    }

    // Reads the world-space bounds of the body's own collider, so it holds for any rotation.
    // Colliders on child objects are not included; the crate test measures its arm separately. The
    // body's object must have a collider.
    static float Lowest(const Rigidbody& _Body) { return _Body.GetComponent<Collider>()->GetBounds().Min().y; }
};

} // namespace

// Eight cases, four shapes on two grounds. Six seconds are plenty for a fall of 3 m, which takes
// about 0.8 s, and leave the rest for toppling, settling and falling asleep.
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
            // Compared exactly: a sleeping body has to have a velocity of zero, not merely a small
            // one.
            EXPECT_EQ(body->GetVelocity(), VectorZero);
            EXPECT_NEAR(Lowest(*body), 0.0f, 0.02f);
            if (shape == ShapeKind::BOX || shape == ShapeKind::MESH) {
                // It ends up lying on a face: one of its axes points up.
                const Quaternion r = body->GetTransform()->GetRotation();
                // The height of each turned axis is its y component, and the largest of the three
                // tells how the cube lies. On a face it is 1; balanced on an edge it would be
                // about 0.71, on a corner about 0.58, so 0.01 of tolerance rules both out.
                const float upright = std::max({std::abs((r * VectorRight).y), std::abs((r * VectorUp).y), std::abs((r * VectorForward).y)});
                EXPECT_NEAR(upright, 1.0f, 0.01f);
            }
            if (shape == ShapeKind::CAPSULE) {
                // A capsule's long axis is its local up, so a y component near zero means that it
                // lies flat. The tolerance of 0.05 is about 3 degrees.
                EXPECT_NEAR(body->GetTransform()->Up().y, 0.0f, 0.05f) << "lies on its side";
            }
            const Vector3 place = body->GetTransform()->GetPosition();
            EXPECT_LT(glm::length(Vector2(place.x, place.z)), 2.0f) << "did not wander off";
        }
    }
}

// At 30 m/s down the piece covers 0.5 m in one frame, half its own height, so a check of overlaps
// at the end of a frame could find it already deep in the ground.
TEST_F(Bodies, FastPiecesDoNotTunnelThroughTheGround)
{
    for (Ground ground : {Ground::BOX, Ground::MESH}) {
        StartRuntime(FORGE_ASSETS_DIR);
        MakeGround(ground);
        // As a cut enemy's piece flies off: fast sideways, down, spinning.
        Rigidbody* piece = MakeBody(ShapeKind::BOX, {-10, 1, 0}, Euler(0, 30, 0));
        // Even without friction the piece would go 18 m along x and 12 m along z in three seconds,
        // from x = -10 to 8. It therefore cannot leave the 40 m slab and fall past its edge, which
        // would look like tunnelling.
        piece->SetVelocity({6, -30, -4});
        piece->SetAngularVelocity({2, 4, -3});
        RunSeconds(3.0f);
        EXPECT_GT(Lowest(*piece), -0.05f);
        // The centre started at y = 1. Staying below that shows that the ground did not throw the
        // piece back up to rid itself of a deep overlap.
        EXPECT_LT(piece->GetTransform()->GetPosition().y, 1.0f);
    }
}

TEST_F(Bodies, FrictionHoldsABoxOnAGentleSlope)
{
    MakeGround(Ground::TILTED_BOX);
    // Turned like the slope, the box lands flat on a face. It has about 0.98 m to fall, which
    // takes some 0.45 s, so the first second covers the landing and only what comes after it
    // counts as sliding.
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
        // Both colliders get the same value, so the result does not hang on how the bounciness of
        // two touching colliders is combined.
        ball->GetComponent<SphereCollider>()->SetBounciness(bounciness);
        GetComponentOf<Collider>("Ground")->SetBounciness(bounciness);
        float highestAfterImpact = 0.0f;
        bool landed = false;
        // Watches every frame because the peak lies between the start and the end. The ball needs
        // about 38 frames to fall 2 m and, at 0.8, about 31 more to reach the top of its bounce,
        // so 120 frames hold both.
        for (int frame = 0; frame < 120; ++frame) {
            RunFrames(1);
            const float bottom = Lowest(*ball);
            // Stays true once set, also while the ball is in the air again. Heights count only
            // from then on; otherwise the 2 m of the start would be taken for a bounce.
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
    // A kinematic body is moved by its transform alone: with a velocity of 1 m/s it would be 2 m
    // further on at the end, yet the test expects exactly its starting position.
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
    // The pads keep scale 1, so each is a 2 m box from y = 0 to 2 and the balls start partly
    // inside them. A pad that acted as solid would hold its ball up or push it out, and its lowest
    // point would not come down to 0.
    AddShape(*triggerPad, ShapeKind::BOX)->SetTrigger(true);
    Rigidbody* onDisabled = MakeBody(ShapeKind::SPHERE, {6, 2, 0});
    GameObject* disabledPad = GameObject::Create("Disabled");
    disabledPad->GetTransform()->SetPosition({6, 1, 0});
    AddShape(*disabledPad, ShapeKind::BOX)->SetEnabled(false);

    RunSeconds(2.0f);
    EXPECT_EQ(kinematic->GetTransform()->GetPosition(), Vector3(-6, 2, 0));
    const Vector3 drifted = floating->GetTransform()->GetPosition();
    EXPECT_NEAR(drifted.y, 2.0f, 1e-5f);
    // 1.5 m/s for 2 s gives 3 m. The tight tolerance also shows that a body has no noticeable drag
    // unless it is given some.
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
    // The exact fall is 4.905 m. Moving 60 times a second with the speed at one end of each step
    // is off by 9.81 / 120, about 0.08 m, which the tolerance of 0.1 takes in. The speed itself
    // adds up without that error and is checked more closely.
    EXPECT_NEAR(at.y, 100.0f - 0.5f * 9.81f, 0.1f);
    EXPECT_NEAR(body->GetVelocity().y, -9.81f, 1e-3f);
    // Gravity is changed in mid-flight: the body must keep the speed it has and gain no more, so
    // the same -9.81 is expected one second later.
    Physics::SetGravity(VectorZero);
    RunSeconds(1.0f);
    EXPECT_NEAR(body->GetVelocity().y, -9.81f, 1e-3f);
}

TEST_F(Bodies, DepenetrationIsNoFasterThanTheBodyAllows)
{
    MakeGround(Ground::BOX);
    Rigidbody* slow = MakeBody(ShapeKind::BOX, {-2, 0.0f, 0});
    // Without gravity the push out of the ground is the only thing that moves the body, so its
    // rise can be compared directly with the allowed speed.
    slow->SetUseGravity(false);
    slow->SetMaxDepenetrationVelocity(0.1f);
    Rigidbody* fast = MakeBody(ShapeKind::BOX, {2, 0.0f, 0});
    fast->SetUseGravity(false);
    // Both start half sunk into the ground (their boxes are 1 m high).
    RunSeconds(1.0f);
    // The bottom starts at -0.5, so adding 0.5 gives the distance risen. At 0.1 m/s for one second
    // that is at most 0.1 m; the lower limit shows that the body is pushed at all. The other body
    // keeps the default speed and has to be out completely.
    const float rise = Lowest(*slow) + 0.5f;
    EXPECT_GT(rise, 0.05f);
    EXPECT_LE(rise, 0.1f + 1e-3f);
    EXPECT_NEAR(Lowest(*fast), 0.0f, 0.02f);
}

TEST_F(Bodies, ABodyBelowAnotherMovesOnItsOwnAndCollidersBelowJoinTheShape)
{
    MakeGround(Ground::BOX);
    // A crate with an arm (a collider without a body of its own, part of the crate's shape)
    // and, further out, a limb with its own body.
    Rigidbody* root = MakeBody(ShapeKind::BOX, {0, 1, 0});
    GameObject* arm = GameObject::Create("Arm");
    // Attached with its local values kept, so the arm takes on the crate's half scale: local z =
    // 2.5 becomes 1.25 m, and the ball gets a radius of 0.5 m. The Rigidbody already exists by
    // then, so it must notice a collider that joins later.
    arm->GetTransform()->SetParent(root->GetTransform(), false);
    arm->GetTransform()->SetLocalPosition({0, 0, 2.5f});
    AddShape(*arm, ShapeKind::SPHERE);
    GameObject* limb = GameObject::Create("Limb");
    limb->GetTransform()->SetParent(root->GetTransform(), false);
    limb->GetTransform()->SetLocalPosition({-6, 0, 0});
    AddShape(*limb, ShapeKind::SPHERE);
    // A Rigidbody of its own takes the limb's collider out of the crate's shape. Its transform is
    // still a child, so the crate's motion must not carry it along: it starts at x = -3 and has to
    // come down there.
    Rigidbody* limbBody = limb->AddComponent<Rigidbody>();
    root->SetVelocity({2, 0, 0});
    RunSeconds(5.0f);

    EXPECT_TRUE(root->IsSleeping());
    EXPECT_TRUE(limbBody->IsSleeping());
    EXPECT_EQ(arm->GetTransform()->GetLocalPosition(), Vector3(0, 0, 2.5f)) << "kept its pose";
    // The crate rests on its box and its arm's ball; the limb fell where it was instead of
    // following the crate.
    EXPECT_NEAR(arm->GetComponent<Collider>()->GetBounds().Min().y, 0.0f, 0.02f);
    EXPECT_NEAR(Lowest(*root), 0.0f, 0.02f);
    EXPECT_NEAR(limb->GetTransform()->GetPosition().x, -3.0f, 0.05f);
    EXPECT_NEAR(Lowest(*limbBody), 0.0f, 0.02f);
    // The crate falls 0.5 m in about 0.32 s and covers 0.64 m along x at 2 m/s before friction
    // begins to act, so it must be past 0.5.
    EXPECT_GT(root->GetTransform()->GetPosition().x, 0.5f) << "slid on";
}

TEST_F(Bodies, ASleepingBodyWakesWhenItsSupportGoes)
{
    Collider* ground = MakeGround(Ground::BOX);
    Rigidbody* body = MakeBody(ShapeKind::BOX, {0, 1, 0});
    RunSeconds(2.0f);
    ASSERT_TRUE(body->IsSleeping());
    const float resting = body->GetTransform()->GetPosition().y;
    RunSeconds(1.0f);
    // Exact equality, since a body that is asleep must not be moved at all. Even a tiny drift per
    // frame would show after these 60 frames.
    EXPECT_EQ(body->GetTransform()->GetPosition().y, resting) << "sleeping bodies stay put";
    ground->SetEnabled(false);
    RunSeconds(0.5f);
    EXPECT_FALSE(body->IsSleeping());
    // Half a second of free fall is about 1.2 m; asking for 0.5 m leaves a few frames for the body
    // to wake.
    EXPECT_LT(body->GetTransform()->GetPosition().y, resting - 0.5f);
}

// Runs the same scene twice and compares the poses exactly. In a tumbling heap the smallest
// difference in order or rounding grows with each contact, so a result that depended on anything
// but the scene would show here.
TEST_F(Bodies, RunsAreRepeatable)
{
    // Pieces that tumble over each other and the ground.
    auto run = [this] {
        StartRuntime(FORGE_ASSETS_DIR);
        MakeGround(Ground::MESH);
        std::vector<Rigidbody*> bodies;
        const ShapeKind kinds[] = {ShapeKind::CAPSULE, ShapeKind::BOX, ShapeKind::MESH, ShapeKind::SPHERE};
        for (int i = 0; i < 8; ++i) {
            // Each of the four shapes appears twice, in a column from y = 1 to 9.4 whose x
            // alternates between 0 and 0.3, so the pieces hit each other off centre. A free fall
            // from 9.4 m takes about 1.4 s, so even the last piece joins the heap within the 1.5
            // s.
            bodies.push_back(MakeBody(kinds[i % 4], {0.3f * static_cast<float>(i % 2), 1.0f + 1.2f * static_cast<float>(i), 0}, Euler(10, 20.0f * static_cast<float>(i), 30)));
            bodies.back()->SetAngularVelocity({1, 2, 3});
        }
        RunSeconds(1.5f);
        std::vector<std::pair<Vector3, Quaternion>> poses;
        // Poses are copied out as values because the next run restarts the runtime and makes
        // bodies of its own.
        for (Rigidbody* body : bodies) poses.emplace_back(body->GetTransform()->GetPosition(), body->GetTransform()->GetRotation());
        return poses;
    };
    const auto first = run();
    const auto second = run();
    for (size_t i = 0; i < first.size(); ++i) {
        EXPECT_EQ(first[i].first, second[i].first);
        EXPECT_EQ(first[i].second, second[i].second);
    }
}

TEST_F(Bodies, TheSandboxSceneSettlesInAHeadlessRun)
{
    GetRuntime().LoadScene("PhysicsSandbox");
    const auto bodies = FindObjectsOfType<Rigidbody>();
    // Keeps the test from passing on an empty scene, where the loop below would check nothing.
    ASSERT_GE(bodies.size(), 4u);
    RunSeconds(6.0f);
    for (Rigidbody* body : bodies) {
        EXPECT_TRUE(body->IsSleeping()) << body->GetName();
        EXPECT_GT(body->GetTransform()->GetPosition().y, 0.0f) << body->GetName();
    }
}

namespace {

// A ball of radius 1 as a mesh: its hull stands for it in a body.
std::shared_ptr<Mesh> MakeBallMesh()
{
    auto mesh = std::make_shared<Mesh>();
    std::vector<Vector3> vertices;
    std::vector<int> triangles;
    const int rings = 12, segments = 24;
    // Rings run from pole to pole, both included: 13 rings of 24 points make 312 vertices. All
    // points of the first and the last ring lie on a pole, so one of the two triangles in each
    // cell there has no area; the hull does not need it.
    for (int r = 0; r <= rings; ++r) {
        const float polar = Mathf::PI * static_cast<float>(r) / static_cast<float>(rings);
        for (int s = 0; s < segments; ++s) {
            const float around = 2.0f * Mathf::PI * static_cast<float>(s) / static_cast<float>(segments);
            vertices.emplace_back(std::sin(polar) * std::cos(around), std::cos(polar), std::sin(polar) * std::sin(around));
        }
    }
    for (int r = 0; r < rings; ++r) {
        for (int s = 0; s < segments; ++s) {
            // The modulo closes the ring: for r = 0 and s = 23, a is 23 and b is 0 again rather
            // than 24, which already belongs to the next ring.
            const int a = r * segments + s, b = r * segments + (s + 1) % segments;
            triangles.insert(triangles.end(), {a, b, a + segments, b, b + segments, a + segments});
        }
    }
    mesh->SetVertices(vertices);
    mesh->SetTriangles(triangles);
    return mesh;
}

} // namespace

// No frame runs here, so bodies made at the same place do not push each other and the numbers are
// those of the shapes alone.
TEST_F(Bodies, InertiaAndCentreOfMassFollowTheShape)
{
    // Shapes as AddShape makes them, at half scale: a 1 m box, a ball of 0.5 m, a capsule of
    // radius 0.25 and height 1.5, a 1 m box as a mesh; mass 1.
    const float r = 0.25f, length = 1.0f;
    const float cylinder = Mathf::PI * r * r * length, ends = 4.0f / 3.0f * Mathf::PI * r * r * r;
    // Inertia per unit of mass, each part weighted by its volume. Here the cylinder has three
    // times the volume of the two ends, so about the axis it is 0.75 * 0.03125 + 0.25 * 0.025 =
    // 0.0297.
    const float capsuleAxis = (cylinder * r * r / 2 + ends * 0.4f * r * r) / (cylinder + ends);
    // The centroid of a half ball lies 3/8 r beyond its flat face, so moving it out by length / 2
    // adds length^2 / 4 + 3/8 * length * r to the 0.4 r^2 of a ball. With these sizes the result
    // is about 0.166.
    const float capsuleAcross = (cylinder * (length * length / 12 + r * r / 4) + ends * (0.4f * r * r + length * length / 4 + 0.375f * length * r)) / (cylinder + ends);
    struct Case {
        ShapeKind shape;
        Vector3 diagonal;
    };
    for (const Case& c : {Case{ShapeKind::BOX, Vector3(1.0f / 6.0f)}, Case{ShapeKind::SPHERE, Vector3(0.1f)},
                          Case{ShapeKind::CAPSULE, Vector3(capsuleAcross, capsuleAxis, capsuleAcross)}, Case{ShapeKind::MESH, Vector3(1.0f / 6.0f)}}) {
        SCOPED_TRACE(ShapeName(c.shape));
        // Turned a quarter about z: the capsule's axis lies along x.
        Rigidbody* body = MakeBody(c.shape, {1, 2, 3}, Euler(0, 0, 90));
        const glm::mat3 inertia = body->GetInertiaTensor();
        // The quarter turn swaps x and y: the world's x axis is the shape's own y axis. Only the
        // capsule, with 0.0297 against 0.166, can reveal a tensor that was left in local space.
        EXPECT_NEAR(inertia[0][0], c.diagonal.y, 1e-4f);
        EXPECT_NEAR(inertia[1][1], c.diagonal.x, 1e-4f);
        EXPECT_NEAR(inertia[2][2], c.diagonal.z, 1e-4f);
        EXPECT_NEAR(inertia[0][1], 0.0f, 1e-5f);
        EXPECT_LT(glm::distance(body->GetWorldCenterOfMass(), Vector3(1, 2, 3)), 1e-5f);
    }

    // A ball of radius 1 as a mesh: its hull (of at most 64 points) comes close to 2/5 m r^2.
    GameObject* meshBall = GameObject::Create("MeshBall");
    meshBall->AddComponent<MeshCollider>()->SetMesh(MakeBallMesh());
    const glm::mat3 ballInertia = meshBall->AddComponent<Rigidbody>()->GetInertiaTensor();
    for (int axis = 0; axis < 3; ++axis) {
        EXPECT_GT(ballInertia[axis][axis], 0.35f);
        EXPECT_LT(ballInertia[axis][axis], 0.4f) << "the hull lies inside the ball";
    }

    // Two equal balls on the ends of a body: the centre between them, the inertia of two points
    // 2 m apart on top of their own.
    GameObject* dumbbell = GameObject::Create("Dumbbell");
    // The body exists before the balls do, so its mass properties have to follow colliders that
    // are added below it later.
    Rigidbody* body = dumbbell->AddComponent<Rigidbody>();
    body->SetMass(2.0f);
    for (float x : {-1.0f, 1.0f}) {
        GameObject* ball = GameObject::Create("Ball");
        ball->GetTransform()->SetParent(dumbbell->GetTransform(), false);
        ball->GetTransform()->SetLocalPosition({x + 4.0f, 0, 0});
        ball->AddComponent<SphereCollider>()->m_Radius = 0.1f;
    }
    EXPECT_LT(glm::distance(body->GetWorldCenterOfMass(), Vector3(4, 0, 0)), 1e-5f);
    EXPECT_NEAR(body->GetInertiaTensor()[0][0], 2.0f * 0.4f * 0.01f, 1e-5f);
    // Each ball has 1 kg and lies 1 m from the common centre, which gives 2.008. The balls sit
    // around x = 4 and not around the origin on purpose: a tensor taken about the body's origin
    // would come to about 34 instead.
    EXPECT_NEAR(body->GetInertiaTensor()[1][1], 2.0f * (0.4f * 0.01f + 1.0f), 1e-4f);
}

TEST_F(Bodies, SlidingRoundPiecesRollOnAtASpeedSetByTheirInertia)
{
    // Friction turns sliding into rolling at v0 / (1 + I / (m r^2)): 5/7 of the speed for a
    // solid ball; for a capsule (radius 0.5, 2 m between the centres of its ends) lying on its
    // side, I = 0.11875 m.
    struct Case {
        ShapeKind shape;
        float share;
    };
    // These shapes are not scaled, so the ball has a radius of 1 m. The capsule's share is 1 /
    // 1.475 = 0.678, which leaves 2.71 m/s of the 4; the ball keeps 2.86.
    for (const Case& c : {Case{ShapeKind::SPHERE, 5.0f / 7.0f}, Case{ShapeKind::CAPSULE, 1.0f / (1.0f + 0.11875f / 0.25f)}}) {
        StartRuntime(FORGE_ASSETS_DIR);
        SCOPED_TRACE(ShapeName(c.shape));
        // Rolling friction is off on both sides, and angular drag below, because either would go
        // on slowing the piece after it has begun to roll and the final speed would depend on the
        // time.
        MakeGround(Ground::BOX)->SetRollingFriction(0.0f);
        GameObject* object = GameObject::Create("Piece");
        Collider* collider = AddShape(*object, c.shape);
        collider->SetRollingFriction(0.0f);
        // Starting 4 mm deep puts the piece in contact from the first frame, with no fall or
        // bounce before friction acts. The capsule is turned so that its axis lies along z, across
        // its path; otherwise it would slide lengthwise instead of rolling.
        if (c.shape == ShapeKind::SPHERE) object->GetTransform()->SetPosition({0, 1.0f - 0.004f, 0});
        else object->GetTransform()->SetPositionAndRotation({0, 0.5f - 0.004f, 0}, Euler(90, 0, 0));
        Rigidbody* piece = object->AddComponent<Rigidbody>();
        piece->SetAngularDrag(0.0f);
        piece->SetVelocity({4, 0, 0});
        RunSeconds(1.0f);
        EXPECT_NEAR(piece->GetVelocity().x, 4.0f * c.share, 0.04f);
        const float radius = c.shape == ShapeKind::SPHERE ? 1.0f : 0.5f;
        // Rolling towards +x is a turn about -z, hence the opposite sign. Speed and spin must
        // match, which a piece that still slid would fail even at the right speed.
        EXPECT_NEAR(piece->GetAngularVelocity().z * radius, -piece->GetVelocity().x, 0.04f) << "rolls without slipping";
    }
}

TEST_F(Bodies, RollingFrictionBringsRoundPiecesToRest)
{
    MakeGround(Ground::BOX);
    Rigidbody* ball = MakeBody(ShapeKind::SPHERE, {0, 0.5f - 0.004f, 0});
    ball->SetVelocity({2, 0, 0});
    // A spin of -4 at a radius of 0.5 m matches the 2 m/s, so the ball rolls from the start and
    // sliding friction has nothing to slow down. Unbraked it would be at x = 16 after the 8 s.
    ball->SetAngularVelocity({0, 0, -4});
    Rigidbody* top = MakeBody(ShapeKind::CAPSULE, {0, 0.25f - 0.004f, 3}, Euler(90, 0, 0));
    top->SetAngularVelocity({0, 6, 0});
    RunSeconds(8.0f);
    EXPECT_TRUE(ball->IsSleeping());
    EXPECT_TRUE(top->IsSleeping()) << "stopped spinning on the spot";
    EXPECT_LT(ball->GetTransform()->GetPosition().x, 8.0f);
}

TEST_F(Bodies, HeadOnImpactsKeepMomentum)
{
    // Two balls in free space, one twice as heavy, meeting head on.
    for (float bounciness : {0.0f, 1.0f}) {
        StartRuntime(FORGE_ASSETS_DIR);
        SCOPED_TRACE(bounciness);
        // Without gravity and ground, the impact between the two is the only force, so their total
        // momentum has to stay at 3 - 2 * 3 = -3. The gap of 3 m closes at 6 m/s, so they meet
        // after half a second.
        Physics::SetGravity(VectorZero);
        Rigidbody* light = MakeBody(ShapeKind::SPHERE, {-2, 0, 0});
        Rigidbody* heavy = MakeBody(ShapeKind::SPHERE, {2, 0, 0});
        heavy->SetMass(2.0f);
        for (Rigidbody* body : {light, heavy}) {
            body->GetComponent<Collider>()->SetBounciness(bounciness);
            body->SetAngularDrag(0.0f);
        }
        light->SetVelocity({3, 0, 0});
        heavy->SetVelocity({-3, 0, 0});
        RunSeconds(2.0f);
        const float momentum = light->GetVelocity().x + 2.0f * heavy->GetVelocity().x;
        EXPECT_NEAR(momentum, -3.0f, 1e-3f);
        if (bounciness > 0.0f) {
            // Elastic: 1 kg at 3 and 2 kg at -3 leave at -5 and 1.
            EXPECT_NEAR(light->GetVelocity().x, -5.0f, 0.05f);
            EXPECT_NEAR(heavy->GetVelocity().x, 1.0f, 0.05f);
        } else {
            // With no bounce both leave at the common speed, momentum over total mass: -3 / 3 =
            // -1.
            EXPECT_NEAR(light->GetVelocity().x, -1.0f, 0.05f);
            EXPECT_NEAR(heavy->GetVelocity().x, -1.0f, 0.05f);
        }
        EXPECT_NEAR(light->GetVelocity().y, 0.0f, 1e-3f);
        EXPECT_NEAR(glm::length(light->GetAngularVelocity()), 0.0f, 1e-3f) << "a central impact does not spin";
    }
}

TEST_F(Bodies, PiecesStackOnEachOtherAndSleepTogether)
{
    for (ShapeKind top : {ShapeKind::BOX, ShapeKind::MESH, ShapeKind::CAPSULE, ShapeKind::SPHERE}) {
        StartRuntime(FORGE_ASSETS_DIR);
        SCOPED_TRACE(ShapeName(top));
        MakeGround(Ground::BOX);
        // A wide slab, and a piece dropped onto its middle.
        Rigidbody* slab = MakeBody(ShapeKind::BOX, {0, 0.6f, 0});
        // The 2 m box becomes a slab of 4 x 0.5 x 4 m with its bottom at y = 0.35. The scale
        // changes after the Rigidbody was added, so the body has to use the new size.
        slab->GetTransform()->SetLocalScale({2.0f, 0.25f, 2.0f});
        Rigidbody* piece = MakeBody(top, {0.1f, 3, -0.1f}, top == ShapeKind::CAPSULE ? Euler(0, 30, 90) : Euler(0, 30, 0));
        RunSeconds(5.0f);
        EXPECT_TRUE(slab->IsSleeping());
        EXPECT_TRUE(piece->IsSleeping());
        EXPECT_NEAR(Lowest(*slab), 0.0f, 0.02f);
        // Read from the slab as it settled, so the piece is compared with the real surface and the
        // tolerances of both do not add up.
        const float slabTop = slab->GetComponent<Collider>()->GetBounds().Max().y;
        EXPECT_NEAR(Lowest(*piece), slabTop, 0.02f) << "rests on the slab";
        EXPECT_LT(glm::length(Vector2(piece->GetTransform()->GetPosition().x, piece->GetTransform()->GetPosition().z)), 1.5f) << "stayed on it";
    }
}

TEST_F(Bodies, ARestingPileWakesWhenSomethingFallsOnIt)
{
    MakeGround(Ground::BOX);
    const ShapeKind kinds[] = {ShapeKind::BOX, ShapeKind::SPHERE, ShapeKind::CAPSULE, ShapeKind::MESH};
    std::vector<Rigidbody*> pile;
    for (int i = 0; i < 12; ++i) {
        // Two layers of 3 x 2, a little apart and turned, so that they tumble onto each other.
        const float x = 1.15f * static_cast<float>(i % 3) - 1.15f, z = 1.15f * static_cast<float>((i / 3) % 2) + 0.3f * static_cast<float>(i / 6);
        pile.push_back(MakeBody(kinds[i % 4], {x, 0.8f + 1.3f * static_cast<float>(i / 6), z}, Euler(10.0f * static_cast<float>(i), 37.0f * static_cast<float>(i), 0.0f)));
    }
    RunSeconds(8.0f);
    for (Rigidbody* body : pile) {
        EXPECT_TRUE(body->IsSleeping()) << body->GetName();
        EXPECT_GT(Lowest(*body), -0.03f) << body->GetName();
    }
    // No two pieces ended up inside each other.
    for (size_t i = 0; i < pile.size(); ++i) {
        const Vector3 a = pile[i]->GetWorldCenterOfMass();
        // The closest that two centres can properly get is 0.5 m, for two crossed capsules of
        // radius 0.25. The limit is slightly lower to allow for contact slop.
        for (size_t j = i + 1; j < pile.size(); ++j) EXPECT_GT(glm::distance(a, pile[j]->GetWorldCenterOfMass()), 0.45f) << i << " " << j;
    }

    const Bounds heap = [&] {
        Bounds all = pile.front()->GetComponent<Collider>()->GetBounds();
        for (Rigidbody* body : pile) all.Encapsulate(body->GetComponent<Collider>()->GetBounds());
        return all;
    }();
    // The extents are half sizes, so the centre plus extents.y is the top of the heap. The ball's
    // centre starts 2 m above that, clear of all pieces.
    Rigidbody* ball = MakeBody(ShapeKind::SPHERE, heap.center + Vector3(0, heap.extents.y + 2.0f, 0));
    ball->SetMass(5.0f);
    bool woke = false;
    // Stops at the first frame in which a piece is awake. Looking only at the end could miss it,
    // as the pile may have gone back to sleep by then.
    for (int frame = 0; frame < 120 && !woke; ++frame) {
        RunFrames(1);
        woke = std::any_of(pile.begin(), pile.end(), [](const Rigidbody* _Body) { return !_Body->IsSleeping(); });
    }
    EXPECT_TRUE(woke);
    RunSeconds(8.0f);
    EXPECT_TRUE(ball->IsSleeping());
    EXPECT_GT(Lowest(*ball), -0.03f);
}

TEST_F(Bodies, AFastPieceDoesNotPassThroughAnotherBody)
{
    Physics::SetGravity(VectorZero);
    Rigidbody* wall = MakeBody(ShapeKind::BOX, {0, 0, 0});
    wall->GetTransform()->SetLocalScale({0.4f, 2.0f, 2.0f});
    wall->SetMass(50.0f);
    Rigidbody* piece = MakeBody(ShapeKind::MESH, {-4, 0.3f, 0.2f}, Euler(20, 30, 40));
    piece->GetTransform()->SetLocalScale(Vector3(0.2f));
    // About 0.67 m per frame, more than the piece's own size and most of the wall's thickness. The
    // wall is a free body, so this is the case of two moving bodies rather than of a body and the
    // ground.
    piece->SetVelocity({40, 0, 0});
    RunSeconds(0.5f);
    // The piece (0.4 m across) stopped at the wall (0.8 m thick) and pushed it on: 40 kg m/s
    // shared by 51 kg.
    EXPECT_LT(piece->GetTransform()->GetPosition().x, wall->GetTransform()->GetPosition().x - 0.55f);
    EXPECT_NEAR(wall->GetVelocity().x, 40.0f / 51.0f, 0.1f);
    EXPECT_NEAR(piece->GetVelocity().x + 50.0f * wall->GetVelocity().x, 40.0f, 0.5f);
}

TEST_F(Bodies, AShapeChangedUnderASleepingBodyWakesItAndCounts)
{
    // A 1 m cube resting on the ground, then made 1.5 m tall downwards in one of three ways: it
    // must wake and stand on its new bottom.
    enum class Change { BOX_GROWN, MESH_REPLACED, CHILD_LOWERED };
    for (Change change : {Change::BOX_GROWN, Change::MESH_REPLACED, Change::CHILD_LOWERED}) {
        StartRuntime(FORGE_ASSETS_DIR);
        SCOPED_TRACE(static_cast<int>(change));
        MakeGround(Ground::BOX);
        Rigidbody* body = MakeBody(change == Change::MESH_REPLACED ? ShapeKind::MESH : ShapeKind::BOX, {0, 0.5f, 0});
        GameObject* foot = nullptr;
        if (change == Change::CHILD_LOWERED) {
            // A ball of 0.5 m radius inside the cube, part of its shape, then lowered by 0.25 m.
            foot = GameObject::Create("Foot");
            foot->GetTransform()->SetParent(body->GetTransform(), false);
            // Inside the cube the ball reaches exactly as low as the cube does, so the body first
            // rests at 0.5 like the others.
            AddShape(*foot, ShapeKind::SPHERE);
        }
        RunSeconds(2.0f);
        ASSERT_TRUE(body->IsSleeping());
        ASSERT_NEAR(body->GetTransform()->GetPosition().y, 0.5f, 0.02f);

        switch (change) {
        // All three changes put the lowest point 0.75 m below the centre, 0.25 m into the ground.
        // The body has to wake, be pushed out and rest with its centre at 0.75.
        case Change::BOX_GROWN: body->GetComponent<BoxCollider>()->m_Size = {2, 3, 2}; break;
        case Change::MESH_REPLACED: {
            // The same mesh object, its vertices stretched: the collider follows its version.
            auto mesh = std::const_pointer_cast<Mesh>(body->GetComponent<MeshCollider>()->GetMesh());
            // Only the vertices are replaced, so the triangles that the mesh already has must fit
            // the new ones: same number, same order.
            mesh->SetVertices(MakeBoxMesh({2, 3, 2})->GetVertices());
            break;
        }
        case Change::CHILD_LOWERED: foot->GetTransform()->SetLocalPosition({0, -0.5f, 0}); break;
        }
        RunFrames(1);
        EXPECT_FALSE(body->IsSleeping());
        RunSeconds(3.0f);
        EXPECT_TRUE(body->IsSleeping());
        EXPECT_NEAR(body->GetTransform()->GetPosition().y, 0.75f, 0.02f) << "stands on its new bottom";
    }
}

TEST_F(Bodies, ASleepingBodyWakesWhenWhatHeldItUpIsGone)
{
    // A cube asleep on another cube or on a shelf; what holds it goes in one of three ways and it
    // falls to the ground.
    enum class Loss { BODY_DESTROYED, BODY_MOVED_AWAY, SHELF_MOVED_AWAY };
    for (Loss loss : {Loss::BODY_DESTROYED, Loss::BODY_MOVED_AWAY, Loss::SHELF_MOVED_AWAY}) {
        StartRuntime(FORGE_ASSETS_DIR);
        SCOPED_TRACE(static_cast<int>(loss));
        MakeGround(Ground::BOX);
        Rigidbody* below = nullptr;
        GameObject* shelf = nullptr;
        if (loss == Loss::SHELF_MOVED_AWAY) {
            shelf = GameObject::Create("Shelf");
            // The shelf is a collider without a Rigidbody, with its top at y = 1 like that of the
            // cube in the other cases, so the upper cube comes to rest at 1.5 in all three.
            shelf->GetTransform()->SetPosition({0, 0.5f, 0});
            shelf->AddComponent<BoxCollider>()->m_Size = {3, 1, 3};
        } else {
            below = MakeBody(ShapeKind::BOX, {0, 0.5f, 0});
        }
        Rigidbody* top = MakeBody(ShapeKind::BOX, {0.1f, 1.6f, -0.1f}, Euler(0, 30, 0));
        RunSeconds(2.0f);
        ASSERT_TRUE(top->IsSleeping());
        ASSERT_NEAR(top->GetTransform()->GetPosition().y, 1.5f, 0.02f);

        switch (loss) {
        case Loss::BODY_DESTROYED: Destroy(below->GetGameObject()); break;
        // Moved through the transform, not by a velocity: the sleeping cube above has to notice
        // that its support has jumped away although nothing pushed it.
        case Loss::BODY_MOVED_AWAY: below->GetTransform()->SetPosition({4, 0.5f, 0}); break;
        case Loss::SHELF_MOVED_AWAY: shelf->GetTransform()->SetPosition({-6, 0.5f, 0}); break;
        }
        RunSeconds(2.0f);
        EXPECT_NEAR(top->GetTransform()->GetPosition().y, 0.5f, 0.02f) << "fell to the ground";
        EXPECT_TRUE(top->IsSleeping());
    }
}

TEST_F(Bodies, AMeshHasTheMassOfItsHullUnderAnyPlacement)
{
    // A closed box mesh and a box collider of the same size on one object: the same solid under
    // every placement, stretched, turned and mirrored ones too, also after the mesh's own
    // numbers were worked out once for an earlier placement.
    GameObject* parent = GameObject::Create("Parent");
    GameObject* object = GameObject::Create("Piece");
    object->GetTransform()->SetParent(parent->GetTransform(), false);
    auto* mesh = object->AddComponent<MeshCollider>();
    mesh->SetMesh(MakeBoxMesh(Vector3(2.0f)));
    auto* box = object->AddComponent<BoxCollider>();
    box->m_Size = Vector3(2.0f);
    struct Placement {
        const char* name;
        Vector3 position;
        Vector3 angles;
        Vector3 scale;
        Vector3 parentAngles;
        Vector3 parentScale;
    };
    // (A box collider is exact only for placements without skew, so none here has any.)
    for (const Placement& p : {Placement{"as made", {0, 0, 0}, {0, 0, 0}, {1, 1, 1}, {0, 0, 0}, {1, 1, 1}},
                               Placement{"turned", {1, 2, 3}, {30, 40, 50}, {1, 1, 1}, {0, 0, 0}, {1, 1, 1}},
                               Placement{"stretched and turned", {-2, 0, 1}, {10, 70, -20}, {0.5f, 2.0f, 1.5f}, {0, 0, 0}, {1, 1, 1}},
                               Placement{"mirrored", {0, 1, 0}, {0, 25, 0}, {-1.0f, 1.0f, 0.7f}, {0, 0, 0}, {1, 1, 1}},
                               Placement{"under a turned, stretched parent", {0.5f, 0, 0}, {0, 0, 0}, {1, 1, 1}, {0, 0, 35}, {3.0f, 1.0f, 0.5f}}}) {
        SCOPED_TRACE(p.name);
        parent->GetTransform()->SetLocalEulerAngles(p.parentAngles);
        parent->GetTransform()->SetLocalScale(p.parentScale);
        object->GetTransform()->SetLocalPosition(p.position);
        object->GetTransform()->SetLocalEulerAngles(p.angles);
        object->GetTransform()->SetLocalScale(p.scale);
        const MassProperties fromMesh = mesh->GetMassProperties(), fromBox = box->GetMassProperties();
        // The tolerance grows with the solid, from 5.6 cubic metres when mirrored to 12 when
        // stretched. It also needs a positive volume: the mirrored scale has a negative product,
        // and a volume that took over that sign would fail.
        EXPECT_NEAR(fromMesh.volume, fromBox.volume, 1e-4f * fromBox.volume);
        EXPECT_LT(glm::distance(fromMesh.centroid, fromBox.centroid), 1e-4f);
        for (int column = 0; column < 3; ++column) {
            for (int row = 0; row < 3; ++row) EXPECT_NEAR(fromMesh.inertia[column][row], fromBox.inertia[column][row], 1e-3f * fromBox.volume) << column << " " << row;
        }
    }
}
