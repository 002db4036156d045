#include "game/data/MetalData.h"
#include "game/fx/SelectiveBloom.h"
#include "game/pouring/SpreadOutMesh.h"
#include "platform/assets/AssetDatabase.h"
#include "platform/core/Layers.h"
#include "platform/log/Log.h"
#include "platform/math/Mathf.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Collider.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/Physics.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Shader.h"
#include "tests/support/RuntimeFixture.h"

#include <gmock/gmock.h>

#include <deque>

using namespace Game;
using PointState = SpreadOutMesh::PointState;
using ShapePoint = SpreadOutMesh::ShapePoint;

namespace {

constexpr float c_Dt = 1.0f / 60.0f;

} // namespace

class Spreading : public TestSupport::RuntimeFixture {
protected:
    // A wall on the obstacle layer: a box of _Size centred at _Centre.
    GameObject* Wall(const Vector3& _Centre, const Vector3& _Size)
    {
        GameObject* wall = GameObject::Create("Wall");
        wall->SetLayer(LayerMask::NameToLayer("Obstacle"));
        wall->GetTransform()->SetPosition(_Centre);
        wall->AddComponent<BoxCollider>()->m_Size = _Size;
        return wall;
    }
    // Four walls round the square room [-_Half, _Half] in x and z.
    void Room(float _Half)
    {
        const float thick = 0.2f;
        Wall(Vector3(0, 0, _Half + thick * 0.5f), Vector3(2 * _Half + 2 * thick, 1, thick));
        Wall(Vector3(0, 0, -_Half - thick * 0.5f), Vector3(2 * _Half + 2 * thick, 1, thick));
        Wall(Vector3(_Half + thick * 0.5f, 0, 0), Vector3(thick, 1, 2 * _Half));
        Wall(Vector3(-_Half - thick * 0.5f, 0, 0), Vector3(thick, 1, 2 * _Half));
    }
    SpreadOutMesh* Puddle(const Vector3& _Origin = Vector3(0.0f))
    {
        GameObject* object = GameObject::Create("Spread");
        SpreadOutMesh* spread = object->AddComponent<SpreadOutMesh>();
        spread->m_MeshFilter = object->AddComponent<MeshFilter>();
        spread->m_MeshRenderer = object->AddComponent<MeshRenderer>();
        spread->m_Bloom = object->AddComponent<SelectiveBloom>();
        spread->m_PointOffset = 0.05f;
        spread->m_InsertOffset = 0.08f;
        spread->m_MinRadius = 0.1f;
        spread->m_HoldSpeed = 1.2f;
        spread->m_HoldSpeedDuration = 0.5f;
        spread->m_HoldSpeedCurve = AnimationCurve::Linear(0, 0, 1, 1);
        spread->m_BorderPrecision = 4;
        spread->m_BorderHeight = 0.1f;
        spread->m_SpreadOrigin = _Origin;
        return spread;
    }
    void Start(SpreadOutMesh& _Spread)
    {
        _Spread.Play(m_Metal, [this] { ++m_Ended; });
        _Spread.SetHold(true);
    }
    // Points the test owns, linked into a ring in the order given and put into the list.
    void SetOutline(SpreadOutMesh& _Spread, const std::vector<std::pair<Vector3, PointState>>& _Points)
    {
        _Spread.m_Points.clear();
        for (const auto& [position, state] : _Points) {
            ShapePoint& point = m_Store.emplace_back();
            point.m_Position = position;
            point.m_PointState = state;
            _Spread.m_Points.push_back(&point);
        }
        const size_t count = _Spread.m_Points.size();
        for (size_t i = 0; i < count; ++i) {
            _Spread.m_Points[i]->m_NextPoint = _Spread.m_Points[(i + 1) % count];
            _Spread.m_Points[(i + 1) % count]->m_PreviousPoint = _Spread.m_Points[i];
        }
        _Spread.m_ObstacleMask = LayerMask::GetMask({"Obstacle"});
    }
    // Whether the ring through the links visits exactly the list, in list order.
    static bool RingFollowsList(const SpreadOutMesh& _Spread)
    {
        const auto& points = _Spread.m_Points;
        for (size_t i = 0; i < points.size(); ++i) {
            if (points[i]->m_NextPoint != points[(i + 1) % points.size()]) return false;
            if (points[(i + 1) % points.size()]->m_PreviousPoint != points[i]) return false;
        }
        return true;
    }

