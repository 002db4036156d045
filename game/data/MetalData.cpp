/*
 * Binds a metal's authored values to their asset field names, then checks that the cooling values
 * can work together and reports each bad one through the load context.
 */
#include "game/data/MetalData.h"
#include "game/core/Format.h"
#include "platform/assets/Fields.h"
#include "platform/assets/LoadContext.h"
#include "platform/render/Material.h"

namespace Game {

FORGE_DEFINE_TYPE(MetalData)

void MetalData::DeclareFields(Fields<MetalData>& _Fields)
{
    _Fields.Add("m_Color", &MetalData::m_Color);
    _Fields.Add("m_BloomColor", &MetalData::m_BloomColor);
    _Fields.Add("m_BloomIntensity", &MetalData::m_BloomIntensity);
    _Fields.Add("m_Material", &MetalData::m_Material);
    _Fields.Add("m_SparksColor", &MetalData::m_SparksColor);
    _Fields.Add("m_SparksTrailColor", &MetalData::m_SparksTrailColor);
    _Fields.Add("m_DotLineColor", &MetalData::m_DotLineColor);
    _Fields.Add("m_ObstacleMaterial", &MetalData::m_ObstacleMaterial);
    _Fields.Add("m_CoolingGlow", &MetalData::m_CoolingGlow);
    _Fields.Add("m_CoolingDuration", &MetalData::m_CoolingDuration);
}

void MetalData::CheckLoaded(const LoadContext& _Context) const
{
    // The negated comparison also rejects NaN, for which a plain test for below 0 would be false;
    // exactly 0 passes.
    if (!(m_CoolingGlow >= 0.0f)) _Context.FailField("m_CoolingGlow", FormatFloat(m_CoolingGlow) + " is out of range: 0 or more");
    if (!(m_CoolingDuration >= 0.0f)) _Context.FailField("m_CoolingDuration", FormatFloat(m_CoolingDuration) + " is out of range: 0 or more seconds");
    // A glow of 0.5 with a duration of 0 passes both checks above but is reported here, while the
    // defaults of 0 and 0 pass.
    if (m_CoolingGlow > 0.0f && !(m_CoolingDuration > 0.0f)) _Context.FailField("m_CoolingDuration", "a metal with m_CoolingGlow needs a cooling time above 0");
}

} // namespace Game
