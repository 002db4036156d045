#pragma once
// LineObstacle: swings back and forth on a straight line through where it was placed, one leg
// every m_Duration seconds, eased by m_Curve, without end.

#include "game/bordering/AObstacle.h"
#include "game/core/EngineNames.h"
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

class LineObstacle : public AObstacle {
    FORGE_OBJECT_TYPE(LineObstacle, AObstacle)
public:
    void Init(float _MoveOffset, float _MoveDuration, const Vector3& _Direction, const AnimationCurve& _Curve, ObstacleSpot* _Spot) override;
    void Init(float, BezierPath*) override {}
    void Init(float, std::shared_ptr<const std::vector<Vector3>>) override {}
    Sequence PlayCoroutine() override;
    Vector3 LocalPositionAhead(float _Seconds) const override;

private:
    Sequence Leg(bool _Forward);

    bool m_Forward = true; // the leg under way: from m_From to m_To
    float m_LegTime = 0.0f; // how far into it, 0..1
};

} // namespace Game
