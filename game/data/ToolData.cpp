/*
 * Binds a tool's template and its button icon to their asset field names.
 */
#include "game/data/ToolData.h"
#include "platform/assets/Fields.h"
#include "platform/ui/Sprite.h"

namespace Game {

FORGE_DEFINE_TYPE(ToolData)

void ToolData::DeclareFields(Fields<ToolData>& _Fields)
{
    _Fields.Add("m_Tool", &ToolData::m_Tool);
    _Fields.Add("m_Icon", &ToolData::m_Icon);
}

} // namespace Game
