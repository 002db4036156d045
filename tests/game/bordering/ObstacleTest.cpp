/*
 * Checks the obstacles, the crack and the looped path follower one at a time, built in code and
 * without the game scene. Most tests make an object, start it with Init and count frames, so the
 * expected positions follow from the length of one fixed step. Speeds written as a distance over
 * Dt() move by that distance each frame. Init already takes the first step for the path and line
 * obstacles, which is why a position is right before RunFrames is called. The last test turns to
 * the real templates and finds their colliders through physics.
 */
#include "game/bordering/BorderingObstacle.h"
#include "game/bordering/Crack.h"
#include "game/bordering/FollowObstacle.h"
#include "game/bordering/FollowPath.h"
#include "game/bordering/LineObstacle.h"
#include "game/bordering/ObstacleSpot.h"
#include "platform/assets/AssetDatabase.h"
#include "platform/assets/Instantiate.h"
#include "platform/core/Layers.h"
#include "platform/core/ObjectFunctions.h"
#include "platform/geometry/BezierPath.h"
#include "platform/log/Log.h"
#include "platform/math/Mathf.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "tests/support/RuntimeFixture.h"

#include <gtest/gtest.h>

using namespace Game;

namespace {

// A closed path of straight Bezier segments through the corners (handles on the edges).
std::vector<Vector2> StraightPath(const std::vector<Vector2>& _Corners)
{
    std::vector<Vector2> points;
    for (size_t i = 0; i < _Corners.size(); ++i) {
        const Vector2 a = _Corners[i];
        // The modulo joins the last corner to the first, which closes the path.
        const Vector2 b = _Corners[(i + 1) % _Corners.size()];
        // Adds the start and the two handles; the end is left out because it is the next segment's
        // start. From (0, 0) to (3, 0) this gives x = 0, 1 and 2. With handles at the thirds a
        // cubic Bezier runs evenly along its straight line. Four corners make twelve points.
        points.insert(points.end(), {a, a + (b - a) / 3.0f, a + (b - a) * (2.0f / 3.0f)});
    }
    return points;
}

// The length of one frame's step in seconds. Dividing a distance by it gives the speed that covers
// that distance in one frame.
float Dt() { return Runtime::Current().GetSettings().fixedDeltaTime; }

} // namespace

class Obstacles : public TestSupport::RuntimeFixture {
protected:
    // Builds an obstacle with its collider on a child object, the same arrangement the templates
    // have. With _WithCollider false, m_Collider stays unset, which the Stop test without a
    // collider relies on.
    template <class T>
    T* Make(bool _WithCollider = true)
    {
        GameObject* object = GameObject::Create("Obstacle");
        T* obstacle = object->AddComponent<T>();
        if (_WithCollider) {
            GameObject* hit = GameObject::Create("Hit");
            hit->GetTransform()->SetParent(object->GetTransform(), false);
            obstacle->m_Collider = hit->AddComponent<SphereCollider>();
        }
        return obstacle;
    }
    Vector3 Position(const Component* _Obstacle) const { return _Obstacle->GetTransform()->GetLocalPosition(); }
};

TEST_F(Obstacles, AFollowObstacleRunsThePathBackwardsFromItsStart)
{
    // A square of side 2.5: length 10, starting at (0, 0) and going to (2.5, 0) first.
    GameObject* holder = GameObject::Create("Path");
    BezierPath* path = holder->AddComponent<BezierPath>();
    path->SetPoints(StraightPath({{0, 0}, {2.5f, 0}, {2.5f, 2.5f}, {0, 2.5f}}));
    // The distances below are counted against a loop of 10, so the length is confirmed first.
    ASSERT_NEAR(path->GetLength(), 10.0f, 1e-4f);

    FollowObstacle* obstacle = Make<FollowObstacle>();
    // Half a unit a frame: the first step, taken at once, is at distance -0.5, which is the
    // point 9.5 along the loop: half way down the last edge from (0, 2.5) to the start.
    obstacle->Init(0.5f / Dt(), path);
    EXPECT_NEAR(Position(obstacle).x, 0.0f, 1e-4f);
    // The path is two-dimensional: its second coordinate becomes z and the height stays 0.
    EXPECT_NEAR(Position(obstacle).y, 0.0f, 1e-6f);
    EXPECT_NEAR(Position(obstacle).z, 0.5f, 1e-4f);
    // Two more frames make -1.5 in all, or 8.5 along the loop. The last edge starts at 7.5 with z
    // = 2.5, so one unit further on z is 1.5.
    RunFrames(2);
    EXPECT_NEAR(Position(obstacle).z, 1.5f, 1e-4f);
}