    MetalData m_Metal;
    int m_Ended = 0;
    std::deque<ShapePoint> m_Store;
};

TEST_F(Spreading, StartsAsACircleOfPointsAroundTheOriginInTheMetalsLook)
{
    SpreadOutMesh* spread = Puddle(Vector3(1, 0.2f, 2));
    m_Metal.m_Material = std::make_shared<Material>(Shader::Find("Forge/Lit"));
    m_Metal.m_BloomColor = Color(1.0f, 0.5f, 0.1f, 1.0f);
    m_Metal.m_BloomIntensity = 1.7f;
    Start(*spread);
    EXPECT_EQ(spread->m_MeshRenderer->GetSharedMaterial(), m_Metal.m_Material);
    EXPECT_EQ(spread->m_Bloom->Color, m_Metal.m_BloomColor);
    EXPECT_FLOAT_EQ(spread->m_Bloom->Strength, 1.7f);
    // floor(0.1 * 2 pi / 0.05) = 12 points, counter-clockwise from +x, at the origin's height.
    ASSERT_EQ(spread->m_Points.size(), 12u);
    EXPECT_TRUE(AreEqual(spread->m_Points[0]->m_Position, Vector3(1.1f, 0.2f, 2)));
    EXPECT_NEAR(spread->m_Points[3]->m_Position.z, 2.1f, 1e-5f);
    EXPECT_TRUE(RingFollowsList(*spread));
    EXPECT_FALSE(spread->IsClockwise());
    for (const ShapePoint* point : spread->m_Points) EXPECT_EQ(point->m_PointState, PointState::RUNNING);
}

TEST_F(Spreading, PointsOfTheFirstCircleThatReachAWallStartOnIt)
{
    Wall(Vector3(0.15f, 0, 0), Vector3(0.1f, 1, 1)); // its near face at x = 0.1
    SpreadOutMesh* spread = Puddle();
    spread->m_MinRadius = 0.2f;
    Start(*spread);
    const ShapePoint& east = *spread->m_Points[0];
    EXPECT_EQ(east.m_PointState, PointState::ON_OBSTACLE);
    EXPECT_NEAR(east.m_Position.x, 0.1f, 1e-5f);
    EXPECT_TRUE(AreEqual(east.m_Direction, Vector3(1, 0, 0)));
    EXPECT_EQ(spread->m_Points[spread->m_Points.size() / 2]->m_PointState, PointState::RUNNING);
}

TEST_F(Spreading, SpeedRampsUpWhilePouringAndDownFromFullSpeedAfterARelease)
{
    struct Case {
        bool hold;
        int frames; // after SetHold
        float expected;
    };
    // Full speed 1.2 over a 0.5 s straight ramp; each frame samples the time it begins at.
    const Case cases[] = {
        {true, 1, 1.2f * (1 * c_Dt / 0.5f)}, {true, 15, 1.2f * (15 * c_Dt / 0.5f)}, {true, 30, 1.2f}, {true, 90, 1.2f},
        {false, 1, 1.2f * (1 - 1 * c_Dt / 0.5f)}, {false, 15, 1.2f * 0.5f}, {false, 30, 0.0f}, {false, 90, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.hold ? "holding" : "released") + " for " + std::to_string(c.frames) + " frames");
        StartRuntime(FORGE_ASSETS_DIR);
        RunFrames(1);
        SpreadOutMesh* spread = Puddle();
        Start(*spread);
        // A release shortly after the press still ramps down from full speed.
        if (!c.hold) {
            RunFrames(3);
            spread->SetHold(false);
        }
        RunFrames(c.frames);
        EXPECT_NEAR(spread->m_Speed, c.expected, 1e-4f);
    }
}

TEST_F(Spreading, AFreeCircleGrowsWhilePouredAndStandsStillWithoutEndingWhenReleased)
{
    SpreadOutMesh* spread = Puddle();
    Start(*spread);
    RunFrames(60);
    const float grown = spread->GetMesh()->GetBounds().Size().x;
    EXPECT_GT(grown, 0.8f);
    spread->SetHold(false);
    RunFrames(40); // the ramp down is over after 30 frames
    const float settled = spread->GetMesh()->GetBounds().Size().x;
    RunFrames(30);
    EXPECT_FLOAT_EQ(spread->GetMesh()->GetBounds().Size().x, settled);
    EXPECT_TRUE(spread->m_IsPlaying);
    EXPECT_EQ(m_Ended, 0);
    // Poured again, it grows on from where it stood, ramping up from rest.
    spread->SetHold(true);
    RunFrames(1);
    EXPECT_LT(spread->m_Speed, 0.1f);
    RunFrames(30);
    EXPECT_GT(spread->GetMesh()->GetBounds().Size().x, settled + 0.1f);
}

