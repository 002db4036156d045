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
    if (length <= 0.0f) {
        Log::Error("BorderingObstacle \"" + GetGameObject()->GetName() + "\": the edge has no length; it stays in place");
        return;
    }
    StartSequence(PlayCoroutine());
}

Sequence BorderingObstacle::PlayCoroutine()
{
    for (;;) {
        MoveAlongPath(m_Speed * Time::DeltaTime());
        co_await NextFrame();
    }
}

void BorderingObstacle::MoveAlongPath(float _DistanceOffset)
{
    const std::vector<Vector3>& points = *m_Points;
    const int32_t last = static_cast<int32_t>(points.size()) - 1;
    auto previous = [last](int32_t _Index) { return _Index == 0 ? last : _Index - 1; };
    int32_t i = m_CurrentIndex;
    Vector3 a = points[static_cast<size_t>(i)];
    Vector3 b = points[static_cast<size_t>(previous(i))];
    float d = m_CurrentDistance + _DistanceOffset;
    while (d > Distance(b, a)) {
        d -= Distance(b, a);
        i = previous(i);
        m_CurrentIndex = i;
        a = points[static_cast<size_t>(i)];
        b = points[static_cast<size_t>(previous(i))];
    }
    m_CurrentDistance = d;
    // The edge is in the plate's space, and the obstacle rides on the plate.
    GetTransform()->SetLocalPosition(a + Normalize(b - a) * d);
}

} // namespace Game
