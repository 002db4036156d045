/*
 * Keeps a place on the closed loop as a segment index plus a distance into that segment, so a
 * frame only adds its offset and steps over the points it passes. Awake picks the starting place;
 * the object itself first moves in Update.
 */
#include "game/bordering/FollowPath.h"
#include "platform/assets/Fields.h"
#include "platform/core/Time.h"
#include "platform/math/Mathf.h"
#include "platform/math/Random.h"

namespace Game {

FORGE_DEFINE_TYPE(FollowPath)

void FollowPath::DeclareFields(Fields<FollowPath>& _Fields)
{
    _Fields.Add("m_Points", &FollowPath::m_Points);
    _Fields.Add("m_Speed", &FollowPath::m_Speed);
}

void FollowPath::Awake()
{
    m_CurrentDistance = 0.0f;
    m_CurrentIndex = 0;
    InitWithDistance(Random::Range(0.0f, GetLength()));
}

void FollowPath::Update() { MoveAlongPath(m_Speed * Time::DeltaTime()); }

float FollowPath::GetLength() const
{
    const size_t count = m_Points.size();
    float length = 0.0f;
    // The modulo pairs the last point with point 0; a single point is paired with itself and adds
    // 0.
    for (size_t i = 0; i < count; ++i) length += Distance(m_Points[(i + 1) % count], m_Points[i]);
    return length;
}

void FollowPath::InitWithDistance(float _Distance)
{
    const size_t count = m_Points.size();
    if (count == 0) return;
    float x = _Distance;
    float e = count > 1 ? Distance(m_Points[1], m_Points[0]) : 0.0f;
    size_t f = 0;
    // A distance beyond a loop without length would never be used up.
    if (e < x && GetLength() > 0.0f) {
        // With segments of 3, 4 and 5 units, a distance of 8 becomes 5, then 1: segment 2, 1 unit
        // in.
        do {
            f = (f + 1) % count;
            x -= e;
            e = Distance(m_Points[(f + 1) % count], m_Points[f]);
        } while (x > e);
    }
    m_CurrentDistance = x;
    m_CurrentIndex = static_cast<int32_t>(f);
}

void FollowPath::MoveAlongPath(float _DistanceOffset)
{
    const size_t count = m_Points.size();
    // Without length the loop below would step round forever, as no segment would use up any of d.
    if (count == 0 || GetLength() <= 0.0f) return;
    size_t i = static_cast<size_t>(m_CurrentIndex) % count;
    Vector3 a = m_Points[i];
    Vector3 b = m_Points[(i + 1) % count];
    float d = m_CurrentDistance + _DistanceOffset;
    while (Distance(b, a) < d) {
        d -= Distance(b, a);
        i = (i + 1) % count;
        a = m_Points[i];
        b = m_Points[(i + 1) % count];
    }
    m_CurrentDistance = d;
    m_CurrentIndex = static_cast<int32_t>(i);
    GetTransform()->SetPosition(a + Normalize(b - a) * d);
}

} // namespace Game
