/*
 * Init spans a line with the current local position at its middle, then starts a sequence that
 * alternates forward and backward legs. Leg keeps its direction and progress in m_Forward and
 * m_LegTime, from which LocalPositionAhead works out a later place without moving anything.
 */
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
        co_await Leg(true);
        co_await Leg(false);
    }
}

Sequence LineObstacle::Leg(bool _Forward)
{
    Transform* transform = GetTransform();
    m_Forward = _Forward;
    m_LegTime = 0.0f;
    while (m_LegTime < 1.0f) {
        // The last step can carry the time past 1; the excess is dropped, as the next leg starts
        // again at 0.
        m_LegTime += Time::DeltaTime() / m_Duration;
        transform->SetLocalPosition(_Forward ? Lerp(m_From, m_To, m_Curve.Evaluate(m_LegTime)) : Lerp(m_To, m_From, m_Curve.Evaluate(m_LegTime)));
        co_await NextFrame();
    }
}

Vector3 LineObstacle::LocalPositionAhead(float _Seconds) const
{
    if (m_Duration <= 0.0f) return GetTransform()->GetLocalPosition();
    bool forward = m_Forward;
    // Going forward at 0.7 of a 2 second leg, 1 second ahead gives 1.2, which is 0.2 into the
    // backward leg.
    float t = m_LegTime + _Seconds / m_Duration;
    // Each end turns it back; a leg that has reached 1 has ended.
    while (t >= 1.0f) {
        t -= 1.0f;
        forward = !forward;
    }
    return forward ? Lerp(m_From, m_To, m_Curve.Evaluate(t)) : Lerp(m_To, m_From, m_Curve.Evaluate(t));
}

} // namespace Game
