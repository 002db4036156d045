/*
 * Decides whether a cut is taken and what becomes of the two pieces. Slice filters the request,
 * records its id and time, and passes it to the base class's StartSlice. OnSliceFinished handles
 * the result, and for a real cut ConvertToRagdoll gives each piece the motion of the animated
 * enemy and frees its bodies. SmoothDepenetration then runs beside it for a second.
 */
#include "game/end/Sliced.h"
#include "platform/animation/Animator.h"
#include "platform/assets/Fields.h"
#include "platform/core/ObjectFunctions.h"
#include "platform/core/Time.h"
#include "platform/geometry/SliceRunner.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"

#include <utility>
#include <vector>

namespace Game {

FORGE_DEFINE_TYPE(Sliced)

void Sliced::DeclareFields(Fields<Sliced>& _Fields)
{
    _Fields.Add("m_RB", &Sliced::m_RB);
    _Fields.Add("m_DelayBetweenSlice", &Sliced::m_DelayBetweenSlice);
    _Fields.Add("m_ConvertToRagdoll", &Sliced::m_ConvertToRagdoll);
}

SliceRequest Sliced::PrepareData(const Plane& _Plane) { return SliceRequest(_Plane, SliceTarget::Hierarchy(*GetGameObject())); }

void Sliced::Slice(const Plane& _Plane, int _SliceId, SliceCallback _Callback)
{
    const float now = Time::GetTime();
    // Only requests without an id wait: after a cut at 2.00 s with a delay of 0.05, one at 2.03 is
    // refused. The initial lowest() lets the first cut through.
    if (_SliceId == 0 && now < m_LastSliceTime + m_DelayBetweenSlice) return;
    // One sweep cuts an object once.
    if (_SliceId != 0 && _SliceId == m_SliceId) return;
    // The tests come before any state is written, so a refused request leaves the stored id and
    // time as they were, and the same id can still be taken later.
    if (IsSliceUnderWay()) return;
    m_SliceId = _SliceId;
    m_LastSliceTime = now;
    if (m_RB) m_RB->SetUseGravity(true);
    StartSlice(_Plane, std::move(_Callback));
}

void Sliced::OnSliceFinished(const SliceResult& _Result)
{
    // Without a cut there are no two pieces to turn loose, so the enemy keeps its Animator and
    // colliders.
    if (!_Result.m_IsCut) return;
    SliceRunner* negativeRunner = _Result.m_Negative ? _Result.m_Negative->GetComponent<SliceRunner>() : nullptr;
    SliceRunner* positiveRunner = _Result.m_Positive ? _Result.m_Positive->GetComponent<SliceRunner>() : nullptr;
    if (m_ConvertToRagdoll) ConvertToRagdoll(_Result.m_Negative.Get(), _Result.m_Positive.Get(), negativeRunner, positiveRunner);
}

void Sliced::ConvertToRagdoll(GameObject* _Negative, GameObject* _Positive, SliceRunner* _NegativeRunner, SliceRunner* _PositiveRunner)
{
    const Animator* animator = GetComponent<Animator>();
    if (!animator) return;
    // Both velocities are copied before either piece is converted, because the conversion destroys
    // the piece's Animator. The two pieces start with the same motion.
    const Vector3 velocity = animator->GetVelocity();
    const Vector3 angularVelocity = animator->GetAngularVelocity();
    if (_Negative) ConvertToRagdoll(_Negative, velocity, angularVelocity, _NegativeRunner);
    if (_Positive) ConvertToRagdoll(_Positive, velocity, angularVelocity, _PositiveRunner);
}

void Sliced::ConvertToRagdoll(GameObject* _Piece, const Vector3& _Velocity, const Vector3& _AngularVelocity, SliceRunner*)
{
    if (Animator* animator = _Piece->GetComponent<Animator>()) Destroy(animator);
    Collider* rootCollider = _Piece->GetComponent<Collider>();
    if (rootCollider) Destroy(rootCollider);
    SetVelocity(*_Piece, _Velocity, _AngularVelocity);
    StartSequence(SmoothDepenetration(_Piece));
    for (Collider* collider : _Piece->GetComponentsInChildren<Collider>(true)) {
        // The root's collider has just been given to Destroy and may still be in this list, so it
        // is skipped by address. The others turn solid, so that the limbs can collide.
        if (collider != rootCollider) collider->SetTrigger(false);
    }
    // A kinematic body ignores forces and gravity; the piece falls only once this is off.
    for (Rigidbody* body : _Piece->GetComponentsInChildren<Rigidbody>(true)) body->SetKinematic(false);
}

void Sliced::SetVelocity(GameObject& _Piece, const Vector3& _Velocity, const Vector3& _AngularVelocity)
{
    for (Rigidbody* body : _Piece.GetComponentsInChildren<Rigidbody>(true)) {
        body->SetVelocity(_Velocity);
        body->SetAngularVelocity(_AngularVelocity);
    }
}

Sequence Sliced::SmoothDepenetration(Ref<GameObject> _Piece)
{
    std::vector<std::pair<Ref<Rigidbody>, float>> saved;
    for (Rigidbody* body : _Piece->GetComponentsInChildren<Rigidbody>(true)) {
        // Each body's own limit is kept beside it, since they may differ: one at 10 drops to 0.1
        // and returns to 10.
        saved.emplace_back(body, body->GetMaxDepenetrationVelocity());
        body->SetMaxDepenetrationVelocity(0.1f);
    }
    co_await WaitSeconds{1.0f};
    for (auto& [body, speed] : saved) {
        // A piece can be destroyed during the wait, so each reference is tested again.
        if (body) body->SetMaxDepenetrationVelocity(speed);
    }
}

} // namespace Game
