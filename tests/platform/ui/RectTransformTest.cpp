/*
 * Checks how anchors, pivot, size and anchored position place a RectTransform inside its parent,
 * and how changes to it or above it carry through. The tests load a small canvas from JSON, change
 * rectangles through their setters and compare the results in screen pixels, mostly after running
 * a frame. Two parameterized suites hold the tables: one of placements, one of changes made above
 * a nested rectangle. The screen has the canvas's reference size, so canvas units, world units and
 * pixels agree, and the panel's centre is at (540, 460).
 */
#include "platform/assets/Instantiate.h"
#include "platform/core/ObjectFunctions.h"
#include "platform/math/Rotation.h"
#include "tests/platform/ui/UiFixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>

using namespace Engine;
using namespace TestSupport;

namespace {

// A 1000x800 panel with its lower-left corner at screen (40, 60), holding one child whose
// rectangle fields each case sets.
const char* c_Interface = R"([{"name": "Canvas", "components": [{"type": "RectTransform"}, {"type": "Canvas"}], "children": [
    {"name": "Panel", "components": [{"type": "RectTransform", "m_AnchorMin": [0, 0], "m_AnchorMax": [0, 0], "m_Pivot": [0, 0],
                                      "m_AnchoredPosition": [40, 60], "m_SizeDelta": [1000, 800]}],
     "children": [{"name": "Child", "components": [{"type": "RectTransform"}]}]}]}])";

struct PlacementCase {
    const char* what;
    Vector2 anchorMin, anchorMax, pivot, anchored, sizeDelta;
    Engine::Rect screen;
};

void PrintTo(const PlacementCase& _Case, std::ostream* _Out) { *_Out << _Case.what; }

} // namespace

// UiFixture already brings in the GoogleTest base class, so only the parameter interface is added;
// TestWithParam would bring in a second one.
class RectPlacement : public UiFixture, public ::testing::WithParamInterface<PlacementCase> {};

TEST_P(RectPlacement, AnchorsPivotAndSizeGiveTheScreenRectangle)
{
    const PlacementCase& c = GetParam();
    LoadInterface(c_Interface);
    // Rect throws when the path is not found or the object has a plain Transform, so a mistake in
    // the JSON ends the test here.
    RectTransform& child = Rect("Canvas/Panel/Child");
    child.SetAnchorMin(c.anchorMin);
    child.SetAnchorMax(c.anchorMax);
    child.SetPivot(c.pivot);
    child.SetSizeDelta(c.sizeDelta);
    child.SetAnchoredPosition(c.anchored);
    RunFrames(1);
    const Engine::Rect rect = child.GetScreenRect();
    EXPECT_NEAR(rect.x, c.screen.x, 1e-3f) << c.what;
    EXPECT_NEAR(rect.y, c.screen.y, 1e-3f) << c.what;
    EXPECT_NEAR(rect.width, c.screen.width, 1e-3f) << c.what;
    EXPECT_NEAR(rect.height, c.screen.height, 1e-3f) << c.what;
}

INSTANTIATE_TEST_SUITE_P(Cases, RectPlacement,
                         ::testing::Values(PlacementCase{"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 50}, {490, 435, 100, 50}},
                                           PlacementCase{"top-left pivot", {0, 1}, {0, 1}, {0, 1}, {10, -20}, {100, 50}, {50, 790, 100, 50}},
                                           PlacementCase{"stretched with margins", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -40}, {50, 80, 980, 760}},
                                           PlacementCase{"stretched across the top", {0, 1}, {1, 1}, {0.5f, 1}, {0, -5}, {0, 30}, {40, 825, 1000, 30}},
                                           PlacementCase{"pivot off-centre", {1, 0}, {1, 0}, {0.25f, 0.75f}, {0, 0}, {40, 40}, {1030, 30, 40, 40}}));

TEST_F(UiFixture, MovesThroughTheTransformBecomeTheAnchoredPosition)
{
    LoadInterface(c_Interface);
    RunFrames(1);
    RectTransform& child = Rect("Canvas/Panel/Child");
    child.SetLocalPosition(child.GetLocalPosition() + Vector3(30, -10, 0));
    // No frame runs in between: the move has to show in the anchored position at once. The child
    // is anchored at the panel's centre, so both offsets are the same.
    EXPECT_EQ(child.GetAnchoredPosition(), Vector2(30, -10));
    child.SetPosition(Vector3(100, 100, 0)); // world = screen pixels
    RunFrames(1);
    // The anchored position is measured from the panel's centre at (540, 460), which gives (-440,
    // -360).
    EXPECT_EQ(child.GetAnchoredPosition(), Vector2(100 - 540, 100 - 460));
    // The panel grows: the child keeps its offset from the panel's centre.
    Rect("Canvas/Panel").SetSizeDelta({1200, 800});
    RunFrames(1);
    // The wider panel has its centre at 40 + 600 = 640, and the kept offset of -440 gives 200.
    EXPECT_NEAR(child.GetPosition().x, 200, 1e-3f);
}

TEST_F(UiFixture, RotatedAndScaledElementsAreHitWhereTheyAreDrawn)
{
    LoadInterface(c_Interface);
    RectTransform& child = Rect("Canvas/Panel/Child");
    child.SetSizeDelta({400, 40});
    child.SetLocalRotation(Euler(0, 0, 90)); // now tall and thin around (540, 460)
    RunFrames(1);
    // The turned rectangle covers x 520 to 560 and y 260 to 660. This point lies outside the
    // unturned one and the next point inside it, so a test that ignored the rotation would fail on
    // both.
    EXPECT_TRUE(child.ContainsScreenPoint({540, 640}));
    EXPECT_FALSE(child.ContainsScreenPoint({700, 460}));
    child.SetLocalScale(Vector3(0.0f)); // scaled to nothing: never hit
    // The point is the element's own centre, which would be hit at a normal scale. A scale of zero
    // has no inverse to map the point back with, so it needs an answer of its own.
    EXPECT_FALSE(child.ContainsScreenPoint({540, 460}));
}

