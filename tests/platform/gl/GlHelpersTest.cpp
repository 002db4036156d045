/*
 * Checks shader compiling and texture upload against a real offscreen GL context. Each test makes
 * its context first, through FORGE_REQUIRE_GL, and is skipped when none can be made; the programs
 * and renderers come after it because they need it current. Pixels go from a Texture through the
 * renderer's texture store to GL, and the tests read them back or look up the GL name.
 */
#include "platform/gl/GlHeaders.h"
#include "platform/gl/GlProgram.h"
#include "platform/gl/GlRenderer.h"
#include "platform/render/Texture.h"
#include "tests/platform/gl/GlTestContext.h"
#include "tests/support/RuntimeFixture.h"

using namespace Engine;

namespace {

// Needs no vertex buffer: ids 0, 1 and 2 give the corners (0,0), (2,0) and (0,2), so the positions
// (-1,-1), (3,-1) and (-1,3), one triangle that covers the whole screen.
const char* c_FullScreenVertex = R"(
out vec2 v_UV;
void main() {
    vec2 corner = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
    v_UV = corner;
    gl_Position = vec4(corner * 2.0 - 1.0, 0.0, 1.0);
})";

const char* c_TextureFragment = R"(
in vec2 v_UV;
uniform sampler2D u_Picture;
out vec4 o_Color;
void main() { o_Color = texture(u_Picture, v_UV); })";

class GlHelpersTest : public TestSupport::RuntimeFixture {};

TEST_F(GlHelpersTest, AProgramThatDoesNotCompileNamesItselfAndTheStage)
{
    FORGE_REQUIRE_GL(context, 8, 8);
    try {
        // The vertex stage is sound, so the error has to come from the fragment stage, where
        // undefinedValue is not declared.
        GlProgram::Compile("Broken/Thing", c_FullScreenVertex, "out vec4 o_Color; void main() { o_Color = undefinedValue; }");
        FAIL() << "a broken shader compiled";
    } catch (const EngineError& error) {
        const std::string message = error.what();
        EXPECT_NE(message.find("Broken/Thing"), std::string::npos) << message;
        EXPECT_NE(message.find("fragment"), std::string::npos) << message;
    }
}

TEST_F(GlHelpersTest, PicturesKeepTheirTopRowAtTheTopOfTheScreen)
{
    FORGE_REQUIRE_GL(context, 4, 4);
    GlRenderer renderer(GetRuntime().GetWorld());
    auto program = GlProgram::Compile("Test/Picture", c_FullScreenVertex, c_TextureFragment);
    // Rows top-down: red over blue.
    Texture picture(1, 2, {255, 0, 0, 255, 0, 0, 255, 255});
    picture.SetFilter(FilterMode::POINT);
    renderer.AddOverlay([&](int, int) {
        program->Use();
        renderer.GetTextures().Bind(picture, 0);
        program->SetInt("u_Picture", 0);
        glDrawArrays(GL_TRIANGLES, 0, 3);
        renderer.CountDrawCall(1);
    });
    renderer.RenderFrame(4, 4);
    const auto frame = renderer.ReadFrame(4, 4);
    const auto& pixels = frame->GetPixels();
    EXPECT_EQ(pixels[0], 255) << "top-left should be red";
    EXPECT_EQ(pixels[2], 0);
    // The frame's rows run top-down, so the last of four rows of 4 pixels, 4 bytes each, starts at
    // byte 48.
    const size_t bottomLeft = 3u * 4u * 4u;
    EXPECT_EQ(pixels[bottomLeft], 0) << "bottom-left should be blue";
    EXPECT_EQ(pixels[bottomLeft + 2], 255);
    EXPECT_EQ(renderer.GetLastFrameStats().drawCalls, 1) << "the overlay's own: the frame goes onto the screen as a copy";
    EXPECT_EQ(renderer.GetTextures().GetCount(), 1u);
}

TEST_F(GlHelpersTest, AnEditedPictureIsUploadedAgainAndADestroyedOneIsFreed)
{
    FORGE_REQUIRE_GL(context, 2, 2);
    GlRenderer renderer(GetRuntime().GetWorld());
    auto picture = Texture::Solid(ColorRed, 2, 2);
    const uint32_t name = renderer.GetTextures().Get(*picture);
    picture->EditPixels()[1] = 200;
    EXPECT_EQ(renderer.GetTextures().Get(*picture), name) << "same GL texture, new pixels";
    EXPECT_EQ(GpuCopy::Of(*picture).version, picture->GetVersion());
    picture.reset();
    // The count is read after a frame, so the release may wait until then.
    renderer.RenderFrame(2, 2);
    EXPECT_EQ(renderer.GetTextures().GetCount(), 0u);
}

} // namespace
