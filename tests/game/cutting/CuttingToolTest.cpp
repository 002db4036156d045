/*
 * Checks how the torch blends between its rest pose and its cutting pose when Play and Stop are
 * called. The fixture instantiates the template, and the tests call Stop or Play, run frames for
 * half or the whole of m_ScaleDuration, and then compare the anchor's pose, the flame, the
 * materials and the active objects. Call order matters: a call made during a blend changes where a
 * later blend ends, so three of the tests begin with Stop and Finish to start from a settled rest
 * pose.
 */
#include "game/cutting/CuttingTool.h"
#include "platform/assets/AssetDatabase.h"
#include "platform/assets/Instantiate.h"
#include "platform/math/Mathf.h"
#include "platform/math/Rotation.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "tests/support/RuntimeFixture.h"

#include <gtest/gtest.h>

using namespace Game;

// The torch from the game's own template.
class Torch : public TestSupport::RuntimeFixture {
protected:
    void SetUp() override
    {
        RuntimeFixture::SetUp();
        GameObject* prefab = GetRuntime().GetAssets().LoadTemplate("Templates/Cutting/Torch");
        m_Tool = Instantiate(*prefab)->GetComponent<CuttingTool>();
        m_Anchor = m_Tool->m_ToolAnchor.Get();
        // Read before Play or Stop has moved the anchor, so this is the rotation it was created
        // with.
        m_Rest = m_Anchor->GetLocalRotation();
    }
    // Frames for a whole blend, and a few more.
    void Finish() { RunFrames(static_cast<int>(m_Tool->m_ScaleDuration / GetRuntime().GetSettings().fixedDeltaTime) + 3); }
    // The cast drops the fraction, so this stops at or just before the middle of the blend.
    void Half() { RunFrames(static_cast<int>(m_Tool->m_ScaleDuration / GetRuntime().GetSettings().fixedDeltaTime / 2.0f)); }
    Vector3 Pose() const { return m_Anchor->GetLocalPosition(); }
    float FireScale() const { return m_Tool->m_Fire->GetTransform()->GetLocalScale().x; }
    // q and -q are the same rotation, so the sign of the dot product is dropped.
    bool Same(const Quaternion& _A, const Quaternion& _B) const { return std::abs(Dot(_A, _B)) > 1.0f - 1e-6f; }

    CuttingTool* m_Tool = nullptr;
    Transform* m_Anchor = nullptr;
    Quaternion m_Rest = QuaternionIdentity;
};

TEST_F(Torch, StartsWithTheIdleFlameAndItsFirstStopGoesToTheRestPose)
{
    EXPECT_FLOAT_EQ(FireScale(), m_Tool->m_IdleFireScale);
    // Nothing was pressed yet: the first release heads for the origin and the creation rotation.
    m_Anchor->SetLocalPosition(Vector3(0.3f, 0, 0));
    // With the shifted position this gives the release a real way to go; from the rest pose the
    // checks after Finish would pass even if nothing moved.
    m_Anchor->SetLocalRotation(Euler(0, 40, 0));
    m_Tool->Stop();
    // No frame has run yet: the materials and the active flags change inside Stop itself, while
    // the pose needs the blend.
    for (const auto& material : m_Tool->m_Renderer->GetSharedMaterials()) EXPECT_EQ(material, m_Tool->m_TransparencyMat);
    EXPECT_FALSE(m_Tool->m_HelpCircle->IsActiveSelf());
    EXPECT_FALSE(m_Tool->m_Fire->GetGameObject()->IsActiveSelf());
    EXPECT_FALSE(m_Tool->m_Trail->IsActiveSelf());
    Finish();
    EXPECT_TRUE(AreEqual(Pose(), VectorZero));
    EXPECT_TRUE(Same(m_Anchor->GetLocalRotation(), m_Rest));
    EXPECT_FLOAT_EQ(FireScale(), m_Tool->m_IdleFireScale);
}

