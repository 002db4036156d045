/*
 * Walks an obstacle backwards round a closed list of points. Init checks the list and starts
 * PlayCoroutine, which advances the obstacle each frame through MoveAlongPath. That and
 * LocalPositionAhead share Walk: the first lets it update the stored index and distance, the
 * second gives it copies, so looking ahead moves nothing.
 */
#include "game/bordering/BorderingObstacle.h"
#include "platform/assets/Fields.h"
#include "platform/core/Time.h"
#include "platform/log/Log.h"
#include "platform/math/Mathf.h"

namespace Game {

FORGE_DEFINE_TYPE(BorderingObstacle)

void BorderingObstacle::DeclareFields(Fields<BorderingObstacle>&) {}

void BorderingObstacle::Init(float _MoveSpeed, std::shared_ptr<const std::vector<Vector3>> _Points)
{
    m_Points = std::move(_Points);
    m_CurrentDistance = c_StartDistance;
    m_CurrentIndex = c_StartIndex;
    m_Speed = _MoveSpeed;
    const size_t count = m_Points ? m_Points->size() : 0;
    if (count <= static_cast<size_t>(c_StartIndex)) {
        Log::Error("BorderingObstacle \"" + GetGameObject()->GetName() + "\": the edge has " + std::to_string(count) +
                   " points, more than " + std::to_string(c_StartIndex) + " are needed; it stays in place");
        return;
    }
    float length = 0.0f;
    for (size_t i = 0; i < count; ++i) length += Distance((*m_Points)[i], (*m_Points)[(i + 1) % count]);
    // On a loop without length no segment would take anything off the distance, and the while in
    // Walk would never end.
    if (length <= 0.0f) {
        Log::Error("BorderingObstacle \"" + GetGameObject()->GetName() + "\": the edge has no length; it stays in place");
        return;
    }
    m_Moving = true;
    StartSequence(PlayCoroutine());
}

Sequence BorderingObstacle::PlayCoroutine()
{
    for (;;) {
        // m_Speed is read afresh each frame, so the tutorial can slow the obstacle, hold it still
        // with 0 and send it on again.
        MoveAlongPath(m_Speed * Time::DeltaTime());
        co_await NextFrame();
    }
}

void BorderingObstacle::MoveAlongPath(float _DistanceOffset)
{
    // The edge is in the plate's space, and the obstacle rides on the plate.
    GetTransform()->SetLocalPosition(Walk(m_CurrentIndex, m_CurrentDistance, _DistanceOffset));
}

Vector3 BorderingObstacle::LocalPositionAhead(float _Seconds) const
{
    // Without this, an obstacle whose edge was turned down could reach Walk with no points to
    // read.
    if (!m_Moving) return GetTransform()->GetLocalPosition();
    int32_t index = m_CurrentIndex;
    float distance = m_CurrentDistance;
    return Walk(index, distance, m_Speed * _Seconds);
}

Vector3 BorderingObstacle::Walk(int32_t& _Index, float& _Distance, float _DistanceOffset) const
{
    const std::vector<Vector3>& points = *m_Points;
    const int32_t last = static_cast<int32_t>(points.size()) - 1;
    auto previous = [last](int32_t _At) { return _At == 0 ? last : _At - 1; };
    Vector3 a = points[static_cast<size_t>(_Index)];
    Vector3 b = points[static_cast<size_t>(previous(_Index))];
    float d = _Distance + _DistanceOffset;
    // With segments of 10 units, index 40, distance 40 and an offset of 5, d goes 45, 35, 25, 15,
    // 5 and the index drops to 36: the result lies 5 units from point 36 towards point 35.
    while (d > Distance(b, a)) {
        d -= Distance(b, a);
        _Index = previous(_Index);
        a = points[static_cast<size_t>(_Index)];
        b = points[static_cast<size_t>(previous(_Index))];
    }
    _Distance = d;
    return a + Normalize(b - a) * d;
}

} // namespace Game
