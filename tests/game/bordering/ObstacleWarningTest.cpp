// Reading the obstacle that comes: where each kind of obstacle will be a moment from now, and
// the markers that show where the tool would meet one and warn when the touch is close.

#include "game/bordering/BorderingObstacle.h"
#include "game/bordering/FollowObstacle.h"
#include "game/bordering/LineObstacle.h"
#include "game/bordering/ObstacleWarning.h"
#include "platform/assets/AssetDatabase.h"
#include "platform/core/GameObject.h"
#include "platform/core/ObjectFunctions.h"
#include "platform/geometry/BezierPath.h"
#include "platform/log/Log.h"
#include "platform/math/Mathf.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/Material.h"
#include "platform/render/Renderer.h"
#include "tests/support/RuntimeFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

using namespace Game;

namespace {

float Dt() { return Runtime::Current().GetSettings().fixedDeltaTime; }

AObstacle* WithCollider(AObstacle* _Obstacle, float _Radius)
{
    GameObject* hit = GameObject::Create("Hit");
    hit->GetTransform()->SetParent(_Obstacle->GetTransform(), false);
    SphereCollider* collider = hit->AddComponent<SphereCollider>();
    collider->m_Radius = _Radius;
    _Obstacle->m_Collider = collider;
    return _Obstacle;
}

template <class T>
T* MakeObstacle(const Vector3& _At)
{
    GameObject* object = GameObject::Create("Obstacle");
    object->GetTransform()->SetLocalPosition(_At);
    T* obstacle = object->AddComponent<T>();
    WithCollider(obstacle, 0.1f);
    return obstacle;
}

// A closed square path of side 2.5 (length 10) of straight Bezier segments.
BezierPath* SquarePath()
{
    const std::vector<Vector2> corners{{0, 0}, {2.5f, 0}, {2.5f, 2.5f}, {0, 2.5f}};
    std::vector<Vector2> points;
    for (size_t i = 0; i < corners.size(); ++i) {
        const Vector2 a = corners[i];
        const Vector2 b = corners[(i + 1) % corners.size()];
        points.insert(points.end(), {a, a + (b - a) / 3.0f, a + (b - a) * (2.0f / 3.0f)});
    }
    BezierPath* path = GameObject::Create("Path")->AddComponent<BezierPath>();
    path->SetPoints(points);
    return path;
}

struct AheadCase {
    std::string name;
    std::function<AObstacle*()> make;
    int warmUpFrames;  // before the look ahead
    float speed;       // units per second, for the tolerance of a frame
};

} // namespace

class ObstacleAhead : public TestSupport::RuntimeFixture, public ::testing::WithParamInterface<AheadCase> {};

TEST_P(ObstacleAhead, IsWhereTheMovementTakesIt)
{
    AObstacle* obstacle = GetParam().make();
    RunFrames(GetParam().warmUpFrames);
    // Across the ends of a swing and the wrap of a loop: within a frame's step of where it goes.
    for (const float seconds : {0.25f, 0.9f, 2.3f}) {
        SCOPED_TRACE(seconds);
        const Vector3 foreseen = obstacle->LocalPositionAhead(seconds);
        RunFrames(static_cast<int>(std::lround(seconds / Dt())));
        EXPECT_LE(Distance(foreseen, obstacle->GetTransform()->GetLocalPosition()), GetParam().speed * Dt() * 1.5f + 1e-3f);
    }
}

INSTANTIATE_TEST_SUITE_P(Kinds, ObstacleAhead,
                         ::testing::Values(
                             // Half a second a leg along x, eased: turns at both ends many times over.
                             AheadCase{"LineSwingingEased",
                                       [] {
                                           LineObstacle* line = MakeObstacle<LineObstacle>(Vector3(1, 0, 2));
                                           line->Init(0.5f, 0.5f, Vector3(1, 0, 0), AnimationCurve::EaseInOut(0, 0, 1, 1), nullptr);
                                           return static_cast<AObstacle*>(line);
                                       },
                                       7, 4.0f},
                             // Round the square backwards, through its start.
                             AheadCase{"FollowRoundItsPath",
                                       [] {
                                           FollowObstacle* follow = MakeObstacle<FollowObstacle>(Vector3(0.0f));
                                           follow->Init(3.0f, SquarePath());
                                           return static_cast<AObstacle*>(follow);
                                       },
                                       5, 3.0f},
                             // Sixty points a unit apart: back past point 0 onto the closing edge.
                             AheadCase{"BorderingPastTheFirstPoint",
                                       [] {
                                           auto points = std::make_shared<std::vector<Vector3>>();
                                           for (int i = 0; i < 60; ++i) points->push_back(Vector3(static_cast<float>(i), 0, 0));
                                           BorderingObstacle* edge = MakeObstacle<BorderingObstacle>(Vector3(0.0f));
                                           edge->Init(2.0f, points);
                                           return static_cast<AObstacle*>(edge);
                                       },
                                       3, 2.0f}),
                         [](const ::testing::TestParamInfo<AheadCase>& _Info) { return _Info.param.name; });

