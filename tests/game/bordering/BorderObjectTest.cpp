// The border object on an edge of the test's own: a plate copied from the first blade's template
// (its grinder, lines and values) grinding straight edges a unit a segment.

#include "game/bordering/MetalObject_Border.h"
#include "game/data/MetalData.h"
#include "game/fx/FX.h"
#include "game/fx/FXManager.h"
#include "platform/animation/Animator.h"
#include "platform/assets/AssetDatabase.h"
#include "platform/assets/Instantiate.h"
#include "platform/math/Mathf.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "tests/support/RuntimeFixture.h"

#include <gtest/gtest.h>

using namespace Game;

namespace {

// Five points a unit apart along z at height 0, from _From in the direction _Step.
std::shared_ptr<std::vector<Vector3>> Edge(const Vector3& _From, const Vector3& _Step)
{
    // Five points make four segments: from (-1, 0, 0) with a step of (0, 0, 1) the edge ends at
    // (-1, 0, 4), so a distance ground reads directly as z.
    auto points = std::make_shared<std::vector<Vector3>>();
    for (int i = 0; i < 5; ++i) points->push_back(_From + _Step * static_cast<float>(i));
    return points;
}

// A ribbon has two triangles a segment, so the whole four-segment edge counts 8. A line with no
// mesh filter or no mesh yet counts 0, the same as one with nothing to draw.
size_t Triangles(const CustomPackages::LineRendererPlus& _Line)
{
    const std::shared_ptr<Mesh>& mesh = _Line.m_MeshFilter ? _Line.m_MeshFilter->GetSharedMesh() : nullptr;
    return mesh ? mesh->GetTriangles().size() / 3 : 0;
}

} // namespace

class BorderObject : public TestSupport::RuntimeFixture {
protected:
    // The plate is instantiated after the scene is loaded and has run two frames. A failed ASSERT
    // here keeps GoogleTest from running the test body, so the tests use m_Border without checking
    // it.
    void SetUp() override
    {
        RuntimeFixture::SetUp();
        GetRuntime().LoadScene("Game");
        RunFrames(2);
        m_Metal = Resources::Load<MetalData>("Metals/Iron");
        GameObject* plate = Instantiate(*GetRuntime().GetAssets().LoadTemplate("Templates/Plates/FirstBlade"));
        m_Border = plate->GetComponent<MetalObject_Border>();
        ASSERT_NE(m_Border, nullptr);
    }
    // Lays the edge and brings the grinder down onto it.
    void Start(std::shared_ptr<std::vector<Vector3>> _Points)
    {
        // Init has to lay the edge before PlayBorder can bring the grinder to its first point. The
        // wait ends at the callback, or after 120 frames, two seconds at 60 frames a second, so a
        // descent that never lands fails the test instead of hanging it.
        m_Border->Init(m_Metal, 0.12f, std::move(_Points));
        bool down = false;
        m_Border->PlayBorder([&down] { down = true; });
        for (int frame = 0; frame < 120 && !down; ++frame) RunFrames(1);
        ASSERT_TRUE(down);
    }
    Vector3 ToolAt() const { return m_Border->m_BorderTool->GetTransform()->GetLocalPosition(); }
    Vector3 Up(float _Height) const { return VectorUp * _Height; }

    std::shared_ptr<const MetalData> m_Metal;
    MetalObject_Border* m_Border = nullptr;
};

