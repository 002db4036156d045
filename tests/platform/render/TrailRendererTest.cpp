/*
 * Drives a trail component through simulated frames, then checks the points it recorded and the
 * ribbon mesh built from them. Each test takes its trail from MakeTrail, shifts the object with
 * Move and reads the points back by index, where 0 is the newest. Move translates before it runs a
 * frame, so that frame already sees the new position.
 */
#include "platform/core/GameObject.h"
#include "platform/math/Mathf.h"
#include "platform/render/TrailRenderer.h"
#include "tests/support/RuntimeFixture.h"

using namespace Engine;

namespace {

class TrailRendererTest : public TestSupport::RuntimeFixture {
protected:
    TrailRenderer* MakeTrail()
    {
        GameObject* object = GameObject::Create("Sword");
        auto* trail = object->AddComponent<TrailRenderer>();
        trail->m_Time = 0.5f;
        // The expected counts in the tests are worked out from this distance, so changing it
        // changes them.
        trail->m_MinVertexDistance = 0.1f;
        return trail;
    }
    // Moves the object by _Step along x each frame.
    void Move(TrailRenderer* _Trail, int _Frames, float _Step)
    {
        for (int i = 0; i < _Frames; ++i) {
            _Trail->GetTransform()->Translate({_Step, 0.0f, 0.0f}, Space::WORLD);
            RunFrames(1);
        }
    }
};

TEST_F(TrailRendererTest, PointsFollowTheMinimumDistanceAndFadeAfterTheirTime)
{
    TrailRenderer* trail = MakeTrail();
    // The first frame records the starting position, so every count below includes that point.
    RunFrames(1);
    EXPECT_EQ(trail->GetPositionCount(), 1);
    Move(trail, 10, 0.05f); // half the minimum distance a frame: a point every second frame
    // Ten steps of 0.05 cover 0.5 units, which is five gaps of 0.1; with the starting point that
    // makes 6.
    EXPECT_EQ(trail->GetPositionCount(), 6);
    EXPECT_NEAR(trail->GetPosition(0).x, 0.5f, 1e-5f) << "newest first";
    RunFrames(40); // standing still: no new points, the old ones expire
    EXPECT_EQ(trail->GetPositionCount(), 0);
}

TEST_F(TrailRendererTest, ABudgetKeepsTheNewestPoints)
{
    TrailRenderer* trail = MakeTrail();
    trail->m_MaxPoints = 8;
    // The lifetime is long enough that only the budget can remove points during this test.
    trail->m_Time = 100.0f;
    RunFrames(1);
    Move(trail, 20, 1.0f);
    EXPECT_EQ(trail->GetPositionCount(), 8);
    EXPECT_NEAR(trail->GetPosition(0).x, 20.0f, 1e-4f);
    // Twenty steps leave points at x = 0 to 20; the newest eight run from 20 down to 13.
    EXPECT_NEAR(trail->GetPosition(7).x, 13.0f, 1e-4f);
}

TEST_F(TrailRendererTest, TheRibbonFacesTheCameraAndNarrowsWithItsCurve)
{
    TrailRenderer* trail = MakeTrail();
    trail->m_WidthMultiplier = 0.2f;
    trail->m_WidthCurve = AnimationCurve::Linear(0.0f, 1.0f, 1.0f, 0.0f);
    RunFrames(1);
    Move(trail, 12, 0.1f);
    DynamicMesh ribbon;
    ViewInfo view;
    view.position = {0.5f, 0.0f, -10.0f};
    trail->BuildGeometry(view, ribbon);
    ASSERT_GE(ribbon.vertices.size(), 4u);
    ASSERT_EQ(ribbon.vertices.size() % 2, 0u);
    // Across the ribbon at the head: the full width, in the plane facing the camera (y).
    const Vector3 across = ribbon.vertices[1].position - ribbon.vertices[0].position;
    EXPECT_NEAR(Magnitude(across), 0.2f, 1e-4f);
    EXPECT_NEAR(std::abs(across.y), 0.2f, 1e-3f);
    // Vertices come in pairs, one on each edge of the ribbon, so the last two are the tail, where
    // the width curve has dropped from 1 towards 0.
    const size_t tail = ribbon.vertices.size() - 2;
    EXPECT_LT(Distance(ribbon.vertices[tail].position, ribbon.vertices[tail + 1].position), 0.2f);
    // Each gap between neighbouring pairs is a quad of two triangles: 5 pairs would give 4 quads
    // and 24 indices.
    EXPECT_EQ(ribbon.indices.size(), (ribbon.vertices.size() / 2 - 1) * 6);
}

TEST_F(TrailRendererTest, SwitchingItOnSomewhereElseStartsAfresh)
{
    TrailRenderer* trail = MakeTrail();
    RunFrames(1);
    Move(trail, 5, 0.2f);
    trail->GetGameObject()->SetActive(false);
    // The jump happens while the object is inactive. If the old points near x = 0 to 1 were kept,
    // the count would exceed 1 and the ribbon would stretch across to x = 50.
    trail->GetTransform()->SetPosition({50.0f, 0.0f, 0.0f});
    trail->GetGameObject()->SetActive(true);
    RunFrames(1);
    EXPECT_EQ(trail->GetPositionCount(), 1);
    EXPECT_NEAR(trail->GetPosition(0).x, 50.0f, 1e-5f);
}

} // namespace
