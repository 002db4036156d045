#pragma once
// LayoutElement: what an element asks of the layout container it sits in. Sizes below zero
// are unset: the container then uses the element's graphic's preferred size (a picture's
// natural size, a text's size on one line per "\n").

#include "platform/core/Component.h"

namespace Engine {

class LayoutElement : public Component {
    FORGE_OBJECT_TYPE(LayoutElement, Component)
public:
    LayoutElement() = default;

    bool m_IgnoreLayout = false;
    float m_MinWidth = -1.0f;
    float m_MinHeight = -1.0f;
    float m_PreferredWidth = -1.0f;
    float m_PreferredHeight = -1.0f;
    // Shares of the space left over once every preferred size is met.
    float m_FlexibleWidth = -1.0f;
    float m_FlexibleHeight = -1.0f;
};

} // namespace Engine
