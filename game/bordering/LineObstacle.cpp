#include "game/bordering/LineObstacle.h"
#include "game/bordering/ObstacleSpot.h"
#include "platform/assets/Fields.h"
#include "platform/core/Time.h"
#include "platform/math/Mathf.h"

namespace Game {

FORGE_DEFINE_TYPE(LineObstacle)

void LineObstacle::DeclareFields(Fields<LineObstacle>&) {}

void LineObstacle::Init(float _MoveOffset, float _MoveDuration, const Vector3& _Direction, const AnimationCurve& _Curve, ObstacleSpot* _Spot)
{
    const Vector3 position = GetTransform()->GetLocalPosition();
    m_Duration = _MoveDuration;
    m_From = position - _Direction * _MoveOffset;
    m_To = position + _Direction * _MoveOffset;
    m_Curve = _Curve;
    m_Spot = _Spot;
    StartSequence(PlayCoroutine());
}

Sequence LineObstacle::PlayCoroutine()
{
    for (;;) {
        co_await Leg(m_From, m_To);
        co_await Leg(m_To, m_From);
    }
}

Sequence LineObstacle::Leg(Vector3 _From, Vector3 _To)
{
    Transform* transform = GetTransform();
    float t = 0.0f;
    while (t < 1.0f) {
        t += Time::DeltaTime() / m_Duration;
        transform->SetLocalPosition(Lerp(_From, _To, m_Curve.Evaluate(t)));
        co_await NextFrame();
    }
}

} // namespace Game