TEST_F(BorderObject, TheGrinderComesDownBesideTheFirstPointIdleAndSpinsWhenHeld)
{
    m_Border->Init(m_Metal, 0.12f, Edge(Vector3(-1, 0, 0), Vector3(0, 0, 1)));
    EXPECT_EQ(Triangles(*m_Border->m_BorderDotLine), 8u); // the whole edge to grind
    EXPECT_EQ(m_Border->m_BorderDotLine->m_MeshRenderer->GetMaterial()->GetColor(), m_Metal->m_DotLineColor);
    EXPECT_EQ(m_Border->m_BorderTop->m_MeshRenderer->GetMaterial()->GetColor(), m_Metal->m_Material->GetColor());
    // The lower ribbon hangs below the upper one by the height given to Init.
    EXPECT_TRUE(AreEqual(m_Border->m_BorderBottom->GetTransform()->GetLocalPosition(), Vector3(0, -0.12f, 0)));
    int calls = 0;
    m_Border->PlayBorder([&calls] { ++calls; });
    const float h = m_Border->m_BorderToolHeight;
    const Vector3 out(-m_Border->m_BorderToolOffset, 0, 0); // out of a clockwise edge going up z on the left
    // High above, and already a first step of the way down.
    EXPECT_LT(Distance(ToolAt(), Vector3(-1, 0, 0) + Up(h + m_Border->m_BorderToolAnimHeight) + out), 0.05f);
    // The descent's length in frames, rounded up: a duration of 0.5 s would give 30. The callback
    // must not have come one frame before that and must have come exactly once a frame after it,
    // which leaves room for rounding in the summed frame times.
    const int frames = static_cast<int>(std::ceil(m_Border->m_BorderToolAnimDuration * 60.0f));
    RunFrames(frames - 1);
    EXPECT_EQ(calls, 0);
    RunFrames(2);
    EXPECT_EQ(calls, 1);
    // The grinder lands a little further out than where it grinds: c_LandingSideOffset to the
    // left, on top of the usual offset from the edge.
    EXPECT_TRUE(AreEqual(ToolAt(), Vector3(-1, 0, 0) + Up(h) + out + VectorLeft * MetalObject_Border::c_LandingSideOffset));
    RunFrames(1);
    EXPECT_EQ(m_Border->m_BorderToolAnimator->GetCurrentStateName(), "Idle");
    m_Border->PlayBladeAnim();
    // The animator's state is read a frame after each call, once it has had an update to change
    // state in.
    RunFrames(1);
    EXPECT_EQ(m_Border->m_BorderToolAnimator->GetCurrentStateName(), "BladeRotation");
    // With false the wheel stops where it is: no step aside starts, so m_IsMoving stays false.
    m_Border->StopBladeAnim(false);
    RunFrames(1);
    EXPECT_EQ(m_Border->m_BorderToolAnimator->GetCurrentStateName(), "Idle");
    EXPECT_FALSE(m_Border->m_IsMoving);
}

TEST_F(BorderObject, AStepLandingExactlyOnAPointDoesNotPassItAndTheBandWaitsForTwoPoints)
{
    Start(Edge(Vector3(-1, 0, 0), Vector3(0, 0, 1)));
    // A point counts as passed when the distance goes beyond the segment's length, not when it
    // equals it. After exactly 1.0 the index is still 0, the band is empty and the guide line is
    // whole.
    EXPECT_FALSE(m_Border->UpdateBorder(1.0f));
    EXPECT_EQ(m_Border->m_CurrentIndex, 0);
    EXPECT_FLOAT_EQ(m_Border->m_CurrentDistance, 1.0f);
    EXPECT_TRUE(m_Border->m_BorderPoints.empty());
    EXPECT_EQ(Triangles(*m_Border->m_BorderDotLine), 8u);

    // 1.0 + 0.25 goes beyond the first segment: the index becomes 1 and 1.25 - 1 = 0.25 is carried
    // into the next one. The guide line now starts at point 1, with three segments or 6 triangles.
    EXPECT_FALSE(m_Border->UpdateBorder(0.25f));
    EXPECT_EQ(m_Border->m_CurrentIndex, 1);
    EXPECT_FLOAT_EQ(m_Border->m_CurrentDistance, 0.25f);
    ASSERT_EQ(m_Border->m_BorderPoints.size(), 1u); // point 1: point 0 never joins the band
    EXPECT_TRUE(AreEqual(m_Border->m_BorderPoints[0], Vector3(-1, 0, 1)));
    // One point makes no segment, so neither ribbon has anything to draw yet.
    EXPECT_EQ(Triangles(*m_Border->m_BorderTop), 0u);
    EXPECT_EQ(Triangles(*m_Border->m_BorderBottom), 0u);
    EXPECT_EQ(Triangles(*m_Border->m_BorderDotLine), 6u);
}

