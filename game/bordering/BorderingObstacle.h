#pragma once
// BorderingObstacle: runs along the plate's edge polyline, treated as a closed loop, towards
// lower indices; the grinding tool goes towards higher ones, so the two meet. Whatever spot
// placed it, it starts c_StartDistance units back along the loop from point c_StartIndex. The
// edge is in the space of the obstacle's parent, the plate.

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

class BorderingObstacle : public AObstacle {
    FORGE_OBJECT_TYPE(BorderingObstacle, AObstacle)
public:
    static constexpr int32_t c_StartIndex = 40;
    static constexpr float c_StartDistance = 40.0f;

    std::shared_ptr<const std::vector<Vector3>> m_Points; // the edge, shared with the caller
    float m_CurrentDistance = 0.0f;                       // along the segment from m_CurrentIndex back
    int32_t m_CurrentIndex = 0;

    void Init(float, float, const Vector3&, const AnimationCurve&, ObstacleSpot*) override {}
    // The edge must hold more than c_StartIndex points; a shorter one is logged and the
    // obstacle stays where its spot put it.
    void Init(float _MoveSpeed, std::shared_ptr<const std::vector<Vector3>> _Points) override;
    void Init(float, BezierPath*) override {}
    Sequence PlayCoroutine() override;

    Vector3 LocalPositionAhead(float _Seconds) const override;

    // Moves the obstacle _DistanceOffset units further back along the loop.
    void MoveAlongPath(float _DistanceOffset);

private:
    // _DistanceOffset units further back along the loop from the segment that starts at
    // _Index and the distance _Distance into it: the segment and distance reached, and the point.
    Vector3 Walk(int32_t& _Index, float& _Distance, float _DistanceOffset) const;

    bool m_Moving = false; // its edge is long enough to run along
};

} // namespace Game
