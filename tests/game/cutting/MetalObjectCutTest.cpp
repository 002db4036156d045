/*
 * Drives one cut along a list of points and checks the torch, the guide line, the cut line and the
 * sparks at each stage. The order is Init with metal and points, PlayCut to lower the torch,
 * OnCutHold once its callback has come, UpdateCut with distances to travel, and StopCut to raise
 * and remove the torch. UpdateCut carries its state in m_CurrentIndex, the segment's start point,
 * and m_CurrentDistance, the way gone into that segment. The tests read these fields directly and
 * count mesh faces to see what was redrawn.
 */
#include "game/cutting/CuttingManager.h"
#include "game/cutting/CuttingTool.h"
#include "game/cutting/MetalObject_Cut.h"
#include "game/data/MetalData.h"
#include "game/fx/FX.h"
#include "game/fx/FXManager.h"
#include "platform/assets/AssetDatabase.h"
#include "platform/math/Mathf.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "tests/support/RuntimeFixture.h"

#include <gtest/gtest.h>

using namespace Game;
using CustomPackages::LineRendererPlus;

// The cut object on a bare plate of the game scene, with the game's own line and torch templates.
class CutObject : public TestSupport::RuntimeFixture {
protected:
    void SetUp() override
    {
        RuntimeFixture::SetUp();
        GetRuntime().LoadScene("Game");
        RunFrames(2);
        AssetDatabase& assets = GetRuntime().GetAssets();
        GameObject* plate = GameObject::Create("Plate");
        // Away from the origin on purpose: the expected positions are in the plate's own space, so
        // a mix-up with world space shows.
        plate->GetTransform()->SetPosition(Vector3(1, 2, 3));
        m_Cut = plate->AddComponent<MetalObject_Cut>();
        m_Cut->m_DotLineRenderer = assets.LoadTemplate("Templates/Cutting/DotLine")->GetComponent<LineRendererPlus>();
        m_Cut->m_CutLineRenderer = assets.LoadTemplate("Templates/Cutting/CutLine")->GetComponent<LineRendererPlus>();
        m_Cut->m_ToolPrefab = assets.LoadTemplate("Templates/Cutting/Torch")->GetComponent<CuttingTool>();
        m_Cut->m_ToolHeight = 0.1f;
        m_Cut->m_ToolAnimHeight = 0.5f;
        // At 60 frames a second this is 15 steps, the number the lowering and raising checks are
        // built on.
        m_Cut->m_ToolAnimDuration = 0.25f;
        m_Cut->m_ToolAnimCurve = AnimationCurve::Linear(0, 0, 1, 1);
        m_Cut->m_CheckRadius = 0.1f;
        m_Metal = Resources::Load<MetalData>("Metals/Iron");
        // Five points along x, one apart: four segments.
        m_Points = std::make_shared<std::vector<Vector3>>(std::vector<Vector3>{{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}, {4, 0, 0}});
    }
    // Brings the cut to the point where UpdateCut may be called. The lowering needs about 15
    // frames; the limit of 60 keeps a callback that never comes from hanging the test.
    void StartCut()
    {
        m_Cut->Init(m_Metal, m_Points);
        bool down = false;
        m_Cut->PlayCut([&] { down = true; });
        for (int frame = 0; frame < 60 && !down; ++frame) RunFrames(1);
        ASSERT_TRUE(down);
        m_Cut->OnCutHold();
    }
    Vector3 ToolPosition() const { return m_Cut->m_Tool->GetTransform()->GetLocalPosition(); }
    size_t CutFaces() const
    {
        // A segment is a quad of two triangles, so six indices make one face. A cut line without a
        // mesh yet counts as 0 faces.
        const MeshFilter* filter = m_Cut->m_CutLine->m_MeshFilter.Get();
        return filter && filter->GetSharedMesh() ? filter->GetSharedMesh()->GetTriangles().size() / 6 : 0;
    }
    // Valid only after Init, which creates the guide and its mesh; there is no null check here.
    size_t GuideFaces() const { return m_Cut->m_DotLine->m_MeshFilter->GetSharedMesh()->GetTriangles().size() / 6; }
    int Sparks() const
    {
        int playing = 0;
        for (const FXManager::FXPack& pack : FXManager::Instance()->m_Packs) {
            if (pack.m_Key != "CuttingSpark") continue;
            // Instances that have finished stay in the pack but are inactive, so the active flag
            // is what tells a playing spark.
            for (const Ref<FX>& instance : pack.m_Instances) playing += instance->GetGameObject()->IsActiveSelf() ? 1 : 0;
        }
        return playing;
    }

