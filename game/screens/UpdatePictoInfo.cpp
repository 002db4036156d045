/*
 * Writes a picture and a percentage into one icon's image and text.
 */
#include "game/screens/UpdatePictoInfo.h"
#include "game/core/Format.h"
#include "platform/assets/Fields.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace Game {

FORGE_DEFINE_TYPE(UpdatePictoInfo)

void UpdatePictoInfo::DeclareFields(Fields<UpdatePictoInfo>& _Fields)
{
    _Fields.Add("m_Picto", &UpdatePictoInfo::m_Picto);
    _Fields.Add("m_Text", &UpdatePictoInfo::m_Text);
}

void UpdatePictoInfo::SetPicto(const std::shared_ptr<const Sprite>& _Picture) { m_Picto->m_Sprite = _Picture; }

void UpdatePictoInfo::SetPercent(float _Percent)
{
    m_Text->SetEnabled(true);
    // The value is already in percent, not a fraction; PictoSystem rounds it before the call.
    m_Text->m_Text = FormatFloat(_Percent) + "%";
}

} // namespace Game
