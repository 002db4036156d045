/*
 * Checks how nested canvas groups combine, first in the state computed for one object, then in the
 * list of visible elements and the drawn vertices. The interface puts Inner (0.4) inside Outer
 * (0.5), and below them Own (0.8), which ignores its parents. Both tests load it; the second
 * changes two groups before it looks at the result.
 */
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/UiDrawList.h"
#include "tests/platform/ui/UiFixture.h"

#include <gtest/gtest.h>

using namespace Engine;
using namespace TestSupport;

namespace {

const char* c_Interface = R"([{"name": "Canvas", "components": [{"type": "RectTransform"}, {"type": "Canvas"}], "children": [
    {"name": "Outer", "components": [{"type": "RectTransform"}, {"type": "CanvasGroup", "m_Alpha": 0.5}], "children": [
        {"name": "Inner", "components": [{"type": "RectTransform"}, {"type": "CanvasGroup", "m_Alpha": 0.4, "m_Interactable": false}], "children": [
            {"name": "Dot", "components": [{"type": "RectTransform"}, {"type": "Image", "m_Color": [1, 1, 1, 0.5]}]},
            {"name": "Own", "components": [{"type": "RectTransform"},
                                           {"type": "CanvasGroup", "m_Alpha": 0.8, "m_IgnoreParentGroups": true}], "children": [
                {"name": "Free", "components": [{"type": "RectTransform"}, {"type": "Image"}]}]}]}]}]}])";

// Returns the opacity of the first element with this path, or -1 if none is listed. No expected
// opacity is negative, so a missing element fails the comparison.
float OpacityOf(const std::vector<UiElementInfo>& _Elements, const std::string& _Path)
{
    for (const UiElementInfo& element : _Elements) {
        if (element.path == _Path) return element.opacity;
    }
    return -1.0f;
}

} // namespace

TEST_F(UiFixture, NestedGroupsMultiplyTheirOpacityAndAndTheirSwitches)
{
    LoadInterface(c_Interface);
    const GroupState dot = GroupState::Of(Object("Canvas/Outer/Inner/Dot"));
    // Outer times Inner: 0.5 * 0.4 = 0.2.
    EXPECT_FLOAT_EQ(dot.alpha, 0.2f);
    // One group that is switched off is enough, here Inner, although Outer stays on.
    EXPECT_FALSE(dot.interactable);
    EXPECT_TRUE(dot.blocksRaycasts);
    const GroupState free = GroupState::Of(Object("Canvas/Outer/Inner/Own/Free"));
    // Had the parents counted, this would be 0.5 * 0.4 * 0.8 = 0.16.
    EXPECT_FLOAT_EQ(free.alpha, 0.8f) << "a group that ignores its parents starts afresh";
    EXPECT_TRUE(free.interactable);

    const auto elements = Ui().CollectVisible();
    // The group's 0.2 times the 0.5 in the image's colour.
    EXPECT_FLOAT_EQ(OpacityOf(elements, "Canvas/Outer/Inner/Dot"), 0.1f) << "times the image's own alpha";
    EXPECT_FLOAT_EQ(OpacityOf(elements, "Canvas/Outer/Inner/Own/Free"), 0.8f);

    // What is drawn carries the same opacity.
    UiDrawList list;
    Ui().BuildDrawList(list);
    // Two images of four vertices each, drawn in tree order: Dot has 0 to 3 and Free has 4 to 7.
    ASSERT_EQ(list.GetVertices().size(), 8u);
    EXPECT_FLOAT_EQ(list.GetVertices()[0].color.a, 0.1f);
    EXPECT_FLOAT_EQ(list.GetVertices()[4].color.a, 0.8f);
}

TEST_F(UiFixture, AFullyTransparentGroupHidesItsSubtree)
{
    LoadInterface(c_Interface);
    Object("Canvas/Outer").GetComponent<CanvasGroup>()->m_Alpha = 0.0f;
    // Otherwise Free would start afresh at 0.8 and stay visible inside the transparent group.
    Object("Canvas/Outer/Inner/Own").GetComponent<CanvasGroup>()->m_IgnoreParentGroups = false;
    EXPECT_TRUE(Ui().CollectVisible().empty());
    UiDrawList list;
    Ui().BuildDrawList(list);
    EXPECT_TRUE(list.GetVertices().empty());
}
