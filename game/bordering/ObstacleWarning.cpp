/*
 * Looks for the first moment at which an obstacle will meet the tool and marks it. Watch asks
 * FindTouch about each obstacle; that samples the obstacle's LocalPositionAhead and the caller's
 * tool forecast at the same future times and compares the distance. The earliest touch sets the
 * alert level and places the markers, which are created on first need and then reused. With no
 * touch in sight, Hide resets the state.
 */
#include "game/bordering/ObstacleWarning.h"
#include "game/bordering/AObstacle.h"
#include "platform/assets/Fields.h"
#include "platform/assets/Instantiate.h"
#include "platform/assets/LoadContext.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/math/Bounds.h"
#include "platform/math/Elementary.h"
#include "platform/math/Mathf.h"
#include "platform/physics/Collider.h"
#include "platform/render/Material.h"
#include "platform/render/Renderer.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace Game {

FORGE_DEFINE_TYPE(ObstacleWarning)

void ObstacleWarning::DeclareFields(Fields<ObstacleWarning>& _Fields)
{
    _Fields.Add("m_MarkerPrefab", &ObstacleWarning::m_MarkerPrefab);
    _Fields.Add("m_LookAhead", &ObstacleWarning::m_LookAhead);
    _Fields.Add("m_WarnTime", &ObstacleWarning::m_WarnTime);
    _Fields.Add("m_MarkerHeight", &ObstacleWarning::m_MarkerHeight);
    _Fields.Add("m_MarkerColor", &ObstacleWarning::m_MarkerColor);
    _Fields.Add("m_WarningColor", &ObstacleWarning::m_WarningColor);
    _Fields.Add("m_PulseRate", &ObstacleWarning::m_PulseRate);
    _Fields.Add("m_PulseScale", &ObstacleWarning::m_PulseScale);
}

void ObstacleWarning::CheckLoaded(const LoadContext& _Context) const
{
    if (!m_MarkerPrefab) _Context.FailField("m_MarkerPrefab", "expected the template of the markers");
    else if (!m_MarkerPrefab->GetComponentInChildren<Renderer>(true)) _Context.FailField("m_MarkerPrefab", "the template draws nothing: it needs a renderer");
    // Written as a negated range, so that a NaN, which fails every comparison, is rejected too;
    // the checks below do the same.
    if (!(m_LookAhead > 0.0f && m_LookAhead <= 10.0f))
        _Context.FailField("m_LookAhead", std::to_string(m_LookAhead) + " is out of range: more than 0 and at most 10 seconds");
    if (!(m_WarnTime >= 0.0f && m_WarnTime <= m_LookAhead))
        _Context.FailField("m_WarnTime", std::to_string(m_WarnTime) + " is out of range: 0 to m_LookAhead seconds");
    if (!(m_PulseRate >= 0.0f)) _Context.FailField("m_PulseRate", std::to_string(m_PulseRate) + " is out of range: at least 0 per second");
    if (!(m_PulseScale >= 0.0f)) _Context.FailField("m_PulseScale", std::to_string(m_PulseScale) + " is out of range: at least 0");
}

bool ObstacleWarning::FindTouch(AObstacle& _Obstacle, const ToolAhead& _ToolAt, float _ProbeRadius, Touch& _Touch) const
{
    // An obstacle whose hit volume is off cannot be met, so it causes no warning.
    if (!_Obstacle.m_Collider || !_Obstacle.m_Collider->IsEnabled()) return false;
    Transform* transform = _Obstacle.GetTransform();
    Transform* parent = transform->GetParent();
    // The hit volume rides with the obstacle: where it is now, relative to it, it stays.
    const Bounds hit = _Obstacle.m_Collider->GetBounds();
    const Vector3 offset = hit.center - transform->GetPosition();
    // The box is treated as round, using its larger horizontal extent: extents of 0.5 and 1.5 with
    // a probe of 0.2 give a reach of 1.7.
    const float reach = _ProbeRadius + std::max(hit.extents.x, hit.extents.z);
    // Rounded up so that the end of the look-ahead is sampled too. With a step of 0.1 and a
    // look-ahead of 0.25, the times are 0, 0.1, 0.2 and 0.25, the last one capped below.
    const int steps = static_cast<int>(std::ceil(m_LookAhead / c_Step));
    for (int step = 0; step <= steps; ++step) {
        const float seconds = std::min(static_cast<float>(step) * c_Step, m_LookAhead);
        const Vector3 local = _Obstacle.LocalPositionAhead(seconds);
        const Vector3 at = (parent ? parent->TransformPoint(local) : local) + offset;
        const ToolPlace tool = _ToolAt(seconds);
        if (Distance(tool.probe, at) <= reach) {
            // Times are tried in rising order, so the first hit is the earliest sampled one. The
            // probe decides the touch, but the marker goes to the point being worked.
            _Touch = {&_Obstacle, seconds, tool.mark};
            return true;
        }
    }
    return false;
}