    MetalObject_Cut* m_Cut = nullptr;
    std::shared_ptr<const MetalData> m_Metal;
    std::shared_ptr<std::vector<Vector3>> m_Points;
};

TEST_F(CutObject, TheTorchComesDownOntoTheFirstPointAndTheGuideCoversTheOutline)
{
    m_Cut->Init(m_Metal, m_Points);
    EXPECT_EQ(m_Cut->m_DotLine->GetTransform()->GetLocalPosition(), VectorUp * MetalObject_Cut::c_YOffset);
    EXPECT_EQ(m_Cut->m_DotLine->m_MeshRenderer->GetMaterial()->GetColor(), m_Metal->m_DotLineColor);
    EXPECT_EQ(GuideFaces(), 4u);
    EXPECT_TRUE(m_Cut->m_CutLine->m_Positions.empty());
    int calls = 0;
    m_Cut->PlayCut([&] { ++calls; });
    // From 0.5 above its cutting height, the first step taken at once.
    EXPECT_TRUE(AreEqual(ToolPosition(), Vector3(0, 0.6f - 0.5f / 15.0f, 0)));
    EXPECT_FALSE(m_Cut->m_IsMoving);
    // One step was taken inside PlayCut, so 14 are left; the extra frames would reveal a second
    // callback.
    RunFrames(16);
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(AreEqual(ToolPosition(), Vector3(0, 0.1f, 0)));
}

TEST_F(CutObject, AStepPastSeveralPointsPassesThemAllAndRedrawsOnce)
{
    StartCut();
    EXPECT_FALSE(m_Cut->UpdateCut(0.5f));
    EXPECT_EQ(m_Cut->m_CurrentIndex, 0);
    // Half a segment passes no point: the torch moves, but nothing is recorded for the cut line.
    EXPECT_TRUE(m_Cut->m_CutPoints.empty());
    EXPECT_TRUE(AreEqual(ToolPosition(), Vector3(0.5f, 0.1f, 0)));
    // 0.5 + 2.2: past points 1 and 2, 0.7 into the segment from point 2.
    EXPECT_FALSE(m_Cut->UpdateCut(2.2f));
    EXPECT_EQ(m_Cut->m_CurrentIndex, 2);
    // 0.5 + 2.2 = 2.7, less two segments of length 1, leaves 0.7; the float subtractions need a
    // tolerance.
    EXPECT_NEAR(m_Cut->m_CurrentDistance, 0.7f, 1e-5f);
    EXPECT_EQ(m_Cut->m_CutPoints, (std::vector<Vector3>{{0, 0, 0}, {1, 0, 0}}));
    EXPECT_EQ(GuideFaces(), 2u); // from point 2 on
    // The cut line: the passed starts and a tip the leftover beyond the last of them.
    ASSERT_EQ(m_Cut->m_CutLine->m_Positions.size(), 3u);
    EXPECT_TRUE(AreEqual(m_Cut->m_CutLine->m_Positions[2], Vector3(1.7f, 0, 0)));
    EXPECT_EQ(CutFaces(), 2u);
    // The torch stands at 2 + 0.7 while the cut line's tip is at 1 + 0.7, one segment behind it.
    EXPECT_TRUE(AreEqual(ToolPosition(), Vector3(2.7f, 0.1f, 0)));
}

TEST_F(CutObject, AStepEndingExactlyOnAPointDoesNotPassItAndTheCutLineWaitsForTwoPoints)
{
    StartCut();
    EXPECT_FALSE(m_Cut->UpdateCut(1.0f));
    // A point is passed only when the distance is greater than the segment's length: 1.0 is not,
    // 1.0 + 0.25 is, and that moves the index to 1.
    EXPECT_EQ(m_Cut->m_CurrentIndex, 0);
    EXPECT_TRUE(AreEqual(ToolPosition(), Vector3(1, 0.1f, 0)));
    EXPECT_FALSE(m_Cut->UpdateCut(0.25f));
    EXPECT_EQ(m_Cut->m_CurrentIndex, 1);
    // One passed point: positions, but no ribbon yet.
    EXPECT_EQ(m_Cut->m_CutLine->m_Positions.size(), 1u);
    EXPECT_EQ(CutFaces(), 0u);
    EXPECT_EQ(GuideFaces(), 3u);
}

