#include "platform/gl/GlRenderer.h"
#include "platform/render/Texture.h"
#include "tests/platform/gl/GlTestContext.h"
#include "tests/platform/ui/UiFixture.h"

#include <gtest/gtest.h>

using namespace Engine;
using namespace TestSupport;

namespace {

// On a 270x480 screen (a quarter of the reference): a red panel in the lower half, a half
// transparent white square over its left part, and a white caption in the upper half.
const char* c_Interface = R"([{"name": "Canvas", "components": [{"type": "RectTransform"}, {"type": "Canvas"}], "children": [
    {"name": "Panel", "components": [{"type": "RectTransform", "m_AnchoredPosition": [0, -480], "m_SizeDelta": [800, 400]},
                                     {"type": "Image", "m_Sprite": "@Pictures/RoundedButton", "m_Type": "SLICED", "m_Color": "#FF0000"}]},
    {"name": "Veil", "components": [{"type": "RectTransform", "m_AnchoredPosition": [-200, -480], "m_SizeDelta": [200, 200]},
                                    {"type": "Image", "m_Color": "#FFFFFF"}, {"type": "CanvasGroup", "m_Alpha": 0.5}]},
    {"name": "Caption", "components": [{"type": "RectTransform", "m_AnchoredPosition": [0, 480], "m_SizeDelta": [1000, 300]},
                                       {"type": "Text", "m_Text": "FORGE", "m_FontSize": 200, "m_Alignment": "MIDDLE_CENTER", "m_Color": "#FFFFFF"}]}]}])";

struct Rgb {
    int r, g, b;
};

Rgb At(const Texture& _Frame, int _X, int _YFromBottom)
{
    const size_t i = (static_cast<size_t>(_Frame.GetHeight() - 1 - _YFromBottom) * static_cast<size_t>(_Frame.GetWidth()) + static_cast<size_t>(_X)) * 4;
    const auto& p = _Frame.GetPixels();
    return {p[i], p[i + 1], p[i + 2]};
}

} // namespace

TEST_F(UiFixture, TheInterfaceDrawsOverTheFrameWithItsColoursAndOpacity)
{
    FORGE_REQUIRE_GL(context, 270, 480);
    m_Assets.Write("Pictures/RoundedButton.json", TestSupport::ReadFile(std::filesystem::path(FORGE_ASSETS_DIR) / "Pictures/RoundedButton.json"));
    LoadInterface(c_Interface, 270, 480);
    GlRenderer renderer(GetRuntime().GetWorld());
    renderer.RenderFrame(270, 480);
    const auto frame = renderer.ReadFrame(270, 480);

    const Rgb panel = At(*frame, 200, 120); // screen centre x 135, panel from 35 to 235, y 70 to 170
    EXPECT_EQ(panel.r, 255);
    EXPECT_EQ(panel.g, 0);
    const Rgb veiled = At(*frame, 85, 120);
    EXPECT_NEAR(veiled.r, 255, 2);
    EXPECT_NEAR(veiled.g, 128, 3) << "white at half opacity over red";
    EXPECT_EQ(At(*frame, 37, 72).r, 0) << "the rounded corner leaves the background";
    EXPECT_EQ(At(*frame, 10, 10).r, 0);

    // The caption: some fully lit pixels (glyph insides), and nothing lit outside its block.
    int lit = 0;
    for (int y = 330; y < 390; ++y) {
        for (int x = 20; x < 250; ++x) lit += At(*frame, x, y).g > 250;
    }
    EXPECT_GT(lit, 200);
    EXPECT_EQ(At(*frame, 135, 450).g, 0);
    EXPECT_GE(renderer.GetLastFrameStats().drawCalls, 2) << "pictures and glyphs draw in separate batches";
}
