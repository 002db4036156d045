/*
 * Places the pass marker along the bar and draws the precision by giving ShowPrecision this
 * screen's own text, mask, image and colour bands.
 */
#include "game/screens/ValidationView.h"
#include "platform/assets/Fields.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace Game {

FORGE_DEFINE_TYPE(ValidationView)

void ValidationView::DeclareFields(Fields<ValidationView>& _Fields)
{
    _Fields.Add("m_PrecisionText", &ValidationView::m_PrecisionText);
    _Fields.Add("m_FillMask", &ValidationView::m_FillMask);
    _Fields.Add("m_FillImage", &ValidationView::m_FillImage);
    _Fields.Add("m_Steps", &ValidationView::m_Steps);
    _Fields.Add("m_BarTr", &ValidationView::m_BarTr);
    _Fields.Add("m_ThresholdTr", &ValidationView::m_ThresholdTr);
}

void ValidationView::SetThreshold(float _Threshold)
{
    // Only x is computed; y is read back so the marker keeps its height.
    const float y = m_ThresholdTr->GetAnchoredPosition().y;
    // On a bar 400 wide, a threshold of 0.7 puts the marker at x = 280.
    m_ThresholdTr->SetAnchoredPosition(Vector2(m_BarTr->GetRect().width * _Threshold, y));
}

void ValidationView::SetPrecision(float _Precision) { ShowPrecision(*m_PrecisionText, *m_FillMask, *m_FillImage, m_Steps, _Precision); }

} // namespace Game
