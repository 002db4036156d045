#pragma once
// SidePointPath: a path of points beside the work and the polygon that outlines it, for
// placing decorations; IsInsidePath tells whether a point falls inside the polygon.

#include "game/core/EngineNames.h"
#include "platform/core/Component.h"
#include "platform/core/TypeInfo.h"
#include "platform/math/MathTypes.h"

#include <vector>

namespace Game {

class SidePointPath : public Component {
    FORGE_OBJECT_TYPE(SidePointPath, Component)
public:
    std::vector<Vector3> m_PathPoints;
    std::vector<Vector2> m_PathPolygon;

    // Tests (x, y) of _Position against m_PathPolygon.
    bool IsInsidePath(const Vector3& _Position) const;
    // A bounding-box rejection (bounds included), then the even-odd crossing test.
    static bool IsPointInPolygon(const Vector2& _P, const std::vector<Vector2>& _Polygon);
};

} // namespace Game