TEST_F(Spreading, FillsARoomThenEndsOnceWithAColliderChildOnTheObstacleLayer)
{
    Room(0.5f);
    SpreadOutMesh* spread = Puddle(Vector3(0.1f, 0, -0.2f));
    Start(*spread);
    RunFrames(240);
    ASSERT_EQ(m_Ended, 1);
    EXPECT_FALSE(spread->m_IsPlaying);
    for (const ShapePoint* point : spread->m_Points) EXPECT_EQ(point->m_PointState, PointState::ON_OBSTACLE);
    // The slab covers the room; its rim bulges past the outline by up to half its thickness
    // (the ring at 60 degrees of four).
    const Bounds bounds = spread->GetMesh()->GetBounds();
    const float bulge = 0.05f * std::sin(60.0f * Mathf::Deg2Rad);
    EXPECT_NEAR(bounds.Min().x, -0.5f - bulge, 0.005f);
    EXPECT_NEAR(bounds.Max().z, 0.5f + bulge, 0.005f);

    ASSERT_TRUE(spread->m_ColliderTr);
    GameObject& collider = *spread->m_ColliderTr;
    EXPECT_EQ(collider.GetName(), "Obstacle");
    EXPECT_EQ(collider.GetLayer(), LayerMask::NameToLayer("Obstacle"));
    EXPECT_EQ(collider.GetTransform()->GetParent(), spread->GetTransform());
    EXPECT_TRUE(AreEqual(collider.GetTransform()->GetLocalPosition(), Vector3(0, 0.05f, 0)));
    ASSERT_NE(collider.GetComponent<MeshCollider>(), nullptr);
    EXPECT_EQ(collider.GetComponent<MeshCollider>()->GetMesh(), spread->GetMesh());

    // Nothing runs any more: no second call, no new mesh.
    const uint64_t version = spread->GetMesh()->GetVersion();
    RunFrames(30);
    EXPECT_EQ(m_Ended, 1);
    EXPECT_EQ(spread->GetMesh()->GetVersion(), version);
}

TEST_F(Spreading, TwoFrontsMeetingBehindAnObstacleVanishTogetherAndTheRingClosesOverTheGap)
{
    // A pillar at the centre; the puddle came round both sides and its two arms meet behind it,
    // each arm ending in one free point: the left one moving right, the right one moving left.
    Wall(Vector3(0, 0, 0), Vector3(1, 1, 1));
    SpreadOutMesh* spread = Puddle();
    const PointState rest = PointState::ON_OBSTACLE;
    const PointState free = PointState::RUNNING;
    SetOutline(*spread, {
                            {Vector3(-0.5f, 0, 0.5f), rest},  // 0: the pillar's back, left corner
                            {Vector3(-0.5f, 0, -0.5f), rest}, // 1: round the front of the pillar
                            {Vector3(0.5f, 0, -0.5f), rest},
                            {Vector3(0.5f, 0, 0.5f), rest},   // 3: the back, right corner
                            {Vector3(0.3f, 0, 0.6f), rest},
                            {Vector3(0.05f, 0, 0.8f), free},  // 5: the right arm's tip
                            {Vector3(0.3f, 0, 1.0f), rest},
                            {Vector3(1.0f, 0, 1.0f), rest},   // 7: the outer side, right
                            {Vector3(1.0f, 0, -1.0f), rest},
                            {Vector3(-1.0f, 0, -1.0f), rest},
                            {Vector3(-1.0f, 0, 1.0f), rest},  // 10: the outer side, left
                            {Vector3(-0.3f, 0, 1.0f), rest},
                            {Vector3(-0.05f, 0, 0.8f), free}, // 12: the left arm's tip
                            {Vector3(-0.3f, 0, 0.6f), rest},
                        });
    // Winding: the outer side runs clockwise here, so flip the list to keep the puddle's own
    // counter-clockwise order (reversing a ring keeps it a ring).
    std::reverse(spread->m_Points.begin(), spread->m_Points.end());
    for (size_t i = 0; i < spread->m_Points.size(); ++i) {
        spread->m_Points[i]->m_NextPoint = spread->m_Points[(i + 1) % spread->m_Points.size()];
        spread->m_Points[(i + 1) % spread->m_Points.size()]->m_PreviousPoint = spread->m_Points[i];
    }
    ShapePoint* leftTip = spread->m_Points[13 - 12];
    ShapePoint* rightTip = spread->m_Points[13 - 5];
    ShapePoint* beforeLeft = leftTip->m_PreviousPoint;
    ShapePoint* afterLeft = leftTip->m_NextPoint;
    leftTip->m_MoveOffset = Vector3(0.1f, 0, 0);
    rightTip->m_MoveOffset = Vector3(-0.1f, 0, 0);
    ASSERT_FALSE(spread->IsClockwise());

    spread->CheckOverlaps();
    EXPECT_EQ(leftTip->m_PointState, PointState::VANISHED);
    EXPECT_EQ(rightTip->m_PointState, PointState::VANISHED);

    spread->Move();
    ASSERT_EQ(spread->m_Points.size(), 12u);
    EXPECT_EQ(std::count(spread->m_Points.begin(), spread->m_Points.end(), leftTip), 0);
    EXPECT_EQ(std::count(spread->m_Points.begin(), spread->m_Points.end(), rightTip), 0);
    EXPECT_EQ(beforeLeft->m_NextPoint, afterLeft);
    EXPECT_EQ(afterLeft->m_PreviousPoint, beforeLeft);
    EXPECT_TRUE(RingFollowsList(*spread));
}

