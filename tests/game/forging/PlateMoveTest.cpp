// The forged plate under the tool: speed factors, pushed points, cut-off pieces, spikes, new
// points on long edges, and the sparks a push throws.

#include "game/forging/MathsExtension.h"
#include "game/forging/Tool.h"
#include "platform/math/Mathf.h"
#include "platform/services/Audio.h"
#include "platform/services/PreferenceStore.h"
#include "tests/game/forging/PlateFixture.h"

#include <algorithm>
#include <map>

using namespace ForgingTests;
using ::testing::Each;
using ::testing::Gt;

namespace {

// A 2 x 2 plate sampled every 0.25: 32 points, clockwise from (0, 0) up the left side; the
// bottom edge runs from index 24 at (2, 0) to index 31 at (0.25, 0), so (1, 0) is index 28.
constexpr int c_BottomMiddle = 28;

bool HasPointNear(const std::vector<ShapePoint*>& _Points, Vector2 _Where, float _Tolerance = 1e-3f)
{
    return std::any_of(_Points.begin(), _Points.end(), [&](const ShapePoint* _P) { return Distance(Vector2(_P->m_Position.x, _P->m_Position.z), _Where) < _Tolerance; });
}

} // namespace

class PlateMove : public PlateFixture {};

TEST_F(PlateMove, PointsAreSampledClockwiseWithOutwardDirections)
{
    MetalObject_Mesh* plate = MakePlate({});
    ASSERT_EQ(plate->m_Points.size(), 32u);
    EXPECT_TRUE(AreEqual(plate->m_Points[c_BottomMiddle]->m_Position, Vector3(1, 0, 0)));
    EXPECT_TRUE(AreEqual(plate->m_Points[c_BottomMiddle]->m_Direction, Vector3(0, 0, -1)));
    EXPECT_TRUE(AreEqual(plate->m_Points[4]->m_Direction, Vector3(-1, 0, 0)));
    // Drawn the other way round, the outline is turned clockwise all the same.
    PlateSettings reversed;
    reversed.start = StraightPath({{0, 0}, {2, 0}, {2, 2}, {0, 2}});
    EXPECT_TRUE(MathsExtension::IsPolygonClockwise(Flat(MakePlate(reversed)->m_Points)));
}

struct FactorCase {
    const char* name;
    float targetBottom; // the target square's lower edge; the tool pushes the plate's
    bool tutorial;
    float expected;
};

class PlateSpeedFactor : public PlateMove, public ::testing::WithParamInterface<FactorCase> {};

