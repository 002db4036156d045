#pragma once
// AObstacle: the base of the moving obstacles of cutting and bordering. A phase controller
// creates one from a template, places it, calls the Init of its kind (the other two do
// nothing) and Stops it when the tool touches it. The tool's probe finds an obstacle through a
// collider on the "PathObstacle" layer whose parent object carries the obstacle.
//
//   LineObstacle       swings back and forth on a straight line   Init(offset, duration, ...)
//   FollowObstacle     runs a hole's path backwards               Init(speed, path)
//   BorderingObstacle  runs the plate's edge towards the tool     Init(speed, points)

#include "game/core/EngineNames.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Sequence.h"
#include "platform/core/TypeInfo.h"
#include "platform/math/AnimationCurve.h"
#include "platform/math/MathTypes.h"

#include <memory>
#include <vector>

namespace Engine {
class BezierPath;
class Collider;
} // namespace Engine

namespace Game {

class ObstacleSpot;

class AObstacle : public Component {
    FORGE_OBJECT_TYPE(AObstacle, Component)
public:
    // Share of the scale left at the end of the shrink, and its speed (1 / seconds).
    static constexpr float c_ShrinkScale = 0.01f;
    static constexpr float c_ShrinkSpeed = 4.0f;

    Ref<Collider> m_Collider;  // the hit volume, on a child
    Vector3 m_From{0.0f};      // line movement
    Vector3 m_To{0.0f};
    float m_Duration = 0.0f;   // one leg of the line movement, seconds
    float m_Speed = 0.0f;      // path movements, units per second (the bordering tutorial changes it)
    AnimationCurve m_Curve;
    Ref<ObstacleSpot> m_Spot;  // the spot that placed a line obstacle

    // The line movement.
    virtual void Init(float _MoveOffset, float _MoveDuration, const Vector3& _Direction, const AnimationCurve& _Curve, ObstacleSpot* _Spot) = 0;
    // The hole-path movement.
    virtual void Init(float _MoveSpeed, BezierPath* _Path) = 0;
    // The edge movement; the list is shared with the caller.
    virtual void Init(float _MoveSpeed, std::shared_ptr<const std::vector<Vector3>> _Points) = 0;
    // The movement, started by the kind's own Init.
    virtual Sequence PlayCoroutine() = 0;
    // Where the movement takes the obstacle _Seconds from now at its present speed, in its
    // parent's space: what a player who has watched it can tell. Where it is, before its Init.
    virtual Vector3 LocalPositionAhead(float _Seconds) const = 0;

    // The first obstacle whose hit volume (a collider on "PathObstacle" under the obstacle's
    // object) overlaps the ball, in the overlap's order; none when nothing does. _Touched is the
    // caller's scratch list.
    static AObstacle* FindTouched(const Vector3& _Center, float _Radius, uint32_t _Mask, std::vector<Collider*>& _Touched);

    // Touched: the collider goes off (no second report) and the movement stops, then the
    // obstacle shrinks away in a quarter of a second and removes itself. Without a collider it
    // keeps moving while it shrinks.
    void Stop();

private:
    Sequence Shrink();
};

} // namespace Game