TEST_F(BorderObject, AStepPassingSeveralPointsAddsEachToTheBandSparksAndSteersTheGrinder)
{
    Start(Edge(Vector3(-1, 0, 0), Vector3(0, 0, 1)));
    // One call can pass several points: 2.5 uses up two segments of 1 and leaves 0.5 on the third,
    // so the index is 2 and points 1 and 2 join the band.
    EXPECT_FALSE(m_Border->UpdateBorder(2.5f));
    EXPECT_EQ(m_Border->m_CurrentIndex, 2);
    EXPECT_FLOAT_EQ(m_Border->m_CurrentDistance, 0.5f);
    ASSERT_EQ(m_Border->m_BorderPoints.size(), 2u);
    EXPECT_TRUE(AreEqual(m_Border->m_BorderPoints[0], Vector3(-1, 0, 1)));
    EXPECT_TRUE(AreEqual(m_Border->m_BorderPoints[1], Vector3(-1, 0, 2)));
    // Both ribbons share the band's points: one segment each, the guide line two of its four.
    EXPECT_EQ(m_Border->m_BorderTop->m_Positions, m_Border->m_BorderPoints);
    EXPECT_EQ(Triangles(*m_Border->m_BorderTop), 2u);
    EXPECT_EQ(Triangles(*m_Border->m_BorderBottom), 2u);
    EXPECT_EQ(Triangles(*m_Border->m_BorderDotLine), 4u);

    // The grinding point lies on the edge 2.5 from its start, between points 2 and 3. The target
    // position is straight above it, and the outward offset is kept apart in m_TargetDirection.
    const Vector3 grinding(-1, 0, 2.5f);
    const Vector3 out(-m_Border->m_BorderToolOffset, 0, 0);
    EXPECT_TRUE(AreEqual(m_Border->m_TargetPos, grinding + Up(m_Border->m_BorderToolHeight)));
    EXPECT_TRUE(AreEqual(m_Border->m_TargetDirection, out));
    // A spark at the grinding point, flying out of the edge.
    bool sparked = false;
    // Other effects may be alive in the scene, so they are sorted out by name. A dot product above
    // 0.999 allows the spark to point about 2.5 degrees off straight left.
    for (const FX* fx : FindObjectsOfType<FX>()) {
        if (fx->GetGameObject()->GetName().find("BorderingSpark") == std::string::npos) continue;
        const Transform* at = fx->GetTransform();
        sparked = sparked || (Distance(at->GetPosition(), grinding) < 1e-4f && Dot(at->Forward(), VectorLeft) > 0.999f);
    }
    EXPECT_TRUE(sparked);
    // The steering follows the target at once, the sideways offset smoothly.
    m_Border->PlayBladeAnim();
    RunFrames(1);
    // The offset expected is m_CurrentDirection, not m_TargetDirection, since it may still be
    // easing towards its target after one frame.
    EXPECT_TRUE(AreEqual(ToolAt(), m_Border->m_TargetPos + m_Border->m_CurrentDirection));
}

TEST_F(BorderObject, TheCallReachingTheLastPointAddsItLeavesTheGrinderAtTheEndAndStopKeepsTheBand)
{
    Start(Edge(Vector3(-1, 0, 0), Vector3(0, 0, 1)));
    EXPECT_FALSE(m_Border->UpdateBorder(0.5f));
    // 10 is far more than the 3.5 left, so the call stops at the last point, index 4, and returns
    // true. The surplus is not kept: m_CurrentDistance still has the 0.5 from the call before.
    EXPECT_TRUE(m_Border->UpdateBorder(10.0f));
    EXPECT_EQ(m_Border->m_CurrentIndex, 4);
    EXPECT_FLOAT_EQ(m_Border->m_CurrentDistance, 0.5f);
    // Points 1 to 4 are in the band, which makes three segments or 6 triangles, and no guide line
    // is left.
    EXPECT_EQ(m_Border->m_BorderPoints.size(), 4u);
    EXPECT_EQ(Triangles(*m_Border->m_BorderTop), 6u);
    EXPECT_EQ(Triangles(*m_Border->m_BorderDotLine), 0u);
    // No frame has run since the call, so it is UpdateBorder itself that puts the grinder at the
    // end, with the full offset and no easing.
    EXPECT_TRUE(AreEqual(ToolAt(), Vector3(-1, 0, 4) + Up(m_Border->m_BorderToolHeight) + Vector3(-m_Border->m_BorderToolOffset, 0, 0)));

    int calls = 0;
    // The index goes back to 0 at once, the grinder and guide line are gone a frame later, and the
    // callback comes after 23 frames but by the 26th, about 0.4 s at 60 frames a second.
    m_Border->StopBorder([&calls] { ++calls; });
    EXPECT_EQ(m_Border->m_CurrentIndex, 0);
    RunFrames(1);
    EXPECT_FALSE(m_Border->m_BorderTool);
    EXPECT_FALSE(m_Border->m_BorderDotLine);
    RunFrames(22);
    EXPECT_EQ(calls, 0);
    RunFrames(3);
    EXPECT_EQ(calls, 1);
    ASSERT_TRUE(m_Border->m_BorderTop && m_Border->m_BorderBottom);
    EXPECT_EQ(Triangles(*m_Border->m_BorderTop), 6u);
}

TEST_F(BorderObject, TheHitIsTheMiddleOfTheSegmentWithItsInwardNormal)
{
    Start(Edge(Vector3(-1, 0, 0), Vector3(0, 0, 1)));
    // 1.5 along is on the segment from point 1 to point 2, whose middle is (-1, 0, 1.5). The
    // normal comes back through the argument and points to +x, opposite to the grinder's offset on
    // this edge.
    m_Border->UpdateBorder(1.5f);
    Vector3 normal;
    EXPECT_TRUE(AreEqual(m_Border->GetBorderHitPosition(normal), Vector3(-1, 0, 1.5f)));
    EXPECT_TRUE(AreEqual(normal, Vector3(1, 0, 0)));
}

