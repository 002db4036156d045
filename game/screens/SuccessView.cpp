/*
 * Hands a level's result on: the single percentage to the bar, the percentage and picture lists to
 * the icon row.
 */
#include "game/screens/SuccessView.h"
#include "game/screens/BarSystem.h"
#include "game/screens/PictoSystem.h"
#include "platform/assets/Fields.h"

namespace Game {

FORGE_DEFINE_TYPE(SuccessView)

void SuccessView::DeclareFields(Fields<SuccessView>& _Fields)
{
    _Fields.Add("m_PictoSystem", &SuccessView::m_PictoSystem);
    _Fields.Add("m_BarSystem", &SuccessView::m_BarSystem);
}

void SuccessView::SetSuccessData(float _MaxPercent, const std::vector<float>& _Percents, const std::vector<std::shared_ptr<const Sprite>>& _Pictos)
{
    m_BarSystem->SetPrecision(_MaxPercent);
    // Lists of unequal length add no icons, though the bar has already been set.
    m_PictoSystem->InitPictoSystem(_Percents, _Pictos);
}

} // namespace Game
