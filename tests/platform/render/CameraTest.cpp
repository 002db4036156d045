/*
 * Checks a camera's matrices, its conversions between screen and world, and the static lookups
 * that pick and order cameras, against values worked out by hand or with glm. A test places a
 * camera through the fixture, writes to its public settings and then reads a matrix or point back,
 * so a changed setting has to show at the next read. The expected numbers rest on a screen of 1080
 * x 1920, which gives the aspect 0.5625 and the centre (540, 960). The lookup tests count on no
 * cameras existing besides those they make.
 */
#include "platform/core/GameObject.h"
#include "platform/math/Mathf.h"
#include "platform/math/Rotation.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderTexture.h"
#include "tests/support/RuntimeFixture.h"

#include <glm/gtc/matrix_transform.hpp>

using namespace Engine;

namespace {

class CameraTest : public TestSupport::RuntimeFixture {
protected:
    // Each camera gets a new object of its own, already placed when the component is added. The
    // name matters only for telling cameras apart; being main depends on m_IsMain.
    Camera* MakeCamera(const Vector3& _Position, const Vector3& _Euler, const std::string& _Name = "Camera")
    {
        GameObject* object = GameObject::Create(_Name);
        object->GetTransform()->SetPositionAndRotation(_Position, Euler(_Euler));
        return object->AddComponent<Camera>();
    }
};

// The tolerance applies to each axis on its own, not to the distance between the points. EXPECT
// rather than ASSERT lets one failure report all three axes.
void ExpectNear(const Vector3& _Actual, const Vector3& _Expected, float _Tolerance, const std::string& _What)
{
    EXPECT_NEAR(_Actual.x, _Expected.x, _Tolerance) << _What;
    EXPECT_NEAR(_Actual.y, _Expected.y, _Tolerance) << _What;
    EXPECT_NEAR(_Actual.z, _Expected.z, _Tolerance) << _What;
}

TEST_F(CameraTest, ProjectionsAreBuiltTheOpenGLWay)
{
    Camera* camera = MakeCamera(VectorZero, VectorZero);
    EXPECT_FLOAT_EQ(camera->GetAspect(), 0.5625f) << "1080 x 1920 portrait";
    camera->m_FieldOfView = 50.0f;
    camera->m_NearClipPlane = 0.5f;
    camera->m_FarClipPlane = 200.0f;
    // glm takes the vertical angle in radians, hence the conversion. The comparison below is
    // exact, so the camera has to arrive at the same floats and not just close ones.
    const Matrix4x4 perspective = glm::perspective(50.0f * Mathf::Deg2Rad, 0.5625f, 0.5f, 200.0f);
    EXPECT_EQ(camera->GetProjectionMatrix(), perspective);
    camera->m_Orthographic = true;
    // The orthographic size is half the visible height: 4 spans -4 to 4 upwards and, times the
    // aspect 0.5625, -2.25 to 2.25 sideways.
    camera->m_OrthographicSize = 4.0f;
    EXPECT_EQ(camera->GetProjectionMatrix(), glm::ortho(-4.0f * 0.5625f, 4.0f * 0.5625f, -4.0f, 4.0f, 0.5f, 200.0f));
}

TEST_F(CameraTest, AnExplicitProjectionWinsUntilItIsReset)
{
    Camera* camera = MakeCamera(VectorZero, VectorZero);
    const Matrix4x4 custom = glm::ortho(-1.0f, 1.0f, -2.0f, 2.0f, 0.1f, 10.0f);
    camera->SetProjectionMatrix(custom);
    // Changed while the custom matrix is in force, so neither this nor the next line may show in
    // the matrix read below.
    camera->m_FieldOfView = 20.0f;
    camera->m_Orthographic = false;
    EXPECT_TRUE(camera->HasExplicitProjection());
    EXPECT_EQ(camera->GetProjectionMatrix(), custom);
    camera->ResetProjectionMatrix();
    // After the reset the matrix comes from the settings again, including the field of view of 20
    // that was written while they were ignored.
    EXPECT_EQ(camera->GetProjectionMatrix(), camera->BuildProjectionFromSettings());
    EXPECT_NE(camera->GetProjectionMatrix(), custom);

    camera->SetAspect(2.0f);
    EXPECT_FLOAT_EQ(camera->GetAspect(), 2.0f);
    camera->ResetAspect();
    // The aspect of 2 set by hand has to be gone by now; only then does the texture's 400 / 100
    // give 4.
    camera->SetTargetTexture(std::make_shared<RenderTexture>(400, 100));
    EXPECT_EQ(camera->GetPixelWidth(), 400);
    EXPECT_FLOAT_EQ(camera->GetAspect(), 4.0f);
}

TEST_F(CameraTest, WorldToCameraIsTheInversePlacementWithZFlipped)
{
    Camera* camera = MakeCamera({1.0f, 2.0f, 3.0f}, {20.0f, 30.0f, 0.0f});
    const Transform* transform = camera->GetTransform();
    // Built from the camera's own axes, so the view coordinates are 2, 1 and 5 whatever the
    // rotation is. Only the depth changes sign, because an OpenGL view looks down -z.
    const Vector3 ahead = transform->GetPosition() + transform->Forward() * 5.0f + transform->Right() * 2.0f + transform->Up();
    const Vector4 view = camera->GetWorldToCameraMatrix() * Vector4(ahead, 1.0f);
    ExpectNear(Vector3(view), {2.0f, 1.0f, -5.0f}, 1e-4f, "right, up, and forward as -z");
}

TEST_F(CameraTest, ScreenPointsAtADepthLieOnThePixelsLineOfSight)
{
    Camera* camera = MakeCamera({0.5f, 3.0f, -4.0f}, {30.0f, -15.0f, 0.0f});
    camera->m_FieldOfView = 60.0f;
    const Transform* transform = camera->GetTransform();
    // The centre of the screen at depth d is d along the forward axis.
    ExpectNear(camera->ScreenToWorldPoint({540.0f, 960.0f, 7.0f}), transform->GetPosition() + transform->Forward() * 7.0f, 1e-4f, "centre");
    // The bottom-left pixel: half the field of view down, and the aspect's share of it left.
    const float halfHeight = 7.0f * std::tan(30.0f * Mathf::Deg2Rad);
    // With a field of view of 60 the half angle is 30 degrees: 7 * tan(30) is about 4.04 down, and
    // 0.5625 of that, about 2.27, left.
    const Vector3 corner = transform->GetPosition() + transform->Forward() * 7.0f - transform->Up() * halfHeight - transform->Right() * (halfHeight * 0.5625f);
    ExpectNear(camera->ScreenToWorldPoint({0.0f, 0.0f, 7.0f}), corner, 1e-4f, "bottom-left");
    // Screen y grows upwards.
    EXPECT_GT(camera->WorldToScreenPoint(transform->GetPosition() + transform->Forward() * 5.0f + transform->Up()).y, 960.0f);
    // The z of a screen point is the distance along the forward axis in world units, not a depth
    // between 0 and 1. ScreenToWorldPoint takes the same measure, so one result can be fed to the
    // other.
    EXPECT_NEAR(camera->WorldToScreenPoint(transform->GetPosition() + transform->Forward() * 5.0f).z, 5.0f, 1e-4f);
}

TEST_F(CameraTest, ScreenAndWorldConversionsUndoEachOther)
{
    struct Case {
        const char* name;
        bool orthographic;
        bool blended;
    };
    // The blended case leaves the orthographic flag false, so the conversions have to follow the
    // matrix in force and not the flag.
    const Case cases[] = {{"perspective", false, false}, {"orthographic", true, false}, {"halfway between the two", false, true}};
    for (const Case& test : cases) {
        Camera* camera = MakeCamera({-2.0f, 5.0f, 1.0f}, {60.0f, 120.0f, 10.0f}, test.name);
        camera->m_Orthographic = test.orthographic;
        camera->m_OrthographicSize = 3.0f;
        if (test.blended) {
            // A projection partway through a change from perspective to orthographic.
            const Matrix4x4 from = glm::perspective(45.0f * Mathf::Deg2Rad, 0.5625f, 0.3f, 1000.0f);
            const Matrix4x4 to = glm::ortho(-1.7f, 1.7f, -3.0f, 3.0f, 0.3f, 1000.0f);
            Matrix4x4 halfway;
            // glm indexes a matrix by column, so four mixes cover all sixteen elements. At depth d
            // the blended w is (d + 1) / 2, for example 2.5 at 4, which is neither the d of a
            // perspective nor the 1 of an orthographic projection.
            for (int c = 0; c < 4; ++c) halfway[c] = glm::mix(from[c], to[c], 0.5f);
            camera->SetProjectionMatrix(halfway);
        }
        // Two opposite corners and two points inside, at depths from 0.5 to 12.5.
        for (const Vector3& screen : {Vector3(0.0f, 0.0f, 1.0f), Vector3(1080.0f, 1920.0f, 4.0f), Vector3(270.0f, 1500.0f, 12.5f), Vector3(900.0f, 100.0f, 0.5f)}) {
            const Vector3 world = camera->ScreenToWorldPoint(screen);
            // The tolerance is 0.002 up to depth 1 and grows with depth after that, to 0.025 at
            // 12.5.
            ExpectNear(camera->WorldToScreenPoint(world), screen, 2e-3f * std::max(1.0f, screen.z), test.name);
        }
    }
}

TEST_F(CameraTest, TheMainCameraIsTheFirstEnabledOneMarkedMain)
{
    EXPECT_EQ(Camera::GetMain(), nullptr);
    Camera* plain = MakeCamera(VectorZero, VectorZero, "Plain");
    Camera* first = MakeCamera(VectorZero, VectorZero, "First");
    Camera* second = MakeCamera(VectorZero, VectorZero, "Second");
    first->m_IsMain = true;
    second->m_IsMain = true;
    // Plain is older than both but not marked, so it is passed over; of the two marked ones the
    // earlier made wins.
    EXPECT_EQ(Camera::GetMain(), first);
    first->SetEnabled(false);
    EXPECT_EQ(Camera::GetMain(), second);
    // Switching off the whole object takes a camera out just as disabling the component does.
    // Plain is still on, yet it does not step in as main.
    second->GetGameObject()->SetActive(false);
    EXPECT_EQ(Camera::GetMain(), nullptr);
    (void)plain;
}

TEST_F(CameraTest, CamerasDrawByDepthThenInCreationOrder)
{
    Camera* front = MakeCamera(VectorZero, VectorZero, "Front");
    Camera* main = MakeCamera(VectorZero, VectorZero, "Main");
    Camera* alsoMain = MakeCamera(VectorZero, VectorZero, "AlsoMain");
    // Made first but drawn last, since 1 is above the depth the other two start with. Those two
    // tie and keep the order they were made in.
    front->m_Depth = 1.0f;
    const auto order = Camera::GetAllCameras();
    ASSERT_EQ(order.size(), 3u);
    EXPECT_EQ(order[0], main);
    EXPECT_EQ(order[1], alsoMain);
    EXPECT_EQ(order[2], front);
}

TEST_F(CameraTest, CopyingSettingsKeepsWhichCameraIsMainAndWhetherItIsOn)
{
    Camera* main = MakeCamera({1.0f, 2.0f, 3.0f}, {10.0f, 0.0f, 0.0f}, "Main");
    main->m_IsMain = true;
    main->m_FieldOfView = 33.0f;
    main->m_CullingMask = {LayerMask::FromLayer(11)};
    main->SetProjectionMatrix(Matrix4x4(2.0f));
    Camera* mask = MakeCamera(VectorZero, VectorZero, "Mask");
    // Switched off before the copy, so that a copied enabled state would show.
    mask->SetEnabled(false);
    mask->CopyFrom(*main);
    EXPECT_FALSE(mask->IsEnabled()) << "a camera kept off to draw on request stays off";
    EXPECT_FLOAT_EQ(mask->m_FieldOfView, 33.0f);
    EXPECT_EQ(static_cast<uint32_t>(mask->m_CullingMask), LayerMask::FromLayer(11));
    // The explicit matrix travels with the settings; otherwise this would be a perspective built
    // from the copied 33 degrees.
    EXPECT_EQ(mask->GetProjectionMatrix(), Matrix4x4(2.0f));
    ExpectNear(mask->GetTransform()->GetPosition(), {1.0f, 2.0f, 3.0f}, 1e-5f, "placement");
    // Checked directly, because GetMain skips a disabled camera whatever its flag says.
    EXPECT_FALSE(mask->m_IsMain);
    EXPECT_EQ(Camera::GetMain(), main);
}

} // namespace
