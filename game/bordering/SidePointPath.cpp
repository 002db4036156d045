/*
 * Declares the points and the polygon as fields and passes inside tests on to the shared geometry
 * helper.
 */
#include "game/bordering/SidePointPath.h"
#include "packages/custom/Geometry.h"
#include "platform/assets/Fields.h"

namespace Game {

FORGE_DEFINE_TYPE(SidePointPath)

void SidePointPath::DeclareFields(Fields<SidePointPath>& _Fields)
{
    _Fields.Add("m_PathPoints", &SidePointPath::m_PathPoints);
    _Fields.Add("m_PathPolygon", &SidePointPath::m_PathPolygon);
}

// z is dropped, so positions that differ only in z get the same answer.
bool SidePointPath::IsInsidePath(const Vector3& _Position) const { return IsPointInPolygon(Vector2(_Position.x, _Position.y), m_PathPolygon); }

bool SidePointPath::IsPointInPolygon(const Vector2& _P, const std::vector<Vector2>& _Polygon)
{
    return CustomPackages::Geometry::IsPointInPolygon(_P, _Polygon);
}

} // namespace Game
