/*
 * Shows a precision between 0 and 1 as a percentage, a fill and a band colour; the component hands
 * its own widgets to a free function, so a screen can draw the same bar without a BarSystem.
 */
#include "game/screens/BarSystem.h"
#include "game/core/Format.h"
#include "platform/assets/Fields.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace Game {

FORGE_DEFINE_TYPE(BarSystem)
FORGE_DEFINE_TYPE(BarSystem::PrecisionStep)

void BarSystem::PrecisionStep::DeclareFields(Fields<PrecisionStep>& _Fields)
{
    _Fields.Add("m_PercentRange", &PrecisionStep::m_PercentRange);
    _Fields.Add("m_Color", &PrecisionStep::m_Color);
}

void BarSystem::DeclareFields(Fields<BarSystem>& _Fields)
{
    _Fields.Add("m_PrecisionText", &BarSystem::m_PrecisionText);
    _Fields.Add("m_FillMask", &BarSystem::m_FillMask);
    _Fields.Add("m_FillImage", &BarSystem::m_FillImage);
    _Fields.Add("m_Steps", &BarSystem::m_Steps);
}

void BarSystem::SetPrecision(float _Precision) { ShowPrecision(*m_PrecisionText, *m_FillMask, *m_FillImage, m_Steps, _Precision); }

void ShowPrecision(Text& _PrecisionText, Image& _FillMask, Image& _FillImage, const std::vector<BarSystem::PrecisionStep>& _Steps, float _Precision)
{
    _PrecisionText.m_Text = FormatTwoDecimals(_Precision * 100.0f) + "%";
    _FillMask.m_FillAmount = _Precision;
    // The first match wins and both ends count: with bands 0 to 0.5 and 0.5 to 1, a value of 0.5
    // takes the first colour.
    for (const BarSystem::PrecisionStep& step : _Steps) {
        if (step.m_PercentRange.x <= _Precision && _Precision <= step.m_PercentRange.y) {
            _FillImage.m_Color = step.m_Color;
            return;
        }
    }
}

} // namespace Game