class ObstacleWarnings : public TestSupport::RuntimeFixture {
protected:
    void SetUp() override
    {
        RuntimeFixture::SetUp();
        m_Warning = GameObject::Create("Warnings")->AddComponent<ObstacleWarning>();
        m_Warning->m_MarkerPrefab = GetRuntime().GetAssets().LoadTemplate("Templates/Cutting/ObstacleMarker");
        m_Warning->m_LookAhead = 1.5f;
        m_Warning->m_WarnTime = 0.5f;
        m_Warning->m_MarkerHeight = 0.02f;
        m_Warning->m_MarkerColor = Color(1, 0.8f, 0.2f, 0.8f);
        m_Warning->m_WarningColor = Color(1, 0.2f, 0.1f, 1);
        m_Warning->m_PulseRate = 4.0f;
        m_Warning->m_PulseScale = 0.3f;
    }

    // The tool goes along x at one unit a second of holding, from where it has got to; its probe
    // 0.1 above the line, of radius 0.1.
    ObstacleWarning::ToolAhead Tool() const
    {
        return [this](float _Seconds) {
            const Vector3 mark(m_ToolX + _Seconds, 0, 0);
            return ObstacleWarning::ToolPlace{mark + Vector3(0, 0.1f, 0), mark};
        };
    }
    // Held for a frame: the tool moves on, the obstacles too, and the warning looks again.
    void Hold(const std::vector<Ref<AObstacle>>& _Obstacles, int _Frames)
    {
        for (int frame = 0; frame < _Frames; ++frame) {
            RunFrames(1);
            m_ToolX += Dt();
            m_Warning->Watch(_Obstacles, Tool(), 0.1f);
        }
    }
    // Crosses the tool's line at x = 1, going along z at a unit a second: at z = 0 one second
    // after it starts.
    LineObstacle* Crossing()
    {
        LineObstacle* line = MakeObstacle<LineObstacle>(Vector3(1, 0, 0));
        line->Init(1.0f, 2.0f, Vector3(0, 0, 1), AnimationCurve::Linear(0, 0, 1, 1), nullptr);
        return line;
    }
    Color ColourOf(const GameObject* _Marker) const { return _Marker->GetComponentInChildren<Renderer>()->GetMaterial()->GetColor("_Color"); }

    ObstacleWarning* m_Warning = nullptr;
    float m_ToolX = 0.0f;
};

TEST_F(ObstacleWarnings, MarkTheMeetingOnTheLineThenWarnUntilTheWayIsClear)
{
    LineObstacle* line = Crossing();
    const std::vector<Ref<AObstacle>> obstacles{line};
    m_Warning->Watch(obstacles, Tool(), 0.1f);
    // Probe and hit volume reach 0.2: the first touch comes some 0.9 s of holding from now,
    // just before both reach (1, 0, 0).
    ASSERT_EQ(m_Warning->GetAlert(), ObstacleAlert::COMING);
    EXPECT_EQ(m_Warning->GetComing(), line);
    EXPECT_NEAR(m_Warning->GetTimeToTouch(), 0.88f, 0.04f);
    GameObject* meet = m_Warning->GetMeetMarker();
    ASSERT_TRUE(meet);
    EXPECT_TRUE(meet->IsActiveSelf());
    EXPECT_NEAR(meet->GetTransform()->GetPosition().x, m_Warning->GetTimeToTouch(), 1e-3f);
    EXPECT_NEAR(meet->GetTransform()->GetPosition().y, 0.02f, 1e-4f);
    EXPECT_TRUE(AreEqual(ColourOf(meet), m_Warning->m_MarkerColor));
    EXPECT_FALSE(m_Warning->GetObstacleMarker()->IsActiveSelf());

    // Held on: the touch comes within half a second, and the warning rings the obstacle too.
    Hold(obstacles, 30);
    ASSERT_EQ(m_Warning->GetAlert(), ObstacleAlert::WARNING);
    EXPECT_LE(m_Warning->GetTimeToTouch(), 0.5f);
    EXPECT_TRUE(AreEqual(ColourOf(meet), m_Warning->m_WarningColor));
    GameObject* ring = m_Warning->GetObstacleMarker();
    ASSERT_TRUE(ring->IsActiveSelf());
    EXPECT_NEAR(ring->GetTransform()->GetPosition().x, 1.0f, 1e-3f);
    EXPECT_NEAR(ring->GetTransform()->GetPosition().z, line->GetTransform()->GetPosition().z, 1e-3f);
    EXPECT_TRUE(AreEqual(ColourOf(ring), m_Warning->m_WarningColor));

    // Let go before it: the tool waits (the way ahead is still what holding would do) while the
    // obstacle comes on, warned all the while, until holding would take the tool past behind it:
    // then the markers go.
    bool warned = false;
    for (int frame = 0; frame < 60 && m_Warning->GetAlert() != ObstacleAlert::CLEAR; ++frame) {
        RunFrames(1);
        m_Warning->Watch(obstacles, Tool(), 0.1f);
        warned = warned || m_Warning->GetAlert() == ObstacleAlert::WARNING;
    }
    EXPECT_TRUE(warned);
    EXPECT_EQ(m_Warning->GetAlert(), ObstacleAlert::CLEAR);
    EXPECT_FALSE(meet->IsActiveSelf());
    EXPECT_FALSE(ring->IsActiveSelf());
    // And it is: held from here, the tool crosses behind the obstacle without coming within reach.
    for (int frame = 0; frame < 90; ++frame) {
        RunFrames(1);
        m_ToolX += Dt();
        ASSERT_GT(Distance(Vector3(m_ToolX, 0.1f, 0), line->GetTransform()->GetPosition()), 0.2f) << frame;
    }
}

