/*
 * Init starts an endless coroutine that lowers m_Distance every frame, and LocalPositionAhead
 * applies the same rate to a later moment without touching that state.
 */
#include "game/bordering/FollowObstacle.h"
#include "platform/assets/Fields.h"
#include "platform/core/Time.h"
#include "platform/geometry/BezierPath.h"

namespace Game {

FORGE_DEFINE_TYPE(FollowObstacle)

void FollowObstacle::DeclareFields(Fields<FollowObstacle>&) {}

void FollowObstacle::Init(float _MoveSpeed, BezierPath* _Path)
{
    m_Path = _Path;
    m_Speed = _MoveSpeed;
    StartSequence(PlayCoroutine());
}

Sequence FollowObstacle::PlayCoroutine()
{
    Transform* transform = GetTransform();
    m_Distance = 0.0f;
    for (;;) {
        // Not wrapped here: at speed 2 the distance is about -6 after 3 seconds, and LOOP in
        // OnPath brings it back onto the path.
        m_Distance -= Time::DeltaTime() * m_Speed;
        transform->SetLocalPosition(OnPath(m_Distance));
        co_await NextFrame();
    }
}

Vector3 FollowObstacle::OnPath(float _Distance) const
{
    const Vector3 point = m_Path->GetPointAtDistance(_Distance, EndOfPathInstruction::LOOP);
    // The path's y becomes local z.
    return Vector3(point.x, 0.0f, point.y);
}

Vector3 FollowObstacle::LocalPositionAhead(float _Seconds) const
{
    if (!m_Path) return GetTransform()->GetLocalPosition();
    return OnPath(m_Distance - _Seconds * m_Speed);
}

} // namespace Game
