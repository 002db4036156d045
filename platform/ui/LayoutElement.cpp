/*
 * Registers the component type and ties each layout setting's name to its member pointer, one pair
 * per member. LayoutGroup reads those members directly when it measures and places the children of
 * a container.
 */
#include "platform/ui/LayoutElement.h"
#include "platform/assets/Fields.h"

namespace Engine {

FORGE_DEFINE_TYPE(LayoutElement)

void LayoutElement::DeclareFields(Fields<LayoutElement>& _Fields)
{
    _Fields.Add("m_IgnoreLayout", &LayoutElement::m_IgnoreLayout);
    _Fields.Add("m_MinWidth", &LayoutElement::m_MinWidth);
    _Fields.Add("m_MinHeight", &LayoutElement::m_MinHeight);
    _Fields.Add("m_PreferredWidth", &LayoutElement::m_PreferredWidth);
    _Fields.Add("m_PreferredHeight", &LayoutElement::m_PreferredHeight);
    _Fields.Add("m_FlexibleWidth", &LayoutElement::m_FlexibleWidth);
    _Fields.Add("m_FlexibleHeight", &LayoutElement::m_FlexibleHeight);
}

} // namespace Engine
