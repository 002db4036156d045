#include "game/data/MetalData.h"
#include "platform/assets/Fields.h"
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
}

} // namespace Game
