/*
 * Checks how a canvas turns a screen size into a scale factor and where its child rectangles then
 * land in screen pixels. The parameterized test loads one JSON interface at several screen sizes,
 * runs a frame and compares the rectangles with values worked out from the expected scale. A
 * second test calls ComputeScaleFactor on a bare Canvas without a runtime, and the last one
 * resizes the screen of a running scene.
 */
#include "platform/ui/Canvas.h"
#include "tests/platform/ui/UiFixture.h"

#include <gtest/gtest.h>

using namespace Engine;
using namespace TestSupport;

namespace {

// The Canvas component sets no fields, so the expectations rest on its defaults: a 1080x1920
// reference and the smaller of the two screen ratios as the scale.
const char* c_Interface = R"([{"name": "Canvas", "components": [{"type": "RectTransform"}, {"type": "Canvas"}], "children": [
    {"name": "TopRight", "components": [{"type": "RectTransform", "m_AnchorMin": [1, 1], "m_AnchorMax": [1, 1], "m_Pivot": [1, 1],
                                         "m_AnchoredPosition": [-40, -40], "m_SizeDelta": [200, 100]}]},
    {"name": "BottomBar", "components": [{"type": "RectTransform", "m_AnchorMin": [0, 0], "m_AnchorMax": [1, 0], "m_Pivot": [0.5, 0],
                                          "m_AnchoredPosition": [0, 20], "m_SizeDelta": [-40, 150]}]},
    {"name": "Middle", "components": [{"type": "RectTransform", "m_SizeDelta": [1080, 200]}]}]}])";

struct ScreenCase {
    int width;
    int height;
    float scale;
};

// GoogleTest finds PrintTo through argument-dependent lookup, so it has to stay in the namespace
// of ScreenCase.
void PrintTo(const ScreenCase& _Case, std::ostream* _Out) { *_Out << _Case.width << "x" << _Case.height; }

void ExpectRect(const Rect& _Actual, float _X, float _Y, float _W, float _H)
{
    EXPECT_NEAR(_Actual.x, _X, 0.01f);
    EXPECT_NEAR(_Actual.y, _Y, 0.01f);
    EXPECT_NEAR(_Actual.width, _W, 0.01f);
    EXPECT_NEAR(_Actual.height, _H, 0.01f);
}

} // namespace

class CanvasScaling : public UiFixture, public ::testing::WithParamInterface<ScreenCase> {};

// The reference area always fits; the canvas grows along the longer side and anchored
// elements keep their place at the edges.
TEST_P(CanvasScaling, FitsTheReferenceAreaAndPinsAnchoredElementsToTheEdges)
{
    const ScreenCase screen = GetParam();
    LoadInterface(c_Interface, screen.width, screen.height);
    RunFrames(1);
    const float s = screen.scale;
    const auto w = static_cast<float>(screen.width);
    const auto h = static_cast<float>(screen.height);
    EXPECT_NEAR(Object("Canvas").GetComponent<Canvas>()->GetScaleFactor(), s, 1e-5f);
    ExpectRect(Rect("Canvas").GetScreenRect(), 0, 0, w, h);
    // The anchor stays on the screen corner while offsets and sizes scale: the right edge is at w
    // - 40 * s, and taking off the width of 200 * s gives w - 240 * s. At 1920x1080 that is 1920 -
    // 135 = 1785.
    ExpectRect(Rect("Canvas/TopRight").GetScreenRect(), w - 240 * s, h - 140 * s, 200 * s, 100 * s);
    ExpectRect(Rect("Canvas/BottomBar").GetScreenRect(), 20 * s, 20 * s, w - 40 * s, 150 * s);
    ExpectRect(Rect("Canvas/Middle").GetScreenRect(), w / 2 - 540 * s, h / 2 - 100 * s, 1080 * s, 200 * s);
}

INSTANTIATE_TEST_SUITE_P(Screens, CanvasScaling,
                         ::testing::Values(ScreenCase{1080, 1920, 1.0f},   // 9:16, the reference
                                           ScreenCase{1080, 2520, 1.0f},   // 9:21, a taller phone
                                           ScreenCase{720, 1280, 2.0f / 3.0f},
                                           ScreenCase{1920, 1080, 0.5625f}, // a landscape window
                                           ScreenCase{1536, 2048, 2048.0f / 1920.0f}));

TEST(CanvasScaleFactor, FollowsTheMatchRule)
{
    Canvas canvas;
    // SHRINK takes the larger ratio, here 1.78 for the width against 0.56 for the height.
    canvas.m_ScreenMatchMode = ScreenMatchMode::SHRINK;
    EXPECT_NEAR(canvas.ComputeScaleFactor(1920, 1080), 1920.0f / 1080.0f, 1e-5f);
    canvas.m_ScreenMatchMode = ScreenMatchMode::MATCH_WIDTH_OR_HEIGHT;
    canvas.m_MatchWidthOrHeight = 0.0f;
    EXPECT_NEAR(canvas.ComputeScaleFactor(1080, 2520), 1.0f, 1e-5f);
    canvas.m_MatchWidthOrHeight = 1.0f;
    EXPECT_NEAR(canvas.ComputeScaleFactor(1080, 2520), 2520.0f / 1920.0f, 1e-5f);
    canvas.m_MatchWidthOrHeight = 0.5f; // halfway in log space
    // The ratios 1.7778 and 0.5625 are reciprocals, so their logarithms cancel and the scale is 1;
    // a plain average would give 1.17.
    EXPECT_NEAR(canvas.ComputeScaleFactor(1920, 1080), 1.0f, 1e-5f);
}

TEST_F(UiFixture, ResizingTheScreenKeepsAnchoredPositions)
{
    LoadInterface(c_Interface, 1080, 1920);
    RunFrames(1);
    GetRuntime().GetWorld().SetScreenSize(1080, 2520);
    RunFrames(1);
    EXPECT_EQ(Rect("Canvas/TopRight").GetAnchoredPosition(), Vector2(-40, -40));
    // The scale is still 1 at the new size, so the corner is at 1080 - 240 = 840 and 2520 - 140 =
    // 2380.
    ExpectRect(Rect("Canvas/TopRight").GetScreenRect(), 840, 2380, 200, 100);
}
