#pragma once
// ObstacleSpot: where an obstacle appears while a hole or the edge is worked. Its own local
// position places the obstacle: x and y map to the plate's x and z.

#include "game/core/EngineNames.h"
#include "platform/core/Component.h"
#include "platform/core/TypeInfo.h"
#include "platform/math/AnimationCurve.h"
#include "platform/math/MathTypes.h"

namespace Game {

class ObstacleSpot : public Component {
    FORGE_OBJECT_TYPE(ObstacleSpot, Component)
public:
    Vector2 m_Direction{0.0f};      // line movement direction, mapped to (x, 0, y)
    float m_Offset = 0.0f;          // half the length of the line movement
    float m_Speed = 0.0f;           // speed of a path movement
    float m_Duration = 0.0f;        // seconds per leg of the line movement
    AnimationCurve m_Curve;         // easing of the line movement
    Vector3 m_ObstacleScale{1.0f};  // local scale given to the obstacle
};

} // namespace Game