TEST_F(CutObject, HoldingWithoutTimeStillSparksAndTheCompletingCallDoesNot)
{
    StartCut();
    RunFrames(60); // every spark of the lowering has gone out
    ASSERT_EQ(Sparks(), 0);
    // A distance of zero leaves the torch in place but still starts a spark.
    EXPECT_FALSE(m_Cut->UpdateCut(0.0f));
    EXPECT_EQ(Sparks(), 1);
    EXPECT_TRUE(AreEqual(ToolPosition(), Vector3(0, 0.1f, 0)));
    EXPECT_FALSE(m_Cut->UpdateCut(3.5f));
    // Lets the spark of the previous call go out, so that one started by the completing call would
    // be seen.
    RunFrames(60);
    const size_t guide = GuideFaces();
    const size_t cut = m_Cut->m_CutLine->m_Positions.size();
    // 3.5 + 0.6 passes point 4, the last one: done, with no spark and no redraw.
    EXPECT_TRUE(m_Cut->UpdateCut(0.6f));
    EXPECT_EQ(Sparks(), 0);
    EXPECT_EQ(GuideFaces(), guide);
    EXPECT_EQ(m_Cut->m_CutLine->m_Positions.size(), cut);
    EXPECT_NEAR(m_Cut->m_CurrentDistance, 0.5f, 1e-5f); // not updated
    // The torch is still placed, held at the last point and not 0.1 beyond it, although the stored
    // distance keeps its old value.
    EXPECT_TRUE(AreEqual(ToolPosition(), Vector3(4, 0.1f, 0)));
}

TEST_F(CutObject, TheHitPositionIsTheMiddleOfTheSegmentWithItsHorizontalNormal)
{
    // Replaced before StartCut, because Init is what hands the points over.
    m_Points = std::make_shared<std::vector<Vector3>>(std::vector<Vector3>{{0, 0, 0}, {0, 0, 2}, {2, 0, 2}});
    StartCut();
    Vector3 normal;
    EXPECT_TRUE(AreEqual(m_Cut->GetCutHitPosition(normal), Vector3(0, 0, 1)));
    EXPECT_TRUE(AreEqual(normal, Vector3(-1, 0, 0))); // down x forward
    m_Cut->UpdateCut(2.5f);
    // 2.5 is 0.5 into the second segment, yet the result is that segment's middle: it depends on
    // the index and not on the torch's place along the segment.
    EXPECT_TRUE(AreEqual(m_Cut->GetCutHitPosition(normal), Vector3(1, 0, 2)));
    EXPECT_TRUE(AreEqual(normal, Vector3(0, 0, 1))); // down x right
}

TEST_F(CutObject, StopEndsTheProbeRemovesTheLinesRaisesAndRemovesTheTorch)
{
    StartCut();
    m_Cut->UpdateCut(1.5f);
    // Held separately so the test can still ask about these objects after StopCut; a Ref tests
    // false once its object is destroyed.
    Ref<LineRendererPlus> guide = m_Cut->m_DotLine, cut = m_Cut->m_CutLine;
    Ref<CuttingTool> tool = m_Cut->m_Tool;
    int calls = 0;
    ASSERT_TRUE(m_Cut->m_IsMoving);
    m_Cut->StopCut([&] { ++calls; });
    EXPECT_EQ(m_Cut->m_CurrentIndex, 0);
    EXPECT_FALSE(m_Cut->m_IsMoving); // nothing met on the way up counts
    RunFrames(1);
    EXPECT_FALSE(guide);
    EXPECT_FALSE(cut);
    // Up by the animation height in a quarter of a second, then gone, and only then the callback.
    Vector3 last = ToolPosition();
    // Starts at 1 for the frame already run above.
    int frames = 1;
    while (tool && frames < 30) {
        // Keeps the last position seen before the torch goes, since it cannot be read afterwards.
        last = tool->GetTransform()->GetLocalPosition();
        EXPECT_EQ(calls, 0);
        RunFrames(1);
        ++frames;
    }
    EXPECT_FALSE(tool);
    EXPECT_EQ(calls, 1);
    EXPECT_GE(frames, 15);
    EXPECT_LE(frames, 16);
    // Straight up from where the cut stopped: x stays 1.5 and the height is 0.1 + 0.5.
    EXPECT_TRUE(AreEqual(last, Vector3(1.5f, 0.6f, 0)));
}
