/*
 * Loads small JSON interfaces holding a row and a column layout group, runs a frame so that the
 * groups place their children, and compares the resulting screen rectangles with positions worked
 * out by hand. Screen y grows upwards, so the column fills from its largest y down. Rectangles are
 * read only after RunFrames, and a child activated later must be taken into account by the next
 * frame.
 */
#include "tests/platform/ui/UiFixture.h"

#include <gtest/gtest.h>

using namespace Engine;
using namespace TestSupport;

namespace {

// The tolerance of a thousandth of a pixel absorbs float rounding; _What tells which element
// failed.
void ExpectRect(const Engine::Rect& _Actual, float _X, float _Y, float _W, float _H, const char* _What)
{
    EXPECT_NEAR(_Actual.x, _X, 1e-3f) << _What;
    EXPECT_NEAR(_Actual.y, _Y, 1e-3f) << _What;
    EXPECT_NEAR(_Actual.width, _W, 1e-3f) << _What;
    EXPECT_NEAR(_Actual.height, _H, 1e-3f) << _What;
}

} // namespace

// A 1000x300 row centred on the 1080x1920 screen: its rectangle runs from (40, 810) to (1040, 1110).
TEST_F(UiFixture, ARowCentresItsChildrenWithSpacingAndSkipsInactiveOnes)
{
    LoadInterface(R"([{"name": "Canvas", "components": [{"type": "RectTransform"}, {"type": "Canvas"}], "children": [
        {"name": "Row", "components": [{"type": "RectTransform", "m_SizeDelta": [1000, 300]},
            {"type": "HorizontalLayoutGroup", "m_Spacing": 20, "m_ChildAlignment": "MIDDLE_CENTER",
             "m_Padding": {"m_Left": 10, "m_Right": 30, "m_Top": 0, "m_Bottom": 0}}],
         "children": [
            {"name": "A", "components": [{"type": "RectTransform", "m_SizeDelta": [100, 100]}]},
            {"name": "Hidden", "active": false, "components": [{"type": "RectTransform", "m_SizeDelta": [100, 100]}]},
            {"name": "B", "components": [{"type": "RectTransform", "m_SizeDelta": [200, 50], "m_Pivot": [0, 0]}]},
            {"name": "Loose", "components": [{"type": "RectTransform", "m_SizeDelta": [10, 10]}, {"type": "LayoutElement", "m_IgnoreLayout": true}]}]}]}])");
    RunFrames(1);
    // Content 100 + 20 + 200 = 320 wide in 1000 - 40 of room: 320 left over, half on each side.
    ExpectRect(Rect("Canvas/Row/A").GetScreenRect(), 40 + 10 + 320, 910, 100, 100, "A");
    // B follows A and one gap, 370 + 100 + 20 = 490, and its 50 of height is centred on y 960, so
    // it starts at 935. Its lower-left pivot must not shift the rectangle.
    ExpectRect(Rect("Canvas/Row/B").GetScreenRect(), 40 + 10 + 320 + 120, 935, 200, 50, "B");
    ExpectRect(Rect("Canvas/Row/Loose").GetScreenRect(), 535, 955, 10, 10, "an ignored child stays put");

    // With Hidden counted the content is 100 + 20 + 100 + 20 + 200 = 440, which leaves 520 of the
    // 960, so 260 before A.
    Object("Canvas/Row/Hidden").SetActive(true);
    RunFrames(1);
    ExpectRect(Rect("Canvas/Row/A").GetScreenRect(), 40 + 10 + 260, 910, 100, 100, "A after a child appeared");
}

TEST_F(UiFixture, AColumnThatControlsSizesSharesTheSpaceByFlexibleWeights)
{
    LoadInterface(R"([{"name": "Canvas", "components": [{"type": "RectTransform"}, {"type": "Canvas"}], "children": [
        {"name": "Column", "components": [{"type": "RectTransform", "m_SizeDelta": [400, 1000]},
            {"type": "VerticalLayoutGroup", "m_Spacing": 10, "m_ChildControlWidth": true, "m_ChildControlHeight": true,
             "m_ChildForceExpandWidth": true, "m_Padding": {"m_Left": 20, "m_Right": 20, "m_Top": 40, "m_Bottom": 0}}],
         "children": [
            {"name": "Header", "components": [{"type": "RectTransform"}, {"type": "LayoutElement", "m_PreferredHeight": 150}]},
            {"name": "Body", "components": [{"type": "RectTransform"}, {"type": "LayoutElement", "m_PreferredHeight": 100, "m_FlexibleHeight": 3}]},
            {"name": "Footer", "components": [{"type": "RectTransform"}, {"type": "LayoutElement", "m_PreferredHeight": 100, "m_FlexibleHeight": 1}]}]}]}])");
    RunFrames(1);
    // The column's top is at 1460; 960 of room, 370 preferred, 590 shared 3:1.
    ExpectRect(Rect("Canvas/Column/Header").GetScreenRect(), 360, 1420 - 150, 360, 150, "Header");
    // Body gets 100 + 590 * 3/4 = 542.5 and hangs from 1260, one gap below Header's bottom at
    // 1270.
    ExpectRect(Rect("Canvas/Column/Body").GetScreenRect(), 360, 1260 - 542.5f, 360, 542.5f, "Body");
    // Footer gets 100 + 590 / 4 = 247.5 and ends at 460, the column's bottom edge.
    ExpectRect(Rect("Canvas/Column/Footer").GetScreenRect(), 360, 460, 360, 247.5f, "Footer");
}