TEST_F(Obstacles, ALineObstacleSwingsBetweenTheEndsOfItsLine)
{
    GameObject* holder = GameObject::Create("Spot");
    ObstacleSpot* spot = holder->AddComponent<ObstacleSpot>();
    LineObstacle* obstacle = Make<LineObstacle>();
    // The position must be set before Init, which takes it as the middle of the swing: 1 - 0.5 and
    // 1 + 0.5 give the two ends checked below.
    obstacle->GetTransform()->SetLocalPosition(Vector3(1, 0, 2));
    // Ten frames a leg, linear.
    obstacle->Init(0.5f, 10 * Dt(), Vector3(1, 0, 0), AnimationCurve::Linear(0, 0, 1, 1), spot);
    EXPECT_TRUE(AreEqual(obstacle->m_From, Vector3(0.5f, 0, 2)));
    EXPECT_TRUE(AreEqual(obstacle->m_To, Vector3(1.5f, 0, 2)));
    EXPECT_EQ(obstacle->m_Spot.Get(), spot);
    EXPECT_NEAR(Position(obstacle).x, 0.6f, 1e-4f); // the first step, at once
    // The step taken in Init counts as the first of ten, so nine more frames finish the leg at
    // 1.5.
    RunFrames(9);
    EXPECT_NEAR(Position(obstacle).x, 1.5f, 1e-4f);
    // Half of the second leg: five steps of 0.1 back from 1.5.
    RunFrames(5);
    EXPECT_NEAR(Position(obstacle).x, 1.0f, 1e-4f); // half way back
    RunFrames(5);
    EXPECT_NEAR(Position(obstacle).x, 0.5f, 1e-4f);
    RunFrames(2);
    EXPECT_GT(Position(obstacle).x, 0.5f); // and forwards again
}

TEST_F(Obstacles, ALineObstacleWithoutOffsetStaysInPlace)
{
    LineObstacle* obstacle = Make<LineObstacle>();
    obstacle->GetTransform()->SetLocalPosition(Vector3(1, 0, 2));
    // With an offset of 0 both ends are the same point. A leg of 0.3 s is 18 frames at 60 a
    // second, so the 40 frames below include the turns at both ends. No spot is passed, and Init
    // accepts that.
    obstacle->Init(0.0f, 0.3f, Vector3(0, 0, 1), AnimationCurve::Linear(0, 0, 1, 1), nullptr);
    for (int frame = 0; frame < 40; ++frame) {
        RunFrames(1);
        ASSERT_TRUE(AreEqual(Position(obstacle), Vector3(1, 0, 2))) << frame;
    }
}

// Adds a simple edge for BorderingObstacle. With unit spacing a point's index is also its x, so
// distances along the edge can be read straight off the positions.
class BorderingEdge : public Obstacles {
protected:
    // Sixty points a unit apart along x: the loop closes with a long edge back to the start.
    std::shared_ptr<const std::vector<Vector3>> Edge(int _Count = 60) const
    {
        auto points = std::make_shared<std::vector<Vector3>>();
        // With 60 points the last lies at x = 59, so the closing side is 59 long and runs back
        // over the others.
        for (int i = 0; i < _Count; ++i) points->push_back(Vector3(static_cast<float>(i), 0, 0));
        return points;
    }
};

TEST_F(BorderingEdge, StartsFortyUnitsBackFromPointFortyAndComesBack)
{
    BorderingObstacle* obstacle = Make<BorderingObstacle>();
    obstacle->Init(0.0f, Edge());
    // Forty units back from point 40 is point 0, reached on the segment from point 1.
    EXPECT_TRUE(AreEqual(obstacle->GetTransform()->GetPosition(), Vector3(0, 0, 0)));
    // The index names the point the obstacle is walking back from, so it stands at point 0 while
    // the index is still 1.
    EXPECT_EQ(obstacle->m_CurrentIndex, 1);
    // Speed 0, as the tutorial sets it: it stays.
    RunFrames(30);
    EXPECT_TRUE(AreEqual(obstacle->GetTransform()->GetPosition(), Vector3(0, 0, 0)));
    // A step of length zero, called directly, must leave the position alone too, without slipping
    // onto the next segment.
    obstacle->MoveAlongPath(0.0f);
    EXPECT_TRUE(AreEqual(obstacle->GetTransform()->GetPosition(), Vector3(0, 0, 0)));
    // Further back it wraps onto the closing edge, from point 0 towards point 59.
    obstacle->MoveAlongPath(2.0f);
    // Walking back from point 0 leads towards point 59 at x = 59, so two units along the closing
    // side give x = 2.
    EXPECT_EQ(obstacle->m_CurrentIndex, 0);
    EXPECT_TRUE(AreEqual(obstacle->GetTransform()->GetPosition(), Vector3(2, 0, 0)));
}

