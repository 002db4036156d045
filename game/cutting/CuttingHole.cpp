/*
 * Samples the hole's path into plate coordinates, so that cutting and the level checks work from
 * the same points.
 */
#include "game/cutting/CuttingHole.h"
#include "game/bordering/ObstacleSpot.h"
#include "platform/assets/Fields.h"
#include "platform/geometry/BezierPath.h"

namespace Game {

FORGE_DEFINE_TYPE(CuttingHole)

void CuttingHole::DeclareFields(Fields<CuttingHole>& _Fields)
{
    _Fields.Add("m_Path", &CuttingHole::m_Path);
    _Fields.Add("m_ObstacleSpots", &CuttingHole::m_ObstacleSpots);
}

std::vector<Vector3> CuttingHole::GetOutline(float _Spacing) const
{
    std::vector<Vector3> points;
    // _Spacing must be above zero, or d never reaches the length. A path 0.12 long at spacing 0.05
    // gives points at 0, 0.05 and 0.10.
    const float length = m_Path->GetLength();
    // Accumulated in float: the number of points depends on it.
    for (float d = 0.0f; d < length; d += _Spacing) {
        const Vector3 p = m_Path->GetPointAtDistance(d, EndOfPathInstruction::LOOP);
        points.emplace_back(p.x, 0.0f, p.y);
    }
    return points;
}

} // namespace Game