TEST_F(UiFixture, CopiesPlacedAtAWorldPositionStayThere)
{
    LoadInterface(c_Interface);
    RunFrames(1);
    GameObject* copy = Instantiate(Object("Canvas/Panel/Child"), Vector3(300, 200, 0), QuaternionIdentity, Rect("Canvas/Panel").GetTransform());
    // The frame gives layout a chance to move the copy. It has to stay at the world position, not
    // at (300, 200) measured within the panel.
    RunFrames(1);
    EXPECT_NEAR(copy->GetTransform()->GetPosition().x, 300, 1e-3f);
    EXPECT_NEAR(copy->GetTransform()->GetPosition().y, 200, 1e-3f);
}

namespace {

// A stretched child inside the panel, 20 by 40 smaller, and a grandchild filling the child.
const char* c_Nested = R"([{"name": "Canvas", "components": [{"type": "RectTransform"}, {"type": "Canvas"}], "children": [
    {"name": "Panel", "components": [{"type": "RectTransform", "m_AnchorMin": [0, 0], "m_AnchorMax": [0, 0], "m_Pivot": [0, 0],
                                      "m_AnchoredPosition": [40, 60], "m_SizeDelta": [1000, 800]}],
     "children": [{"name": "Child", "components": [{"type": "RectTransform", "m_AnchorMin": [0, 0], "m_AnchorMax": [1, 1], "m_SizeDelta": [-20, -40]}],
                   "children": [{"name": "Inner", "components": [{"type": "RectTransform", "m_AnchorMin": [0, 0], "m_AnchorMax": [1, 1], "m_SizeDelta": [0, 0]}]}]}]},
    {"name": "Plain"}]}])";

// The references point into the loaded scene and are valid only as long as its objects live.
struct Nested {
    RectTransform& panel;
    RectTransform& child;
    RectTransform& inner;
    // This object has no RectTransform, so it offers its children no rectangle to stretch over.
    Transform& plain;
};

struct ChangeAbove {
    const char* what;
    std::function<void(const Nested&)> change;
    Vector2 innerSize;                    // the grandchild's size right after the change
    std::optional<Vector2> innerOnScreen; // its lower-left corner on screen after a frame
};

void PrintTo(const ChangeAbove& _Case, std::ostream* _Out) { *_Out << _Case.what; }

} // namespace

class RectFollowsItsParents : public UiFixture, public ::testing::WithParamInterface<ChangeAbove> {};

// Rectangles are worked out once and kept: whatever changes above an element reaches it at once,
// without waiting for a layout pass.
TEST_P(RectFollowsItsParents, AChangeAboveReachesAKeptRectangle)
{
    const ChangeAbove& c = GetParam();
    LoadInterface(c_Nested);
    RunFrames(1);
    const Nested nested{Rect("Canvas/Panel"), Rect("Canvas/Panel/Child"), Rect("Canvas/Panel/Child/Inner"), *Object("Canvas/Plain").GetTransform()};
    // Besides checking the start, 1000 - 20 by 800 - 40, this read makes the rectangle be worked
    // out before the change, so a stale kept value would show up below.
    ASSERT_EQ(nested.inner.GetRect().Size(), Vector2(980, 760));
    c.change(nested);
    // Read before the next frame, so a rectangle that was refreshed only by layout would fail
    // here.
    EXPECT_EQ(nested.inner.GetRect().Size(), c.innerSize) << c.what;
    RunFrames(1);
    EXPECT_EQ(nested.inner.GetRect().Size(), c.innerSize) << c.what << ", after a frame";
    if (c.innerOnScreen) {
        const Engine::Rect screen = nested.inner.GetScreenRect();
        EXPECT_NEAR(screen.x, c.innerOnScreen->x, 1e-3f) << c.what;
        EXPECT_NEAR(screen.y, c.innerOnScreen->y, 1e-3f) << c.what;
    }
}

// In "the child's anchors" the span is half of 1000, so the width is 500 - 20 = 480. In "the
// child's height" axis 1 is the vertical one, and a height of 100 around the centre at 460 puts
// the lower edge at 410. Both moves pass false to SetParent, so the anchors and size delta are
// applied to the new parent: the whole panel in one case, and a size of zero under the plain
// object, where no screen position is checked.
INSTANTIATE_TEST_SUITE_P(Cases, RectFollowsItsParents,
                         ::testing::Values(ChangeAbove{"the panel resized", [](const Nested& _N) { _N.panel.SetSizeDelta({500, 400}); }, {480, 360}, Vector2(50, 80)},
                                           ChangeAbove{"the child's anchors", [](const Nested& _N) { _N.child.SetAnchorMax({0.5f, 1}); }, {480, 760}, Vector2(50, 80)},
                                           ChangeAbove{"the child's height", [](const Nested& _N) { _N.child.SetSizeWithCurrentAnchors(1, 100); }, {980, 100}, Vector2(50, 410)},
                                           ChangeAbove{"moved under the panel", [](const Nested& _N) { _N.inner.SetParent(&_N.panel, false); }, {1000, 800}, Vector2(40, 60)},
                                           ChangeAbove{"moved under a plain object", [](const Nested& _N) { _N.inner.SetParent(&_N.plain, false); }, {0, 0}, std::nullopt}));
