#pragma once
// FollowObstacle: runs a hole's path backwards from its start, against the direction in which
// the hole is cut, at m_Speed units per second, without end.

#include "game/bordering/AObstacle.h"

namespace Game {

class FollowObstacle : public AObstacle {
    FORGE_OBJECT_TYPE(FollowObstacle, AObstacle)
public:
    Ref<BezierPath> m_Path;

    void Init(float, float, const Vector3&, const AnimationCurve&, ObstacleSpot*) override {}
    void Init(float _MoveSpeed, BezierPath* _Path) override;
    void Init(float, std::shared_ptr<const std::vector<Vector3>>) override {}
    Sequence PlayCoroutine() override;
};

} // namespace Game
