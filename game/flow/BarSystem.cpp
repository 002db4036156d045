/*
 * Exposes the bar's parts and its colour steps as fields and passes them, with the given
 * precision, to ShowPrecision, which does the drawing.
 */
#include "game/flow/BarSystem.h"
#include "platform/assets/Fields.h"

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

// Text, mask and image are dereferenced here, so they must be assigned before the first call.
void BarSystem::SetPrecision(float _Precision) { ShowPrecision(*m_PrecisionText, *m_FillMask, *m_FillImage, m_Steps, _Precision); }

} // namespace Game
