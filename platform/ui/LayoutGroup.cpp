/*
 * Places a container's children in a row or column by writing their anchors, size deltas and
 * anchored positions. Arrange gathers the children that take part, asks SizesOf for their sizes on
 * both axes, divides the main axis into slots and fits the cross axis child by child. Row and
 * column share this code through the axis index MainAxis returns. Results wait in a local list for
 * the last loop, so the sizes are read before a child is changed.
 */
#include "platform/ui/LayoutGroup.h"
#include "platform/assets/Fields.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/RectTransform.h"

#include <algorithm>
#include <vector>

namespace Engine {

FORGE_DEFINE_TYPE(RectOffset)
FORGE_DEFINE_TYPE(LayoutGroup)
FORGE_DEFINE_TYPE(HorizontalLayoutGroup)
FORGE_DEFINE_TYPE(VerticalLayoutGroup)

void RectOffset::DeclareFields(Fields<RectOffset>& _Fields)
{
    _Fields.Add("m_Left", &RectOffset::m_Left);
    _Fields.Add("m_Right", &RectOffset::m_Right);
    _Fields.Add("m_Top", &RectOffset::m_Top);
    _Fields.Add("m_Bottom", &RectOffset::m_Bottom);
}

void LayoutGroup::DeclareFields(Fields<LayoutGroup>& _Fields)
{
    _Fields.Add("m_Padding", &LayoutGroup::m_Padding);
    _Fields.Add("m_Spacing", &LayoutGroup::m_Spacing);
    _Fields.Add("m_ChildAlignment", &LayoutGroup::m_ChildAlignment);
    _Fields.Add("m_ChildControlWidth", &LayoutGroup::m_ChildControlWidth);
    _Fields.Add("m_ChildControlHeight", &LayoutGroup::m_ChildControlHeight);
    _Fields.Add("m_ChildForceExpandWidth", &LayoutGroup::m_ChildForceExpandWidth);
    _Fields.Add("m_ChildForceExpandHeight", &LayoutGroup::m_ChildForceExpandHeight);
}

void HorizontalLayoutGroup::DeclareFields(Fields<HorizontalLayoutGroup>&) {}
void VerticalLayoutGroup::DeclareFields(Fields<VerticalLayoutGroup>&) {}

namespace {

// SizesOf keeps min <= preferred, which the shrinking and the std::clamp in Arrange rely on.
struct AxisSizes {
    float min = 0.0f;
    float preferred = 0.0f;
    float flexible = 0.0f;
};

struct Child {
    RectTransform* rect;
    AxisSizes axes[2];
    Vector2 size;     // what it gets
    Vector2 position; // top-left corner from the inner area's top-left, y down
};

// Sizes on one axis (0 width, 1 height). A child the container does not control reports its
// current size as both minimum and preferred, so its slot cannot shrink below it, though a
// flexible share can still widen the slot around it.
AxisSizes SizesOf(RectTransform& _Child, int _Axis, bool _Controlled, bool _ForceExpand)
{
    const GameObject& object = *_Child.GetGameObject();
    const LayoutElement* element = object.GetComponent<LayoutElement>();
    if (element && !element->IsEnabled()) element = nullptr;
    AxisSizes sizes;
    const float elementMin = element ? (_Axis == 0 ? element->m_MinWidth : element->m_MinHeight) : -1.0f;
    const float elementPreferred = element ? (_Axis == 0 ? element->m_PreferredWidth : element->m_PreferredHeight) : -1.0f;
    const float elementFlexible = element ? (_Axis == 0 ? element->m_FlexibleWidth : element->m_FlexibleHeight) : -1.0f;
    if (_Controlled) {
        float preferred = 0.0f;
        if (elementPreferred >= 0.0f) {
            preferred = elementPreferred;
        } else if (const Graphic* graphic = object.GetComponent<Graphic>(); graphic && graphic->IsEnabled()) {
            preferred = graphic->GetPreferredSize()[_Axis];
        }
        sizes.min = std::max(0.0f, elementMin);
        // A minimum above the preferred size wins: 80 and 50 give 80 and 80.
        sizes.preferred = std::max(sizes.min, preferred);
    } else {
        sizes.min = sizes.preferred = _Child.GetRect().Size()[_Axis];
    }
    sizes.flexible = std::max(0.0f, elementFlexible);
    if (_ForceExpand) sizes.flexible = std::max(sizes.flexible, 1.0f);
    return sizes;
}

} // namespace

void LayoutGroup::Arrange()
{
    auto* container = ObjectCast<RectTransform>(GetTransform());
    if (!container) return;
    const int main = MainAxis();
    const int cross = 1 - main;
    const bool control[2] = {m_ChildControlWidth, m_ChildControlHeight};
    const bool expand[2] = {m_ChildForceExpandWidth, m_ChildForceExpandHeight};
    const Vector2 anchor = AnchorFraction(m_ChildAlignment);
    // Fractions along x to the right and y downwards.
    const float alignment[2] = {anchor.x, 1.0f - anchor.y};

    std::vector<Child> children;
    for (Transform* transform : container->GetChildren()) {
        auto* rect = ObjectCast<RectTransform>(transform);
        if (!rect || !rect->GetGameObject()->IsActiveSelf()) continue;
        if (const auto* element = rect->GetGameObject()->GetComponent<LayoutElement>(); element && element->IsEnabled() && element->m_IgnoreLayout) continue;
        Child child{rect, {}, Vector2(0.0f), Vector2(0.0f)};
        for (int axis = 0; axis < 2; ++axis) child.axes[axis] = SizesOf(*rect, axis, control[axis], expand[axis]);
        children.push_back(child);
    }
    // Past this point there is at least one child, so size() - 1 below cannot wrap around.
    if (children.empty()) return;

    const Rect outer = container->GetRect();
    const Vector2 inner(outer.width - m_Padding.m_Left - m_Padding.m_Right, outer.height - m_Padding.m_Top - m_Padding.m_Bottom);

    // Along the main axis: preferred sizes, grown by flexible shares or shrunk towards the minimums.
    const float spacing = m_Spacing * static_cast<float>(children.size() - 1);
    float totalMin = spacing, totalPreferred = spacing, totalFlexible = 0.0f;
    for (const Child& child : children) {
        totalMin += child.axes[main].min;
        totalPreferred += child.axes[main].preferred;
        totalFlexible += child.axes[main].flexible;
    }
    const float available = inner[main];
    float leftover = 0.0f;
    std::vector<float> slots;
    for (const Child& child : children) {
        const AxisSizes& sizes = child.axes[main];
        // With room to spare, preferred 50 and 100 plus spacing 10 make 160; in 200 the extra 40
        // goes by shares 1 and 3, giving slots of 60 and 130.
        if (available >= totalPreferred) {
            slots.push_back(sizes.preferred + (totalFlexible > 0.0f ? (available - totalPreferred) * sizes.flexible / totalFlexible : 0.0f));
        } else {
            // Minimums 20 and 40 with the same spacing make 70, so an available 115 gives t = 45 /
            // 90 = 0.5 and slots of 35 and 70. Below the total minimum t stays 0.
            const float span = totalPreferred - totalMin;
            const float t = span > 0.0f ? std::clamp((available - totalMin) / span, 0.0f, 1.0f) : 0.0f;
            slots.push_back(sizes.min + (sizes.preferred - sizes.min) * t);
        }
    }
    float used = spacing;
    for (float slot : slots) used += slot;
    // Above zero when there is room but no flexible share, below zero when even the minimums do
    // not fit. The alignment then decides which end overflows: 0 the far end, 1 the start, 0.5
    // both.
    leftover = available - used;

    float at = leftover * alignment[main];
    for (size_t i = 0; i < children.size(); ++i) {
        Child& child = children[i];
        const Vector2 current = child.rect->GetRect().Size();
        child.size[main] = control[main] ? slots[i] : current[main];
        child.position[main] = at + (slots[i] - child.size[main]) * alignment[main];
        at += slots[i] + m_Spacing;

        const AxisSizes& sizes = child.axes[cross];
        if (control[cross]) {
            // A child with a flexible share fills the inner area; without one it stops at its
            // preferred size. Neither goes below the minimum, even if it sticks out of the
            // padding.
            child.size[cross] = sizes.flexible > 0.0f ? std::max(inner[cross], sizes.min) : std::clamp(inner[cross], sizes.min, sizes.preferred);
        } else {
            child.size[cross] = current[cross];
        }
        child.position[cross] = (inner[cross] - child.size[cross]) * alignment[cross];
    }

    // With both anchors on one point the parent's size no longer enters the child's, so the size
    // delta is the size itself.
    const Vector2 topLeft(0.0f, 1.0f);
    for (const Child& child : children) {
        RectTransform& rect = *child.rect;
        if (rect.GetAnchorMin() != topLeft) rect.SetAnchorMin(topLeft);
        if (rect.GetAnchorMax() != topLeft) rect.SetAnchorMax(topLeft);
        if (rect.GetSizeDelta() != child.size) rect.SetSizeDelta(child.size);
        const Vector2 pivot = rect.GetPivot();
        // From the container's top-left corner to the child's pivot, y up. Left padding 10,
        // position 20, width 40 and pivot 0.5 give x = 50; top padding 10, position 0 and height
        // 30 give y = -25.
        const Vector2 anchored(m_Padding.m_Left + child.position.x + pivot.x * child.size.x,
                               -(m_Padding.m_Top + child.position.y + (1.0f - pivot.y) * child.size.y));
        if (rect.GetAnchoredPosition() != anchored) rect.SetAnchoredPosition(anchored);
    }
}

} // namespace Engine