TEST_F(BorderingEdge, AnEdgeOfFortyPointsOrFewerIsReportedAndTheObstacleStays)
{
    LogCapture log;
    BorderingObstacle* obstacle = Make<BorderingObstacle>();
    // A place off the edge, so that being set down anywhere on it would show.
    obstacle->GetTransform()->SetPosition(Vector3(3, 0, 3));
    // Forty points end at index 39, so the starting point 40 does not exist. The speed is not
    // zero, and the frames that follow show that the obstacle does not start moving later either.
    obstacle->Init(1.0f, Edge(40));
    RunFrames(5);
    EXPECT_TRUE(AreEqual(obstacle->GetTransform()->GetPosition(), Vector3(3, 0, 3)));
    ASSERT_FALSE(log.GetLines().empty());
    EXPECT_EQ(log.GetLines().back().level, LogLevel::ERROR);
    EXPECT_NE(log.GetLines().back().message.find("40 points"), std::string::npos);
}

TEST_F(Obstacles, StopSwitchesTheColliderOffHaltsAndShrinksAwayInAQuarterSecond)
{
    LineObstacle* obstacle = Make<LineObstacle>();
    obstacle->Init(1.0f, 0.5f, Vector3(1, 0, 0), AnimationCurve::Linear(0, 0, 1, 1), nullptr);
    RunFrames(3);
    // The handle turns false when the obstacle is destroyed; after that the raw pointer must no
    // longer be used.
    Ref<LineObstacle> handle = obstacle;
    obstacle->Stop();
    EXPECT_FALSE(obstacle->m_Collider->IsEnabled());
    const Vector3 stopped = Position(obstacle);
    RunFrames(7);
    EXPECT_TRUE(AreEqual(Position(obstacle), stopped));
    EXPECT_LT(obstacle->GetTransform()->GetLocalScale().x, 0.6f);
    // A quarter of a second in all: gone within the sixteenth frame, at a hundredth of its size.
    int frames = 7;
    float scale = 1.0f;
    while (handle && frames < 20) {
        // Read before the frame is run, so the value left at the end is the size just before the
        // obstacle was destroyed.
        scale = obstacle->GetTransform()->GetLocalScale().x;
        RunFrames(1);
        ++frames;
    }
    EXPECT_FALSE(handle);
    EXPECT_GE(frames, 15);
    EXPECT_LE(frames, 16);
    EXPECT_NEAR(scale, 0.01f, 1e-4f);
}

// The counterpart of the test above: without a collider Stop does not halt the movement, but the
// obstacle still shrinks and goes.
TEST_F(Obstacles, StopWithoutAColliderKeepsMovingWhileItShrinks)
{
    LineObstacle* obstacle = Make<LineObstacle>(false);
    obstacle->Init(1.0f, 0.5f, Vector3(1, 0, 0), AnimationCurve::Linear(0, 0, 1, 1), nullptr);
    Ref<LineObstacle> handle = obstacle;
    obstacle->Stop();
    const Vector3 stopped = Position(obstacle);
    RunFrames(5);
    // The line is 2 long and takes 0.5 s, about 0.07 a frame at 60 a second. Five frames give
    // about 0.33, well over the 0.1 asked for.
    EXPECT_GT(Position(obstacle).x, stopped.x + 0.1f);
    // Five and eleven make sixteen frames, the same upper limit as with a collider.
    RunFrames(11);
    EXPECT_FALSE(handle);
}

TEST_F(Obstacles, ACrackLooksAlongItsDirectionAndHandsItToItsShader)
{
    GameObject* object = GameObject::Create("Crack");
    Crack* crack = object->AddComponent<Crack>();
    // The renderer and its material are in place before Init, which has to pass the direction on
    // to the shader.
    crack->m_Renderer = object->AddComponent<MeshRenderer>();
    crack->m_Renderer->SetSharedMaterial(std::make_shared<Material>(Shader::Find("Forge/Cutting/Crack")));
    crack->Init(Vector3(-1, 0, 0));
    RunFrames(1);
    EXPECT_TRUE(AreEqual(crack->GetTransform()->Forward(), Vector3(-1, 0, 0)));
    EXPECT_TRUE(AreEqual(crack->GetTransform()->Up(), VectorUp));
    // The direction arrives as a Vector4 with w = 0.
    EXPECT_TRUE(AreEqual(crack->m_Renderer->GetMaterial()->GetVector("_Direction"), Vector4(-1, 0, 0, 0)));
}

