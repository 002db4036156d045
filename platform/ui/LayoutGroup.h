#pragma once
// Layout containers: HorizontalLayoutGroup puts its active children in a row from the left,
// VerticalLayoutGroup in a column from the top, m_Spacing apart inside m_Padding. The layout
// pass places the children every frame (their anchors become the container's top-left corner).
//   m_ChildAlignment         where the row sits in the container when it does not fill it
//   m_ChildControlWidth/...  the container sets the children's sizes (from their LayoutElement
//                            or preferred sizes); otherwise each child keeps its own size
//   m_ChildForceExpand...    children share the space left over (each gets a flexible share
//                            of at least 1)
// Children with LayoutElement.m_IgnoreLayout are left where they are.

#include "platform/core/Component.h"
#include "platform/ui/Rect.h"

namespace Engine {

class RectTransform;

struct RectOffset {
    FORGE_RECORD_TYPE(RectOffset)
public:
    float m_Left = 0.0f;
    float m_Right = 0.0f;
    float m_Top = 0.0f;
    float m_Bottom = 0.0f;
};

class LayoutGroup : public Component {
    FORGE_OBJECT_TYPE(LayoutGroup, Component)
public:
    LayoutGroup() = default;

    // Places the children of this object's rectangle (the layout pass).
    void Arrange();

    RectOffset m_Padding;
    float m_Spacing = 0.0f;
    TextAnchor m_ChildAlignment = TextAnchor::UPPER_LEFT;
    bool m_ChildControlWidth = false;
    bool m_ChildControlHeight = false;
    bool m_ChildForceExpandWidth = false;
    bool m_ChildForceExpandHeight = false;

protected:
    // 0: a row, 1: a column.
    virtual int MainAxis() const = 0;
};

class HorizontalLayoutGroup : public LayoutGroup {
    FORGE_OBJECT_TYPE(HorizontalLayoutGroup, LayoutGroup)
public:
    HorizontalLayoutGroup() = default;

protected:
    int MainAxis() const override { return 0; }
};

class VerticalLayoutGroup : public LayoutGroup {
    FORGE_OBJECT_TYPE(VerticalLayoutGroup, LayoutGroup)
public:
    VerticalLayoutGroup() = default;

protected:
    int MainAxis() const override { return 1; }
};

} // namespace Engine