TEST_F(Torch, PlaySwingsIntoTheCuttingPoseWithTheBigFlameAndItsColours)
{
    m_Tool->Stop();
    Finish();
    m_Tool->Play();
    const auto& materials = m_Tool->m_Renderer->GetSharedMaterials();
    // A wrong size ends the test here, before the loop uses the same index on m_OldMat.
    ASSERT_EQ(materials.size(), 4u);
    for (size_t i = 0; i < materials.size(); ++i) EXPECT_EQ(materials[i], m_Tool->m_OldMat[i]) << i;
    EXPECT_TRUE(m_Tool->m_HelpCircle->IsActiveSelf());
    EXPECT_TRUE(m_Tool->m_Fire->GetGameObject()->IsActiveSelf());
    EXPECT_TRUE(m_Tool->m_Trail->IsActiveSelf());
    Half();
    // Strictly between the two scales, so a flame that jumps straight to its final size fails.
    EXPECT_GT(FireScale(), m_Tool->m_IdleFireScale);
    EXPECT_LT(FireScale(), m_Tool->m_CutFireScale);
    Finish();
    EXPECT_TRUE(AreEqual(Pose(), m_Tool->m_ToolAnimPosition));
    EXPECT_TRUE(Same(m_Anchor->GetLocalRotation(), Euler(m_Tool->m_ToolAnimRotation)));
    EXPECT_FLOAT_EQ(FireScale(), m_Tool->m_CutFireScale);
    for (float t : {0.0f, 0.5f, 1.0f}) EXPECT_EQ(m_Tool->m_Fire->m_ColorOverLifetime.Evaluate(t), m_Tool->m_CutFireGradient.Evaluate(t));
    // The trail stays on after a release.
    m_Tool->Stop();
    Finish();
    EXPECT_TRUE(m_Tool->m_Trail->IsActiveSelf());
    for (float t : {0.0f, 0.5f, 1.0f}) EXPECT_EQ(m_Tool->m_Fire->m_ColorOverLifetime.Evaluate(t), m_Tool->m_IdleFireGradient.Evaluate(t));
}

// Play keeps the current pose in m_From and swings by m_ToolAnimPosition from there. From the
// origin that ends at m_ToolAnimPosition itself; from a halfway pose h it ends at h +
// m_ToolAnimPosition, and the next Stop goes back to h.
TEST_F(Torch, APlayHalfWayThroughAReleaseMakesThatPoseTheNextRest)
{
    m_Tool->Stop();
    Finish();
    m_Tool->Play();
    Finish();
    m_Tool->Stop();
    Half();
    const Vector3 halfway = Pose();
    const Quaternion halfwayRotation = m_Anchor->GetLocalRotation();
    // The pose must differ from both ends, or the sums below could not tell a new rest from the
    // old one.
    ASSERT_FALSE(AreEqual(halfway, VectorZero));
    ASSERT_FALSE(AreEqual(halfway, m_Tool->m_ToolAnimPosition));
    m_Tool->Play();
    EXPECT_TRUE(AreEqual(m_Tool->m_From, halfway));
    Finish();
    EXPECT_TRUE(AreEqual(Pose(), halfway + m_Tool->m_ToolAnimPosition));
    m_Tool->Stop();
    Finish();
    EXPECT_TRUE(AreEqual(Pose(), halfway));
    EXPECT_TRUE(Same(m_Anchor->GetLocalRotation(), halfwayRotation));
}

// The first Stop leaves the pressed pose for the origin; the second, called midway, turns round
// and ends at the pressed pose again.
TEST_F(Torch, TwoStopsInARowReturnToWhereTheFirstBegan)
{
    m_Tool->Stop();
    Finish();
    m_Tool->Play();
    Finish();
    const Vector3 pressed = Pose();
    m_Tool->Stop();
    Half();
    m_Tool->Stop();
    Finish();
    EXPECT_TRUE(AreEqual(Pose(), pressed));
    EXPECT_TRUE(Same(m_Anchor->GetLocalRotation(), Euler(m_Tool->m_ToolAnimRotation)));
}