class FollowPathLoop : public TestSupport::RuntimeFixture {
protected:
    FollowPath* Make(std::vector<Vector3> _Points, float _Speed)
    {
        // Fields first, as a loaded object has them before Awake.
        GameObject* object = GameObject::Create("Follower");
        object->SetActive(false);
        FollowPath* follower = object->AddComponent<FollowPath>();
        follower->m_Points = std::move(_Points);
        follower->m_Speed = _Speed;
        object->SetActive(true);
        return follower;
    }
};

TEST_F(FollowPathLoop, WalksForwardsRoundTheLoopIncludingTheClosingSide)
{
    FollowPath* follower = Make({{0, 0, 0}, {2, 0, 0}, {2, 0, 1}, {0, 0, 1}}, 1.0f / Dt());
    // The sides are 2, 1, 2 and 1, the last one leading back to the start.
    EXPECT_FLOAT_EQ(follower->GetLength(), 6.0f);
    follower->InitWithDistance(0.0f);
    EXPECT_EQ(follower->m_CurrentIndex, 0);
    EXPECT_EQ(follower->m_CurrentDistance, 0.0f);
    follower->InitWithDistance(3.5f);
    // 3.5 uses up the first two sides, 2 + 1, and leaves 0.5 on the side that starts at point 2.
    EXPECT_EQ(follower->m_CurrentIndex, 2);
    EXPECT_FLOAT_EQ(follower->m_CurrentDistance, 0.5f);
    // One unit a frame: 4.5 along the loop, then 5.5 (on the closing side), then 0.5 again.
    RunFrames(1);
    EXPECT_TRUE(AreEqual(follower->GetTransform()->GetPosition(), Vector3(0.5f, 0, 1)));
    RunFrames(1);
    EXPECT_TRUE(AreEqual(follower->GetTransform()->GetPosition(), Vector3(0, 0, 0.5f)));
    // 5.5 + 1 passes the loop's length of 6 and carries 0.5 over onto the first side.
    RunFrames(1);
    EXPECT_TRUE(AreEqual(follower->GetTransform()->GetPosition(), Vector3(0.5f, 0, 0)));
}

TEST_F(FollowPathLoop, StartsSomewhereOnTheLoopAndALoopWithoutLengthHoldsStill)
{
    FollowPath* follower = Make({{0, 0, 0}, {2, 0, 0}, {2, 0, 1}}, 0.0f);
    // InitWithDistance is not called here, so the start is not fixed; the test asks just for a
    // valid index among the three points.
    EXPECT_GE(follower->m_CurrentIndex, 0);
    EXPECT_LT(follower->m_CurrentIndex, 3);
    // Two equal points give sides of length zero, and the speed of 5 still asks for movement each
    // frame.
    FollowPath* still = Make({{1, 0, 1}, {1, 0, 1}}, 5.0f);
    still->GetTransform()->SetPosition(Vector3(1, 0, 1));
    RunFrames(3); // would never use up its distance
    EXPECT_TRUE(AreEqual(still->GetTransform()->GetPosition(), Vector3(1, 0, 1)));
}

TEST_F(Obstacles, TheTemplatesHitOnPathObstacleThroughAChildOfTheObstacle)
{
    const int layer = LayerMask::NameToLayer("PathObstacle");
    for (const char* name : {"Templates/Cutting/LineObstacle", "Templates/Cutting/FollowObstacle"}) {
        GameObject* copy = Instantiate(*GetRuntime().GetAssets().LoadTemplate(name));
        AObstacle* obstacle = copy->GetComponent<AObstacle>();
        ASSERT_TRUE(obstacle) << name;
        ASSERT_TRUE(obstacle->m_Collider) << name;
        // The layer is checked on the child that carries the collider, since the overlap query
        // further down filters by that object's layer.
        EXPECT_EQ(obstacle->m_Collider->GetGameObject()->GetLayer(), layer) << name;
        EXPECT_EQ(obstacle->m_Collider->GetTransform()->GetParent()->GetGameObject()->GetComponent<AObstacle>(), obstacle) << name;
        // The first renderer is the one that takes the metal's obstacle material.
        EXPECT_NE(copy->GetComponentInChildren<Renderer>(), nullptr) << name;
        // A small sphere just above the origin, limited to the one layer. It must find exactly one
        // collider, which also shows that the previous template's copy is gone.
        const std::vector<Collider*> touched = Physics::OverlapSphere(VectorUp * 0.1f, 0.05f, LayerMask::GetMask({"PathObstacle"}));
        EXPECT_EQ(touched.size(), 1u) << name;
        Destroy(copy);
        // The frame lets the destruction take effect before the next template is created, or the
        // overlap would count both copies.
        RunFrames(1);
    }
}
