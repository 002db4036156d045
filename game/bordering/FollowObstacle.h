#pragma once
// FollowObstacle: runs a hole's path backwards from its start, against the direction in which
// the hole is cut, at m_Speed units per second, without end.

#include "game/bordering/AObstacle.h"
#include "game/core/EngineNames.h"
#include "platform/core/Object.h"
#include "platform/core/Sequence.h"
#include "platform/core/TypeInfo.h"
#include "platform/math/MathTypes.h"

#include <memory>
#include <vector>

namespace Engine {
class AnimationCurve;
class BezierPath;
} // namespace Engine

namespace Game {

class ObstacleSpot;

class FollowObstacle : public AObstacle {
    FORGE_OBJECT_TYPE(FollowObstacle, AObstacle)
public:
    Ref<BezierPath> m_Path;

    void Init(float, float, const Vector3&, const AnimationCurve&, ObstacleSpot*) override {}
    void Init(float _MoveSpeed, BezierPath* _Path) override;
    void Init(float, std::shared_ptr<const std::vector<Vector3>>) override {}
    Sequence PlayCoroutine() override;
    Vector3 LocalPositionAhead(float _Seconds) const override;

private:
    Vector3 OnPath(float _Distance) const;

    float m_Distance = 0.0f; // along the path, going down from 0
};

} // namespace Game
