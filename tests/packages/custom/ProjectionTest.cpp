/*
 * Checks camera projection changes on a runtime whose frames are stepped by hand. The fixture
 * wires a main and a front camera to the changer; the blend tests then ask for a new projection,
 * run part of the way to inspect the half-finished state, and run past the end to see the callback
 * and the final values. Field of view and orthographic size are requested as horizontal values and
 * expected back as vertical ones for the camera's aspect.
 */
#include "packages/custom/ChangeCameraProjectionType.h"
#include "platform/log/Log.h"
#include "platform/math/Mathf.h"
#include "platform/render/Camera.h"
#include "tests/support/RuntimeFixture.h"

#include <gmock/gmock.h>

using namespace CustomPackages;

class Projection : public TestSupport::RuntimeFixture {
protected:
    void SetUp() override
    {
        RuntimeFixture::SetUp(); // 1080x1920: aspect 0.5625
        GameObject* rig = GameObject::Create("Rig");
        // The rig stays inactive until the changer has its cameras, duration and curves, so
        // whatever it does on becoming active finds them set.
        rig->SetActive(false);
        m_Camera = GameObject::Create("Camera")->AddComponent<Camera>();
        m_Camera->m_IsMain = true;
        m_Front = GameObject::Create("Front")->AddComponent<Camera>();
        m_Changer = rig->AddComponent<ChangeCameraProjectionType>();
        m_Changer->m_Camera = m_Camera;
        m_Changer->m_FrontCamera = m_Front;
        m_Changer->m_TransitionDuration = 0.5f;
        m_Changer->m_ToOrthoTransitionCurve = AnimationCurve::EaseInOut(0, 0, 1, 1);
        m_Changer->m_ToPerspTransitionCurve = AnimationCurve::EaseInOut(0, 0, 1, 1);
        rig->SetActive(true);
        RunFrames(1);
    }
    Camera* m_Camera = nullptr;
    Camera* m_Front = nullptr;
    ChangeCameraProjectionType* m_Changer = nullptr;
};

TEST_F(Projection, AHorizontalValueBecomesTheVerticalOneForTheAspect)
{
    EXPECT_NEAR(ChangeCameraProjectionType::ToVertical(60.0f, 0.5625f), 91.5f, 0.05f);
    EXPECT_NEAR(ChangeCameraProjectionType::ToVertical(60.0f, 1.0f), 60.0f, 1e-3f);
}

TEST_F(Projection, PerspectiveToPerspectiveBlendsTheFieldOfViewLinearlyAndNeverTheMatrix)
{
    LogCapture log;
    bool ended = false;
    m_Camera->m_FieldOfView = 40.0f;
    m_Changer->ToPersp(60.0f, [&] { ended = true; });
    EXPECT_TRUE(log.Contains("Camera projection from persp to persp"));
    const float target = ChangeCameraProjectionType::ToVertical(60.0f, m_Camera->GetAspect());
    RunFrames(14); // 15 steps of 1/30 make it; the first ran at once
    // The target is about 91.5, so halfway this expects 40 + 51.5 * 15 / 30, about 65.7 degrees.
    EXPECT_NEAR(m_Camera->m_FieldOfView, 40.0f + (target - 40.0f) * 15.0f / 30.0f, 0.05f);
    EXPECT_FALSE(m_Camera->HasExplicitProjection());
    EXPECT_EQ(m_Front->m_FieldOfView, m_Camera->m_FieldOfView);
    RunFrames(20);
    EXPECT_TRUE(ended);
    EXPECT_FLOAT_EQ(m_Camera->m_FieldOfView, target);
    EXPECT_FALSE(m_Camera->HasExplicitProjection());
}

TEST_F(Projection, ATypeChangeBlendsTheMatrixAndEndsOnTheTargetProjection)
{
    bool ended = false;
    m_Changer->ToOrtho(6.0f, [&] { ended = true; });
    RunFrames(5);
    // During the blend an explicit matrix carries the picture, while the flag still names the old
    // type.
    EXPECT_TRUE(m_Camera->HasExplicitProjection());
    EXPECT_FALSE(m_Camera->m_Orthographic);
    RunFrames(40);
    ASSERT_TRUE(ended);
    EXPECT_TRUE(m_Camera->m_Orthographic);
    EXPECT_TRUE(m_Front->m_Orthographic);
    const float half = ChangeCameraProjectionType::ToVertical(6.0f, m_Camera->GetAspect());
    EXPECT_FLOAT_EQ(m_Camera->m_OrthographicSize, half);
    // The picture is the orthographic one of that half-height.
    const Vector3 top = m_Camera->ViewportToWorldPoint(Vector3(0.5f, 1.0f, 10.0f));
    const Vector3 bottom = m_Camera->ViewportToWorldPoint(Vector3(0.5f, 0.0f, 10.0f));
    // Viewport y 1 and 0 are the top and bottom edges, so the points lie a full height apart,
    // twice the half-height, whatever their depth.
    EXPECT_NEAR(Distance(top, bottom), 2.0f * half, 1e-3f);
}

TEST_F(Projection, TheSwordRuleTakesOverTheFarPlaneForGood)
{
    bool sword = true;
    m_Changer->m_SwordFar = 80.0f;
    m_Changer->SetSwordFarRule([&] { return sword; });
    m_Changer->ToOrtho(6.0f);
    EXPECT_EQ(m_Changer->m_Far, 80.0f);
    sword = false;
    m_Changer->ToPersp(60.0f);
    // The rule no longer holds here, yet the far plane set by the first change is kept, not
    // restored.
    EXPECT_EQ(m_Changer->m_Far, 80.0f);
}