void ObstacleWarning::Watch(const std::vector<Ref<AObstacle>>& _Obstacles, const ToolAhead& _ToolAt, float _ProbeRadius)
{
    Touch first;
    for (const Ref<AObstacle>& obstacle : _Obstacles) {
        Touch touch;
        // The strict comparison keeps the earlier obstacle in the list when two touch at the same
        // time.
        if (obstacle && FindTouch(*obstacle, _ToolAt, _ProbeRadius, touch) && (!first.obstacle || touch.time < first.time)) first = touch;
    }
    if (!first.obstacle) {
        Hide();
        return;
    }
    m_Coming = first.obstacle;
    m_TimeToTouch = first.time;
    // The limit itself counts as a warning: with a warn time of 0.5, a touch in 0.5 seconds warns
    // and one in 0.6 is only coming.
    m_Alert = first.time <= m_WarnTime ? ObstacleAlert::WARNING : ObstacleAlert::COMING;
    const bool warning = m_Alert == ObstacleAlert::WARNING;
    if (!m_MeetMarker) m_MeetMarker = MakeMarker(m_MeetMaterial);
    if (!m_ObstacleMarker) m_ObstacleMarker = MakeMarker(m_ObstacleMaterial);
    Place(*m_MeetMarker, m_MeetMaterial.get(), first.mark, warning);
    if (warning) {
        // Round the obstacle where it stands, at the height of the line.
        Vector3 at = first.obstacle->GetTransform()->GetPosition();
        at.y = first.mark.y;
        Place(*m_ObstacleMarker, m_ObstacleMaterial.get(), at, true);
    } else {
        m_ObstacleMarker->SetActive(false);
    }
}

void ObstacleWarning::Hide()
{
    m_Alert = ObstacleAlert::CLEAR;
    m_TimeToTouch = 0.0f;
    m_Coming = nullptr;
    // Markers do not exist before the first predicted touch, hence the null tests.
    if (m_MeetMarker && m_MeetMarker->IsActiveSelf()) m_MeetMarker->SetActive(false);
    if (m_ObstacleMarker && m_ObstacleMarker->IsActiveSelf()) m_ObstacleMarker->SetActive(false);
}

GameObject* ObstacleWarning::MakeMarker(std::shared_ptr<Material>& _Material)
{
    GameObject* marker = Instantiate(*m_MarkerPrefab, GetTransform());
    // Each marker its own copy, so the two can differ in colour.
    if (Renderer* renderer = marker->GetComponentInChildren<Renderer>(true)) _Material = renderer->GetMaterial();
    // Stays hidden until Place has given it a position, scale and colour.
    marker->SetActive(false);
    return marker;
}

void ObstacleWarning::Place(GameObject& _Marker, Material* _Material, const Vector3& _At, bool _Warning)
{
    _Marker.GetTransform()->SetPosition(_At + VectorUp * m_MarkerHeight);
    float scale = 1.0f;
    // The cosine term swings the scale smoothly between 1 and 1 + m_PulseScale. At a rate of 2 and
    // a pulse of 0.4 it is 1 at time 0, 1.4 at 0.25 seconds and 1 again at 0.5.
    if (_Warning) scale += m_PulseScale * 0.5f * (1.0f - Mathf::Cos(2.0f * Mathf::PI * m_PulseRate * Time::GetTime()));
    // Taken from the template each time, so the pulse does not build up from call to call.
    _Marker.GetTransform()->SetLocalScale(m_MarkerPrefab->GetTransform()->GetLocalScale() * scale);
    if (_Material) _Material->SetColor(_Warning ? m_WarningColor : m_MarkerColor);
    if (!_Marker.IsActiveSelf()) _Marker.SetActive(true);
}

} // namespace Game