TEST_F(ObstacleWarnings, TheSoonestTouchIsTheOneShown)
{
    // A second obstacle standing on the line at x = 0.5: met first, whatever the list's order.
    LineObstacle* crossing = Crossing();
    LineObstacle* standing = MakeObstacle<LineObstacle>(Vector3(0.5f, 0, 0));
    m_Warning->Watch({crossing, standing}, Tool(), 0.1f);
    EXPECT_EQ(m_Warning->GetComing(), standing);
    EXPECT_NEAR(m_Warning->GetTimeToTouch(), 0.3f, 0.04f);
}

TEST_F(ObstacleWarnings, NothingIsShownForAWayThatStaysClear)
{
    struct Case {
        const char* name;
        std::function<std::vector<Ref<AObstacle>>()> obstacles;
    };
    const std::vector<Case> cases{
        {"no obstacles", [] { return std::vector<Ref<AObstacle>>{}; }},
        // Swings along x, a unit beside the tool's line: never within reach.
        {"beside the line",
         [] {
             LineObstacle* line = MakeObstacle<LineObstacle>(Vector3(1, 0, 1));
             line->Init(1.0f, 0.5f, Vector3(1, 0, 0), AnimationCurve::Linear(0, 0, 1, 1), nullptr);
             return std::vector<Ref<AObstacle>>{line};
         }},
        // Further down the line than the look ahead reaches.
        {"beyond the look ahead", [] { return std::vector<Ref<AObstacle>>{MakeObstacle<LineObstacle>(Vector3(2.5f, 0, 0))}; }},
        // Touched and stopped: its hit volume is off, it cannot be met again.
        {"stopped",
         [this] {
             LineObstacle* line = Crossing();
             line->Stop();
             return std::vector<Ref<AObstacle>>{line};
         }},
        // Gone, and no hit volume at all.
        {"gone or without a hit volume",
         [this] {
             LineObstacle* gone = MakeObstacle<LineObstacle>(Vector3(0.5f, 0, 0));
             Destroy(gone->GetGameObject());
             RunFrames(1);
             GameObject* bare = GameObject::Create("Bare");
             bare->GetTransform()->SetPosition(Vector3(0.5f, 0, 0));
             return std::vector<Ref<AObstacle>>{gone, bare->AddComponent<LineObstacle>()};
         }},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.name);
        // A touch shown first, so that the markers have something to take away.
        LineObstacle* near = MakeObstacle<LineObstacle>(Vector3(0.3f, 0, 0));
        m_Warning->Watch({near}, Tool(), 0.1f);
        ASSERT_NE(m_Warning->GetAlert(), ObstacleAlert::CLEAR);
        Destroy(near->GetGameObject());
        RunFrames(1);

        m_Warning->Watch(each.obstacles(), Tool(), 0.1f);
        EXPECT_EQ(m_Warning->GetAlert(), ObstacleAlert::CLEAR);
        EXPECT_EQ(m_Warning->GetComing(), nullptr);
        EXPECT_FALSE(m_Warning->GetMeetMarker()->IsActiveSelf());
        EXPECT_FALSE(m_Warning->GetObstacleMarker()->IsActiveSelf());
    }
}

TEST_F(ObstacleWarnings, AnObstacleNotYetMovingIsForeseenWhereItStands)
{
    LineObstacle* line = MakeObstacle<LineObstacle>(Vector3(1, 0, 2));
    EXPECT_TRUE(AreEqual(line->LocalPositionAhead(1.0f), Vector3(1, 0, 2)));
    // An edge too short to run along: it stays where its spot put it, and is foreseen there.
    LogCapture log; // which says so
    BorderingObstacle* edge = MakeObstacle<BorderingObstacle>(Vector3(3, 0, 1));
    edge->Init(2.0f, std::make_shared<std::vector<Vector3>>(10, Vector3(0.0f)));
    EXPECT_TRUE(AreEqual(edge->LocalPositionAhead(1.0f), Vector3(3, 0, 1)));
}