struct StepAsideCase {
    const char* name;
    Vector3 from; // the edge's first point; it runs clockwise, up z on the left, down on the right
    Vector3 step;
    float side;   // the grinder steps this way along x, away from x = 0
};

// GoogleTest finds this by the argument's type and prints the case's name in place of its raw
// bytes.
void PrintTo(const StepAsideCase& _Case, std::ostream* _Out) { *_Out << _Case.name; }

class BorderStepAside : public BorderObject, public ::testing::WithParamInterface<StepAsideCase> {};

TEST_P(BorderStepAside, AReleaseStepsTheGrinderAwayFromTheCentreLine)
{
    const StepAsideCase& c = GetParam();
    Start(Edge(c.from, c.step));
    m_Border->PlayBladeAnim();
    m_Border->UpdateBorder(1.5f);
    RunFrames(1);
    // Taken after a frame of steering, because the step aside starts from the target plus the
    // sideways offset of that moment. The end is m_ChangeToolPosOffest further along x, to the
    // case's side.
    const Vector3 from = m_Border->m_TargetPos + m_Border->m_CurrentDirection;
    const Vector3 to = from + Vector3(c.side * m_Border->m_ChangeToolPosOffest, 0, 0);
    m_Border->StopBladeAnim(true);
    RunFrames(static_cast<int>(std::ceil(m_Border->m_ChangeToolPosDuration * 60.0f)) + 1);
    EXPECT_TRUE(AreEqual(ToolAt(), to));
    // The released grinder is not steered back.
    RunFrames(5);
    EXPECT_TRUE(AreEqual(ToolAt(), to));
}

// The right half starts at z = 4 and runs down, so both edges turn clockwise and their outward
// sides are -x and +x. The names become part of the test names, so they must be unique and free of
// blanks.
INSTANTIATE_TEST_SUITE_P(Halves, BorderStepAside,
                         ::testing::Values(StepAsideCase{"LeftHalf", Vector3(-1, 0, 0), Vector3(0, 0, 1), -1.0f},
                                           StepAsideCase{"RightHalf", Vector3(1, 0, 4), Vector3(0, 0, -1), 1.0f}),
                         [](const auto& _Info) { return std::string(_Info.param.name); });

TEST_F(BorderObject, AReleaseDuringAStepAsideStartsOverFromTheTargetAndAHoldPutsTheGrinderBack)
{
    Start(Edge(Vector3(-1, 0, 0), Vector3(0, 0, 1)));
    m_Border->PlayBladeAnim();
    m_Border->UpdateBorder(1.5f);
    RunFrames(1);
    const Vector3 from = m_Border->m_TargetPos + m_Border->m_CurrentDirection;
    const Vector3 to = from + VectorLeft * m_Border->m_ChangeToolPosOffest;
    m_Border->StopBladeAnim(true);
    // Six frames stop partway through the step; the check for more than 0.05 makes sure there is
    // some way to fall back when the second release comes.
    RunFrames(6);
    const float halfway = Distance(ToolAt(), from);
    ASSERT_GT(halfway, 0.05f);
    m_Border->StopBladeAnim(true);
    EXPECT_LT(Distance(ToolAt(), from), halfway); // from the target again, not from where it was
    RunFrames(static_cast<int>(std::ceil(m_Border->m_ChangeToolPosDuration * 60.0f)) + 1);
    // The second release ends at the same place as one alone would: the steps aside do not add up.
    EXPECT_TRUE(AreEqual(ToolAt(), to));

    // Holding again ends the released state, so steering takes the grinder back over the edge on
    // the next frame.
    m_Border->PlayBladeAnim();
    m_Border->UpdateBorder(0.1f);
    RunFrames(1);
    EXPECT_TRUE(AreEqual(ToolAt(), m_Border->m_TargetPos + m_Border->m_CurrentDirection));
}

TEST_F(BorderObject, TheEdgeIsSharedAndTheSpotsAreTheTemplates)
{
    auto points = Edge(Vector3(-1, 0, 0), Vector3(0, 0, 1));
    m_Border->Init(m_Metal, 0.12f, points);
    // Comparing shared pointers compares addresses: the border object holds the caller's own list,
    // not a copy with equal points, so a change made through one is seen through the other.
    EXPECT_EQ(m_Border->GetBorderPoints(), points);
    EXPECT_EQ(m_Border->GetObstacleSpots().size(), 1u); // the first blade has one
}
