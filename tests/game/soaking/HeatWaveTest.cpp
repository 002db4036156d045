// The heat haze drawn by a real renderer with the game's own heat-wave shaders.

#include "game/soaking/HeatWave.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/PrimitiveMesh.h"
#include "tests/platform/gl/GlTestContext.h"

#include <gtest/gtest.h>

using namespace Game;

namespace {

// An unlit rectangle from _Min to _Max (x, y) at depth _Z, facing the camera.
GameObject* Rectangle(const char* _Name, const Vector2& _Min, const Vector2& _Max, float _Z, const Color& _Color, const char* _Shader = "Forge/Unlit")
{
    GameObject* object = GameObject::Create(_Name);
    object->SetActive(false);
    object->GetTransform()->SetPosition(Vector3((_Min + _Max) * 0.5f, _Z));
    auto* primitive = object->AddComponent<PrimitiveMesh>();
    primitive->m_Shape = PrimitiveShape::QUAD;
    primitive->m_Size = Vector3(_Max - _Min, 0.0f);
    auto material = std::make_shared<Material>(Shader::Find(_Shader));
    material->SetColor(_Color);
    object->AddComponent<MeshRenderer>()->SetSharedMaterial(material);
    object->SetActive(true);
    return object;
}

} // namespace

class HeatWaveTest : public TestSupport::GlSceneFixture {
protected:
    // An orthographic camera two units high over the 96 x 96 picture, with the haze on it.
    HeatWave* MakeCamera()
    {
        GameObject* object = GameObject::Create("Camera");
        object->SetActive(false);
        auto* camera = object->AddComponent<Camera>();
        camera->m_IsMain = true;
        camera->m_AllowMsaa = false;
        camera->m_Orthographic = true;
        camera->m_OrthographicSize = 1.0f;
        camera->m_FarClipPlane = 20.0f;
        camera->m_CullingMask = {~LayerMask::GetMask({HeatWave::c_HeatWaveLayer})};
        auto* haze = object->AddComponent<HeatWave>();
        haze->m_MatHeatWave = std::make_shared<Material>(Shader::Find("Heat Wave/Distortion"));
        haze->m_Strength = 0.1f; // a tenth of the width: 9.6 pixels
        object->SetActive(true);
        return haze;
    }
};

// Red on the left, blue on the right, the edge down the middle of the picture (x = 48). The haze
// covers the upper half and shifts it to the right, so just left of the edge blue shows there.
TEST_F(HeatWaveTest, TheHazeBendsWhatIsBehindItAndNothingInFrontOfIt)
{
    MakeCamera();
    Rectangle("Left", {-2.0f, -2.0f}, {0.0f, 2.0f}, 5.0f, ColorRed);
    Rectangle("Right", {0.0f, -2.0f}, {2.0f, 2.0f}, 5.0f, Color(0.0f, 0.0f, 1.0f, 1.0f));
    // Drawn into the distortion map only: red 1 shifts fully to the right, green 0.5 not at all.
    Rectangle("Haze", {-1.0f, 0.0f}, {1.0f, 1.0f}, 4.0f, Color(1.0f, 0.5f, 1.0f, 1.0f))->SetLayer(LayerMask::NameToLayer(HeatWave::c_HeatWaveLayer));
    // In front of the haze: a solid block at the top, and a faint veil, which the haze shows through.
    Rectangle("Block", {-1.0f, 0.5f}, {-0.04f, 1.0f}, 3.0f, Color(0.0f, 1.0f, 0.0f, 1.0f));
    Rectangle("Veil", {-1.0f, 0.0f}, {-0.04f, 0.45f}, 3.0f, Color(1.0f, 1.0f, 1.0f, 0.2f), "Forge/UnlitTransparent");
    const auto frame = Draw(2);

    EXPECT_EQ(Pixel(*frame, 44, 24), Vector4(255.0f, 0.0f, 0.0f, 255.0f)) << "below the haze: unbent";
    EXPECT_EQ(Pixel(*frame, 44, 58), Vector4(0.0f, 0.0f, 255.0f, 255.0f)) << "through the veil: bent, the veil's tint stays behind";
    EXPECT_EQ(Pixel(*frame, 40, 84), Vector4(0.0f, 255.0f, 0.0f, 255.0f)) << "the block in front hides the haze";
    EXPECT_EQ(Pixel(*frame, 70, 60), Vector4(0.0f, 0.0f, 255.0f, 255.0f)) << "the haze itself is never seen";
}

TEST_F(HeatWaveTest, TheMaskCameraDrawsOnlyOnRequestWhileThereIsHazeAndGoesWhenSwitchedOff)
{
    HeatWave* haze = MakeCamera();
    Rectangle("Back", {-2.0f, -2.0f}, {2.0f, 2.0f}, 5.0f, ColorRed);
    Draw(2);
    EXPECT_FALSE(haze->m_RTCamera) << "no haze, no map";
    EXPECT_EQ(Pixel(*Draw(1), 48, 48), Vector4(255.0f, 0.0f, 0.0f, 255.0f)) << "the picture goes through";

    Rectangle("Haze", {-1.0f, -1.0f}, {1.0f, 1.0f}, 4.0f, Color(1.0f, 0.5f, 1.0f, 1.0f))->SetLayer(LayerMask::NameToLayer(HeatWave::c_HeatWaveLayer));
    Draw(2);
    ASSERT_TRUE(haze->m_RTCamera);
    EXPECT_FALSE(haze->m_RTCamera->IsEnabled());
    EXPECT_EQ(Camera::GetAllCameras().size(), 1u);
    EXPECT_EQ(haze->m_RTMask->GetWidth(), 96 / HeatWave::c_MaskDivisor) << "the map at half the screen's size";
    const Ref<GameObject> mask = haze->m_RTCameraGo;
    haze->SetEnabled(false);
    Draw(1);
    EXPECT_FALSE(mask);
}

using HeatWaveHeadless = TestSupport::RuntimeFixture;

TEST_F(HeatWaveHeadless, WithoutImageEffectsTheHazeSwitchesItselfOff)
{
    GameObject* object = GameObject::Create("Camera");
    object->AddComponent<Camera>();
    HeatWave* haze = object->AddComponent<HeatWave>();
    RunFrames(2);
    EXPECT_FALSE(haze->IsEnabled());
    EXPECT_FALSE(haze->m_RTMask);
}
