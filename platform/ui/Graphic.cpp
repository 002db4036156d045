/*
 * Registers the fields shared by drawable elements and finds their rectangle by casting the
 * object's transform, which gives nullptr for a plain one.
 */
#include "platform/ui/Graphic.h"
#include "platform/assets/Fields.h"
#include "platform/ui/RectTransform.h"

namespace Engine {

FORGE_DEFINE_TYPE(Graphic)

void Graphic::DeclareFields(Fields<Graphic>& _Fields)
{
    _Fields.Add("m_Color", &Graphic::m_Color);
    _Fields.Add("m_RaycastTarget", &Graphic::m_RaycastTarget);
}

RectTransform* Graphic::GetRectTransform() const { return ObjectCast<RectTransform>(GetTransform()); }

} // namespace Engine
