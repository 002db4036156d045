/*
 * Lists the spot's six settings by name as fields; the spot only holds these values and has no
 * behaviour of its own.
 */
#include "game/bordering/ObstacleSpot.h"
#include "platform/assets/Fields.h"

namespace Game {

FORGE_DEFINE_TYPE(ObstacleSpot)

void ObstacleSpot::DeclareFields(Fields<ObstacleSpot>& _Fields)
{
    _Fields.Add("m_Direction", &ObstacleSpot::m_Direction);
    _Fields.Add("m_Offset", &ObstacleSpot::m_Offset);
    _Fields.Add("m_Speed", &ObstacleSpot::m_Speed);
    _Fields.Add("m_Duration", &ObstacleSpot::m_Duration);
    _Fields.Add("m_Curve", &ObstacleSpot::m_Curve);
    _Fields.Add("m_ObstacleScale", &ObstacleSpot::m_ObstacleScale);
}

} // namespace Game