TEST_F(Spreading, AFreePointThatStaysOutsideTheOutlineMovesOn)
{
    SpreadOutMesh* spread = Puddle();
    SetOutline(*spread, {{Vector3(-1, 0, -1), PointState::ON_OBSTACLE},
                         {Vector3(1, 0, -1), PointState::ON_OBSTACLE},
                         {Vector3(1, 0, 1), PointState::RUNNING},
                         {Vector3(-1, 0, 1), PointState::ON_OBSTACLE}});
    spread->m_Points[2]->m_MoveOffset = Vector3(0.1f, 0, 0.1f);
    spread->CheckOverlaps();
    EXPECT_EQ(spread->m_Points[2]->m_PointState, PointState::RUNNING);
    spread->Move();
    EXPECT_TRUE(AreEqual(spread->m_Points[2]->m_Position, Vector3(1.1f, 0, 1.1f)));
}

TEST_F(Spreading, APuddleRoundAPillarFillsTheRoomBehindItAndEnds)
{
    Room(0.8f);
    Wall(Vector3(0, 0, 0.1f), Vector3(0.3f, 1, 0.3f));
    SpreadOutMesh* spread = Puddle(Vector3(0, 0, -0.5f));
    Start(*spread);
    RunFrames(300);
    ASSERT_EQ(m_Ended, 1);
    // The slab reaches the back wall behind the pillar.
    EXPECT_NEAR(spread->GetMesh()->GetBounds().Max().z, 0.8f + 0.05f * std::sin(60.0f * Mathf::Deg2Rad), 0.005f);
    RaycastHit hit;
    const uint32_t puddle = LayerMask::GetMask({"Obstacle"});
    // Straight down behind the pillar, on both sides of where the fronts met, the slab's top
    // face is there.
    EXPECT_TRUE(Physics::Raycast(Vector3(0.4f, 1, 0.5f), VectorDown, hit, 2.0f, puddle));
    EXPECT_TRUE(Physics::Raycast(Vector3(-0.4f, 1, 0.5f), VectorDown, hit, 2.0f, puddle));
    EXPECT_NEAR(hit.point.y, 0.05f, 1e-4f);
}

