/*
 * Turns a swing between two points into at most one cut request. LaunchSlicing splits the swing
 * into rays, and the first one to meet a Sliceable sets the plane, spawns the effect and calls
 * Slice with a fresh id. The effect then lives in its own sequence, DestroyFX, until it stops
 * playing.
 */
#include "game/end/TrySlicing.h"
#include "platform/assets/Fields.h"
#include "platform/assets/Instantiate.h"
#include "platform/core/ObjectFunctions.h"
#include "platform/geometry/Sliceable.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/render/ParticleSystem.h"

namespace Game {

FORGE_DEFINE_TYPE(TrySlicing)

void TrySlicing::DeclareFields(Fields<TrySlicing>& _Fields)
{
    _Fields.Add("m_Mask", &TrySlicing::m_Mask);
    _Fields.Add("m_HitDistance", &TrySlicing::m_HitDistance);
    _Fields.Add("m_MaxAngle", &TrySlicing::m_MaxAngle);
    _Fields.Add("m_HitFX", &TrySlicing::m_HitFX);
}

void TrySlicing::Start() { m_HitFXList.clear(); }

int TrySlicing::NextSliceId()
{
    static int s_Counter = 0;
    return ++s_Counter;
}

bool TrySlicing::LaunchSlicing(const Vector3& _StartPos, const Vector3& _StopPos, SliceCallback _Callback)
{
    // The fan is as fine as the swing is wide, seen from the world's origin.
    const float angle = Angle(_StartPos, _StopPos);
    // With m_MaxAngle at 5, a swing of 12 degrees gives 2 rays, and one of 2 degrees rounds to 0,
    // so nothing is cast and the division below is not reached.
    const int count = Mathf::RoundToInt(angle / m_MaxAngle);
    if (count <= 0) return false;
    const Vector3 holder = GetTransform()->GetPosition();
    Vector3 direction = _StartPos - holder;
    // The steps are equal along the straight line between the points, not in angle. With 2 rays,
    // one goes to the start and one to the middle; the stop point gets none.
    const Vector3 step = (_StopPos - _StartPos) / static_cast<float>(count);
    bool requested = false;
    for (int k = 0; k < count && !requested; ++k, direction += step) {
        RaycastHit hit;
        if (!Physics::Raycast(holder, direction, hit, m_HitDistance, m_Mask)) continue;
        const int id = NextSliceId();
        GameObject* hitObject = hit.collider->GetGameObject();
        Sliceable* sliceable = hitObject->GetComponentInParent<Sliceable>();
        pos = hit.point;
        // Across the swing, through the struck part's sideways axis.
        m_Plane = Plane(Cross(direction, -hitObject->GetTransform()->Right()), pos);
        // A hit on something that cannot be sliced does not end the sweep, though it has already
        // used up an id and overwritten pos and m_Plane.
        if (!sliceable) continue;
        m_HitFXList.push_back(Instantiate(*m_HitFX, pos, m_HitFX->GetTransform()->GetRotation()));
        sliceable->Slice(m_Plane, id, _Callback);
        StartSequence(DestroyFX(m_HitFXList.back()));
        requested = true;
    }
    return requested;
}

Sequence TrySlicing::DestroyFX(Ref<ParticleSystem> _FX)
{
    while (_FX && _FX->IsPlaying()) co_await NextFrame();
    // The wait also ends when the effect has been destroyed elsewhere, hence the second test.
    if (_FX) Destroy(_FX->GetGameObject());
}

} // namespace Game
