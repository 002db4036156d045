#pragma once
// CuttingHole: one hole of a level: its outline, a closed path drawn in the path's x/y plane
// (x and y map to the plate's x and z), and the spots where obstacles appear while it is cut.
// Holes are templates that level files list in m_CuttingHoles.

#include "game/core/EngineNames.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/TypeInfo.h"
#include "platform/math/MathTypes.h"

#include <vector>

namespace Engine {
class BezierPath;
} // namespace Engine

namespace Game {

class ObstacleSpot;

class CuttingHole : public Component {
    FORGE_OBJECT_TYPE(CuttingHole, Component)
public:
    Ref<BezierPath> m_Path;
    std::vector<Ref<ObstacleSpot>> m_ObstacleSpots; // may be empty

    // The outline as the torch follows it: points _Spacing apart along the path from its start,
    // as (x, 0, y), the last one less than _Spacing before the path closes (not closed again).
    std::vector<Vector3> GetOutline(float _Spacing) const;
};

} // namespace Game