TEST_F(Spreading, AnEdgeAcrossAThinObstacleGetsNoMidpoint)
{
    struct Case {
        const char* name;
        bool wall;
        size_t points;
    };
    // Two free points 0.5 apart, the rest of the outline short edges or at rest: the long edge
    // is halved until no piece is longer than 0.08 (seven midpoints), or left alone.
    const Case cases[] = {{"open", false, 11u}, {"across a thin wall", true, 4u}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StartRuntime(FORGE_ASSETS_DIR);
        if (c.wall) Wall(Vector3(0, 0, 0), Vector3(0.01f, 1, 1));
        SpreadOutMesh* spread = Puddle();
        SetOutline(*spread, {{Vector3(-0.25f, 0, 0), PointState::RUNNING},
                             {Vector3(0.25f, 0, 0), PointState::RUNNING},
                             {Vector3(0.25f, 0, -0.05f), PointState::ON_OBSTACLE},
                             {Vector3(-0.25f, 0, -0.05f), PointState::ON_OBSTACLE}});
        ShapePoint* left = spread->m_Points[0];
        left->m_Direction = Vector3(0, 0, 1);
        spread->m_Points[1]->m_Direction = Vector3(0, 0, 1);
        spread->Populate();
        EXPECT_EQ(spread->m_Points.size(), c.points);
        EXPECT_TRUE(RingFollowsList(*spread));
        if (!c.wall) {
            const ShapePoint& next = *left->m_NextPoint;
            EXPECT_TRUE(AreEqual(next.m_Position, Vector3(-0.25f + 0.0625f, 0, 0)));
            EXPECT_TRUE(AreEqual(next.m_Direction, Vector3(0, 0, 1)));
            EXPECT_EQ(next.m_PointState, PointState::RUNNING);
        }
        m_Store.clear();
    }
}

TEST_F(Spreading, APairOfPointsAtRestGetsNoMidpoint)
{
    SpreadOutMesh* spread = Puddle();
    SetOutline(*spread, {{Vector3(-1, 0, 0), PointState::ON_OBSTACLE}, {Vector3(1, 0, 0), PointState::ON_OBSTACLE}});
    spread->Populate();
    EXPECT_EQ(spread->m_Points.size(), 2u);
}

TEST_F(Spreading, ASpikeIsRemovedWithAWarning)
{
    struct Case {
        float tipX; // the third point's x: how far it pokes out between its neighbours
        bool removed;
    };
    // Neighbours at (-0.05, 0) and (0.05, 0); a tip 1 away makes an angle of about 5.7 degrees,
    // one 0.2 away about 28 degrees.
    const Case cases[] = {{1.0f, true}, {0.2f, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tipX);
        SpreadOutMesh* spread = Puddle();
        SetOutline(*spread, {{Vector3(-1, 0, -1), PointState::ON_OBSTACLE},
                             {Vector3(1, 0, -1), PointState::ON_OBSTACLE},
                             {Vector3(1, 0, -0.05f), PointState::RUNNING},
                             {Vector3(1 + c.tipX, 0, 0), PointState::RUNNING},
                             {Vector3(1, 0, 0.05f), PointState::RUNNING},
                             {Vector3(-1, 0, 1), PointState::ON_OBSTACLE}});
        Engine::LogCapture log;
        spread->RemoveSpikes();
        EXPECT_EQ(spread->m_Points.size(), c.removed ? 5u : 6u);
        EXPECT_EQ(log.Contains("Remove spike on 3"), c.removed);
        EXPECT_TRUE(RingFollowsList(*spread));
    }
}

TEST_F(Spreading, TheRimHasOneRingPerPrecisionStepAndNoneAtZero)
{
    struct Case {
        int precision;
        size_t rimVertices;  // per outline point: precision rings
        size_t rimTriangles; // two per point between neighbouring rings
    };
    const Case cases[] = {{0, 0, 0}, {1, 4, 0}, {2, 8, 8}, {5, 20, 32}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.precision);
        SpreadOutMesh* spread = Puddle(Vector3(0, 0.3f, 0));
        spread->m_BorderPrecision = c.precision;
        spread->m_BorderHeight = 0.2f;
        SetOutline(*spread, {{Vector3(-1, 0.3f, -1), PointState::ON_OBSTACLE},
                             {Vector3(1, 0.3f, -1), PointState::ON_OBSTACLE},
                             {Vector3(1, 0.3f, 1), PointState::ON_OBSTACLE},
                             {Vector3(-1, 0.3f, 1), PointState::ON_OBSTACLE}});
        const Vector3 outward[] = {Normalize(Vector3(-1, 0, -1)), Normalize(Vector3(1, 0, -1)), Normalize(Vector3(1, 0, 1)), Normalize(Vector3(-1, 0, 1))};
        for (size_t i = 0; i < 4; ++i) spread->m_Points[i]->m_Direction = outward[i];
        spread->RebuildMesh();
        const Mesh& mesh = *spread->GetMesh();
        // A square: 4 top vertices and 2 triangles, the same again at the bottom.
        ASSERT_EQ(mesh.GetVertices().size(), 4 + c.rimVertices + 4);
        EXPECT_EQ(mesh.GetTriangles().size(), (2 + c.rimTriangles + 2) * 3);
        const auto& v = mesh.GetVertices();
        // The bottom face lies a plate thickness below the top.
        EXPECT_NEAR(v[4 + c.rimVertices].y, 0.1f, 1e-5f);
        // Ring 0 lies on the outline.
        if (c.precision >= 1) {
            EXPECT_TRUE(AreEqual(v[4], Vector3(-1, 0.3f, -1)));
        }
        if (c.precision >= 2) {
            const size_t last = 4 + (c.precision - 1) * 4;
            EXPECT_TRUE(AreEqual(v[last], Vector3(-1, 0.1f, -1)));
        }
        if (c.precision == 5) {
            // The middle ring bulges out by half the thickness at mid height.
            const Vector3 expected = Vector3(-1, 0.2f, -1) + outward[0] * 0.1f;
            EXPECT_LT(Distance(v[4 + 2 * 4], expected), 1e-5f);
        }
        m_Store.clear();
    }
}