TEST_P(PlateSpeedFactor, DependsOnWhereThePushedPointsWouldGo)
{
    const FactorCase& c = GetParam();
    PlateSettings settings;
    settings.target = Rectangle(0.5f, c.targetBottom, 1.5f, 1.5f);
    MetalObject_Mesh* plate = MakePlate(settings);
    m_Forge->m_IsTutorial = c.tutorial;
    MakeTool(Vector3(1, 0, -0.1f), Vector3(0.2f, 1, 0.1f));
    EXPECT_FLOAT_EQ(plate->PrepareOffset(Vector3(0, 0, -0.1f)), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, PlateSpeedFactor,
                         ::testing::Values(FactorCase{"OutsideTheTarget", 0.5f, false, 0.5f}, FactorCase{"IntoTheTarget", 0.01f, false, 0.2f},
                                           FactorCase{"IntoTheTargetInTheTutorial", 0.01f, true, 0.0f}),
                         [](const auto& _Info) { return std::string(_Info.param.name); });

TEST_F(PlateMove, AStepThatTouchesNothingIsFreeAndChangesNothing)
{
    MetalObject_Mesh* plate = MakePlate({});
    MakeTool(Vector3(1, 0, -1), Vector3(0.2f, 1, 0.1f));
    const std::vector<Vector2> before = plate->m_HullPoints;
    EXPECT_FLOAT_EQ(plate->PrepareOffset(Vector3(0, 0, -0.1f)), 1.0f);
    EXPECT_FALSE(plate->Move(Vector3(0, 0, -0.1f)));
    EXPECT_EQ(plate->m_HullPoints, before);
}

TEST_F(PlateMove, ATouchingStepRingsOnceAtTheToolsPitchAndNoFasterThanThePulses)
{
    MetalObject_Mesh* plate = MakePlate({});
    // The tool in hand sets the pitch: a small wedge rings high.
    GameObject* wedge = GameObject::Create("Wedge");
    Tool* inHand = wedge->AddComponent<Tool>();
    inHand->m_HitPitch = 1.5f;
    m_Forge->m_CurrentTool = inHand;
    // Wide enough to push three points at once, its face just off the edge; with vibration off,
    // the blow is heard all the same.
    BoxCollider* tool = MakeTool(Vector3(1, 0, -0.06f), Vector3(0.6f, 1, 0.1f));
    Prefs::SetInt("Vibration", 0);
    auto& audio = dynamic_cast<RecordingAudio&>(GetRuntime().GetAudio());
    audio.ClearPlayed();
    Step(*plate, *tool, Vector3(0, 0, 0.05f));
    ASSERT_EQ(audio.CountPlayed("HammerHit"), 1);
    const RecordingAudio::Played& hit = audio.GetPlayed().back();
    EXPECT_FALSE(hit.loop);
    EXPECT_NEAR(hit.pitch, 1.5f, 1.5f * 0.031f) << "the tool's pitch within the sound's own spread";

    Step(*plate, *tool, Vector3(0, 0, 0.05f));
    EXPECT_EQ(audio.CountPlayed("HammerHit"), 1) << "a second blow in the same tenth of a second is not heard";
    RunFrames(7); // past the forge's haptics rate of 0.1 s
    Step(*plate, *tool, Vector3(0, 0, 0.05f));
    EXPECT_EQ(audio.CountPlayed("HammerHit"), 2);

    RunFrames(7);
    tool->GetTransform()->SetPosition(Vector3(1, 0, -1));
    Step(*plate, *tool, Vector3(0, 0, 0.05f));
    EXPECT_EQ(audio.CountPlayed("HammerHit"), 2) << "a step in the air rings nothing";
}

TEST_F(PlateMove, AToolOnBasePointsOnlyIsBlockedAndNothingMoves)
{
    PlateSettings settings;
    settings.hasBase = true;
    settings.basePosition = Vector3(1, 0, 0); // x and, as y, the z of the base's centre
    settings.baseRect = Vector2(2.2f, 0.2f);  // the whole bottom edge
    MetalObject_Mesh* plate = MakePlate(settings);
    EXPECT_EQ(plate->m_Points[c_BottomMiddle]->m_PointState, PointState::BASE);
    BoxCollider* tool = MakeTool(Vector3(1, 0, -0.1f), Vector3(0.2f, 1, 0.1f));
    const std::vector<Vector2> before = plate->m_HullPoints;
    EXPECT_FLOAT_EQ(Step(*plate, *tool, Vector3(0, 0, 0.1f)), 0.0f);
    EXPECT_EQ(plate->m_HullPoints, before);
    EXPECT_TRUE(AreEqual(tool->GetTransform()->GetPosition(), Vector3(1, 0, -0.1f)));
}

TEST_F(PlateMove, AReachedPointEndsJustInFrontOfTheToolAfterItsStep)
{
    MetalObject_Mesh* plate = MakePlate({});
    MakeTool(Vector3(1, 0, -0.1f), Vector3(0.2f, 1, 0.1f)); // its face at z = -0.05
    ASSERT_TRUE(plate->Move(Vector3(0, 0, -0.05f)));
    // The face moves to z = 0; the point stays the safety gap ahead of it.
    EXPECT_TRUE(HasPointNear(plate->m_Points, Vector2(1, MetalObject_Mesh::c_HitSafeOffset)));
    EXPECT_FALSE(HasPointNear(plate->m_Points, Vector2(1, 0)));
    // Its neighbours were out of the tool's reach.
    EXPECT_TRUE(HasPointNear(plate->m_Points, Vector2(0.75f, 0)));
    EXPECT_TRUE(HasPointNear(plate->m_Points, Vector2(1.25f, 0)));
}

TEST_F(PlateMove, AStackedOrRaisedPlateIsPushedInItsOwnPlane)
{
    MetalObject_Mesh* plate = MakePlate({});
    plate->GetTransform()->SetPosition(Vector3(0, 0.6f, 0));
    MakeTool(Vector3(1, 0.6f, -0.1f), Vector3(0.2f, 1, 0.1f));
    ASSERT_TRUE(plate->Move(Vector3(0, 0, -0.05f)));
    for (const ShapePoint* point : plate->m_Points) EXPECT_FLOAT_EQ(point->m_Position.y, 0.0f);
}

TEST_F(PlateMove, PushingAPointAcrossThePlateDropsTheSmallerPiece)
{
    // The plate is 4 long; the point at x = 0.95 is pushed through the far edge, between two
    // points of it.
    PlateSettings settings;
    settings.start = Rectangle(0, 0, 4, 1.1f);
    settings.target = Rectangle(0.2f, 0.2f, 3.8f, 0.8f);
    MetalObject_Mesh* plate = MakePlate(settings);
    MakeTool(Vector3(1, 0, -0.06f), Vector3(0.2f, 1, 0.1f));
    ASSERT_TRUE(plate->Move(Vector3(0, 0, -1.5f)));
    for (const ShapePoint* point : plate->m_Points) EXPECT_GT(point->m_Position.x, 0.99f) << point->m_Position.x;
    EXPECT_TRUE(HasPointNear(plate->m_Points, Vector2(3.95f, 0)));
}

TEST_F(PlateMove, WithABaseThePieceOnTheBaseSideIsKeptWhateverItsSize)
{
    PlateSettings settings;
    settings.start = Rectangle(0, 0, 4, 1.1f);
    settings.target = Rectangle(0.2f, 0.2f, 3.8f, 0.8f);
    settings.hasBase = true;
    settings.basePosition = Vector3(0.2f, 0.5f, 0);
    settings.baseRect = Vector2(0.6f, 1.2f); // the left end
    MetalObject_Mesh* plate = MakePlate(settings);
    MakeTool(Vector3(1, 0, -0.06f), Vector3(0.2f, 1, 0.1f));
    ASSERT_TRUE(plate->Move(Vector3(0, 0, -1.5f)));
    for (const ShapePoint* point : plate->m_Points) EXPECT_LT(point->m_Position.x, 1.01f) << point->m_Position.x;
    EXPECT_TRUE(HasPointNear(plate->m_Points, Vector2(0, 0)));
}

TEST_F(PlateMove, ASpikeVanishesOnTheNextTouchingMove)
{
    // A narrow spike on top of the square, sampled from its tip: about 11 degrees at the tip.
    PlateSettings settings;
    settings.start = StraightPath({{1.0f, 3.0f}, {1.1f, 2.0f}, {2, 2}, {2, 0}, {0, 0}, {0, 2}, {0.9f, 2.0f}});
    settings.pointOffset = 0.1f;
    settings.maxShapeAngle = 20.0f;
    MetalObject_Mesh* plate = MakePlate(settings);
    ASSERT_TRUE(HasPointNear(plate->m_Points, Vector2(1, 3)));
    MakeTool(Vector3(1.02f, 0, -0.1f), Vector3(0.1f, 1, 0.1f));
    ASSERT_TRUE(plate->Move(Vector3(0, 0, -0.05f)));
    EXPECT_FALSE(HasPointNear(plate->m_Points, Vector2(1, 3)));
}

TEST_F(PlateMove, EveryLongEdgeGetsOneNewPointAMoveAtItsMiddle)
{
    PlateSettings settings;
    settings.pointOffset = 0.5f; // 16 edges of 0.5
    settings.insertOffset = 0.2f;
    MetalObject_Mesh* plate = MakePlate(settings);
    ASSERT_EQ(plate->m_Points.size(), 16u);
    BoxCollider* tool = MakeTool(Vector3(1, 0, -0.1f), Vector3(0.2f, 1, 0.1f));
    ASSERT_GT(Step(*plate, *tool, Vector3(0, 0, 0.1f)), 0.0f);
    EXPECT_EQ(plate->m_Points.size(), 32u);
    EXPECT_TRUE(HasPointNear(plate->m_Points, Vector2(0, 0.25f)));
    EXPECT_TRUE(HasPointNear(plate->m_Points, Vector2(1.75f, 2)));
    ASSERT_GT(Step(*plate, *tool, Vector3(0, 0, 0.1f)), 0.0f);
    EXPECT_EQ(plate->m_Points.size(), 64u);
    // Ring and list agree.
    for (size_t i = 0; i < plate->m_Points.size(); ++i) EXPECT_EQ(plate->m_Points[i]->m_NextPoint, plate->m_Points[(i + 1) % plate->m_Points.size()]);
}

TEST_F(PlateMove, AnEdgeUnderTheToolGetsItsNewPointOnTheToolsFace)
{
    PlateSettings settings;
    settings.pointOffset = 0.5f;
    settings.insertOffset = 0.2f;
    MetalObject_Mesh* plate = MakePlate(settings);
    MakeTool(Vector3(1, 0, -0.1f), Vector3(0.2f, 1, 0.1f)); // reaches (1, 0)
    // A second face of the tool lies over the middle of the top edge's segment 0.5..1.0.
    MakeTool(Vector3(0.75f, 0, 2.1f), Vector3(0.1f, 1, 0.3f)); // its lower face at z = 1.95
    ASSERT_TRUE(plate->Move(Vector3(0, 0, -0.05f)));
    // Just before that face after the tool's step: 1.95 + 0.05 - the safety gap.
    EXPECT_TRUE(HasPointNear(plate->m_Points, Vector2(0.75f, 2.0f - MetalObject_Mesh::c_HitSafeOffset)));
    EXPECT_FALSE(HasPointNear(plate->m_Points, Vector2(0.75f, 2.0f)));
}

TEST_F(PlateMove, SparksComeFromEvenPointsOnlyAndAtMostEveryFifthOfASecondEach)
{
    MetalObject_Mesh* plate = MakePlate({});
    // A wide tool reaching the five points from x = 0.5 to 1.5 (indices 26 to 30).
    BoxCollider* tool = MakeTool(Vector3(1, 0, -0.06f), Vector3(1.1f, 1, 0.1f));
    std::map<const ShapePoint*, std::vector<float>> stamps;
    for (int frame = 0; frame < 40; ++frame) {
        RunFrames(1);
        Step(*plate, *tool, Vector3(0, 0, 0.05f));
        for (const ShapePoint* point : plate->m_Points) {
            if (point->m_SparkTime > 0.0f && (stamps[point].empty() || stamps[point].back() != point->m_SparkTime)) stamps[point].push_back(point->m_SparkTime);
        }
    }
    ASSERT_FALSE(stamps.empty());
    for (size_t i = 0; i < plate->m_Points.size(); ++i) {
        const auto found = stamps.find(plate->m_Points[i]);
        if (found == stamps.end()) continue;
        EXPECT_EQ(i % 2, 0u) << "index " << i;
        for (size_t k = 1; k < found->second.size(); ++k) EXPECT_GT(found->second[k] - found->second[k - 1], 0.2f);
        EXPECT_GE(found->second.size(), 2u); // 40 frames hold at least two
    }
}
