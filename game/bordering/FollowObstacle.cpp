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
    float distance = 0.0f;
    for (;;) {
        distance -= Time::DeltaTime() * m_Speed;
        const Vector3 point = m_Path->GetPointAtDistance(distance, EndOfPathInstruction::LOOP);
        transform->SetLocalPosition(Vector3(point.x, 0.0f, point.y));
        co_await NextFrame();
    }
}

} // namespace Game
