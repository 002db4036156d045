#include "packages/custom/ScreenShaker.h"
#include "platform/math/Mathf.h"
#include "tests/support/RuntimeFixture.h"

#include <gtest/gtest.h>

using namespace CustomPackages;

class Shaker : public TestSupport::RuntimeFixture {
protected:
    void SetUp() override
    {
        RuntimeFixture::SetUp();
        m_Rig = GameObject::Create("Rig");
        GameObject* camera = GameObject::Create("Camera");
        camera->GetTransform()->SetParent(m_Rig->GetTransform());
        camera->GetTransform()->SetLocalPosition(Vector3(0, 2, -5));
        m_Shaker = camera->AddComponent<ScreenShaker>();
        // What the renderer would see: the camera's position while the frame is drawn.
        GetRuntime().SetRenderCallback([this] { m_Drawn.push_back(m_Shaker->GetTransform()->GetPosition()); });
    }
    GameObject* m_Rig = nullptr;
    ScreenShaker* m_Shaker = nullptr;
    std::vector<Vector3> m_Drawn;
};

TEST_F(Shaker, TheOffsetIsOnlyThereWhileTheFrameIsDrawn)
{
    m_Shaker->Shake(0.5f, 0.2f, false);
    for (int frame = 0; frame < 20; ++frame) {
        // The rig keeps moving during the shake, as it does during a camera move.
        m_Rig->GetTransform()->Translate(Vector3(0.1f, 0, 0), Space::WORLD);
        RunFrames(1);
        const Vector3 rest = m_Rig->GetTransform()->TransformPoint(Vector3(0, 2, -5));
        EXPECT_TRUE(AreEqual(m_Shaker->GetTransform()->GetPosition(), rest)) << frame;
        if (frame < 12) {
            EXPECT_LE(Distance(m_Drawn.back(), rest), 0.5f + 1e-4f);
            EXPECT_EQ(m_Drawn.back().z, rest.z);
        } else {
            EXPECT_TRUE(AreEqual(m_Drawn.back(), rest)) << "the shake is over";
        }
    }
}

TEST_F(Shaker, ASecondShakeRestartsTimeAndIntensity)
{
    m_Shaker->Shake(0.01f, 0.1f, true);
    RunFrames(3);
    m_Shaker->Shake(2.0f, 0.3f, false);
    RunFrames(1);
    // Only the second shake can move it this far; and it lasts its own 0.3 s.
    float largest = 0.0f;
    for (int frame = 0; frame < 16; ++frame) {
        largest = std::max(largest, Distance(m_Drawn.back(), Vector3(0, 2, -5)));
        RunFrames(1);
    }
    EXPECT_GT(largest, 0.2f);
    EXPECT_FALSE(AreEqual(m_Drawn.back(), Vector3(0, 2, -5)));
    RunFrames(5);
    EXPECT_TRUE(AreEqual(m_Drawn.back(), Vector3(0, 2, -5)));
    EXPECT_TRUE(AreEqual(m_Shaker->GetTransform()->GetPosition(), Vector3(0, 2, -5)));
}