TEST_F(Spreading, AClockwiseOutlineIsTurnedRoundBeforeTheMeshIsBuilt)
{
    SpreadOutMesh* spread = Puddle();
    SetOutline(*spread, {{Vector3(-1, 0, -1), PointState::ON_OBSTACLE},
                         {Vector3(-1, 0, 1), PointState::ON_OBSTACLE},
                         {Vector3(1, 0, 1), PointState::ON_OBSTACLE},
                         {Vector3(1, 0, -1), PointState::ON_OBSTACLE}});
    ASSERT_TRUE(spread->IsClockwise());
    ShapePoint* first = spread->m_Points[0];
    spread->RebuildMesh();
    EXPECT_FALSE(spread->IsClockwise());
    EXPECT_EQ(spread->m_Points[3], first);
    // Every top triangle faces up.
    const Mesh& mesh = *spread->GetMesh();
    const auto& v = mesh.GetVertices();
    const auto& t = mesh.GetTriangles();
    EXPECT_GT(Cross(v[t[1]] - v[t[0]], v[t[2]] - v[t[0]]).y, 0.0f);
}

TEST_F(Spreading, PolygonInsideIsEveryPointInside)
{
    const std::vector<Vector2> outside{{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
    EXPECT_TRUE(SpreadOutMesh::IsPolygonInside({{0, 0}, {0.5f, 0.5f}}, outside));
    EXPECT_FALSE(SpreadOutMesh::IsPolygonInside({{0, 0}, {1.5f, 0.5f}}, outside));
}

// Spacings at or near zero would split the outline until the memory runs out: the template is a
// data error instead, naming the file and the field.
TEST(SpreadingData, ATemplateWhoseSpacingsLeaveNoFiniteOutlineIsADataError)
{
    const std::string original = TestSupport::ReadFile(std::string(FORGE_ASSETS_DIR) + "/Templates/Pouring/SpreadOut.json");
    const std::tuple<const char*, const char*, const char*> cases[] = {
        {"\"m_InsertOffset\": 0.16", "\"m_InsertOffset\": 0", "m_InsertOffset: 0 is out of range: at least 0.01"},
        {"\"m_InsertOffset\": 0.16,", "", "m_InsertOffset: 0 is out of range"},
        {"\"m_PointOffset\": 0.06", "\"m_PointOffset\": 1e-9", "m_PointOffset: 1e-09 is out of range"},
        {"\"m_MinRadius\": 0.15", "\"m_MinRadius\": 0.02", "m_MinRadius: 0.02 is out of range: the first ring needs room for three points"},
    };
    for (const auto& [from, to, message] : cases) {
        std::string text = original;
        ASSERT_NE(text.find(from), std::string::npos) << from;
        text.replace(text.find(from), std::string(from).size(), to);
        TestSupport::TempDir assets;
        assets.Write("Templates/Pouring/SpreadOut.json", text);
        Runtime::Settings settings;
        settings.assetsDirectory = assets.Path();
        Runtime runtime(settings);
        try {
            runtime.GetAssets().LoadTemplate("Templates/Pouring/SpreadOut");
            ADD_FAILURE() << "loaded with " << to;
        } catch (const AssetError& error) {
            EXPECT_EQ(error.GetFile(), "Templates/Pouring/SpreadOut.json");
            EXPECT_THAT(error.what(), ::testing::HasSubstr(message));
        }
    }
}
