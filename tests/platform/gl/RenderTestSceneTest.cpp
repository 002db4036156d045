#include "platform/app/App.h"
#include "platform/core/GameObject.h"
#include "platform/core/ObjectFunctions.h"
#include "platform/log/Log.h"
#include "platform/render/Camera.h"
#include "platform/render/Texture.h"
#include "tests/platform/gl/GlTestContext.h"

#include <set>

using namespace Engine;

namespace {

constexpr int c_Width = 270;
constexpr int c_Height = 480;

class RenderTestSceneTest : public TestSupport::RuntimeFixture {};

// The showcase scene, drawn the way `forge --offscreen --scene RenderTest --screenshot` draws it.
TEST_F(RenderTestSceneTest, TheOffscreenRunWritesAPictureOfTheLitScene)
{
    {
        std::string why;
        if (!TestSupport::MakeGlContext(16, 16, why)) GTEST_SKIP() << "no GL context: " << why;
    }
    // Where the hot ingot and the play button land on the screen.
    GetRuntime().GetWorld().SetScreenSize(c_Width, c_Height);
    GetRuntime().LoadScene("RenderTest");
    Camera* camera = Camera::GetMain();
    ASSERT_NE(camera, nullptr);
    GameObject* ingot = nullptr;
    for (Transform* transform : FindObjectsOfType<Transform>()) {
        if (transform->GetGameObject()->GetName() == "Ingot") ingot = transform->GetGameObject();
    }
    ASSERT_NE(ingot, nullptr);
    const Vector3 ingotOnScreen = camera->WorldToScreenPoint(ingot->GetTransform()->GetPosition());
    m_Runtime.reset();

    TestSupport::TempDir out;
    const std::string picture = (out.Path() / "frame.png").string();
    std::vector<std::string> arguments = {"forge", "--offscreen", "--scene", "RenderTest", "--size", std::to_string(c_Width) + "x" + std::to_string(c_Height),
                                          "--screenshot", "30:" + picture, "--data-dir", out.Path().string()};
    std::vector<char*> argv;
    for (std::string& argument : arguments) argv.push_back(argument.data());
    ASSERT_EQ(RunApp(static_cast<int>(argv.size()), argv.data(), AppHooks{}), 0);

    const auto frame = Texture::LoadPng(picture, "frame.png");
    ASSERT_EQ(frame->GetWidth(), c_Width);
    ASSERT_EQ(frame->GetHeight(), c_Height);
    auto pixel = [&](int _X, int _Y) { return TestSupport::PixelAt(*frame, _X, _Y); };

    std::set<uint32_t> colours;
    const auto& pixels = frame->GetPixels();
    for (size_t i = 0; i < pixels.size(); i += 4) colours.insert(pixels[i] << 16 | pixels[i + 1] << 8 | pixels[i + 2]);
    EXPECT_GT(colours.size(), 2000u) << "a lit scene has many shades, a blank one a few";

    const Vector4 hot = pixel(static_cast<int>(ingotOnScreen.x), static_cast<int>(ingotOnScreen.y));
    EXPECT_GT(hot.r, 230.0f) << "the ingot glows: " << hot.r << ", " << hot.g << ", " << hot.b;
    EXPECT_GT(hot.g, 150.0f);
    EXPECT_LT(hot.b, 150.0f);
    // The interface on top: the play button near the bottom, in its yellow.
    const Vector4 button = pixel(c_Width / 2 - 40, static_cast<int>(c_Height * 285.0f / 1920.0f));
    EXPECT_GT(button.r, 220.0f) << button.r << ", " << button.g << ", " << button.b;
    EXPECT_GT(button.g, 150.0f);
    EXPECT_LT(button.b, 100.0f);
    // Shadows and a vignette leave the picture darker at the corners than at the anvil.
    const Vector4 corner = pixel(2, 2);
    EXPECT_LT(corner.r + corner.g + corner.b, hot.r + hot.g + hot.b);
}

// Screenshot runs are checks: a pass that does not compile is drawn magenta and the run goes on,
// but it ends with exit code 1 and names the file.
TEST(RenderTestRun, AShaderThatDoesNotCompileEndsTheOffscreenRunWithCodeOne)
{
    {
        std::string why;
        if (!TestSupport::MakeGlContext(16, 16, why)) GTEST_SKIP() << "no GL context: " << why;
    }
    TestSupport::TempDir dir;
    const auto assets = dir.Path() / "assets";
    std::filesystem::copy(FORGE_ASSETS_DIR, assets, std::filesystem::copy_options::recursive);
    dir.Write("assets/Shaders/Forge/Lit.glsl", TestSupport::ReadFile(assets / "Shaders/Forge/Lit.glsl") + "\nthis is not GLSL;\n");
    std::vector<std::string> arguments = {"forge", "--offscreen", "--scene", "RenderTest", "--size", "90x160", "--frames", "3",
                                          "--assets", assets.string(), "--data-dir", (dir.Path() / "data").string()};
    std::vector<char*> argv;
    for (std::string& argument : arguments) argv.push_back(argument.data());
    LogCapture log;
    EXPECT_EQ(RunApp(static_cast<int>(argv.size()), argv.data(), AppHooks{}), 1);
    EXPECT_TRUE(log.Contains("Shaders/Forge/Lit.glsl: shader Forge/Lit pass 0: the vertex stage does not compile"));

    // The same run on the shaders as they are ends well.
    arguments[9] = FORGE_ASSETS_DIR;
    argv.clear();
    for (std::string& argument : arguments) argv.push_back(argument.data());
    EXPECT_EQ(RunApp(static_cast<int>(argv.size()), argv.data(), AppHooks{}), 0);
}

} // namespace
