/*
 * Two frame-stepped motions advance a normalised time by deltaTime / duration, apply one step and
 * hand control back until the next frame.
 */
#include "game/end/EndMotion.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/math/Mathf.h"
#include "platform/math/MathTypes.h"
#include "platform/ui/CanvasGroup.h"

namespace Game {

Sequence FadeOutHand(Ref<CanvasGroup> _HandGroup, float _Duration, AnimationCurve _Curve)
{
    for (float t = 0.0f; t < 1.0f;) {
        t += Time::DeltaTime() / _Duration;
        _HandGroup->m_Alpha = Mathf::Lerp(1.0f, 0.0f, _Curve.Evaluate(t));
        co_await NextFrame();
    }
    // The curve need not end exactly at 1, so clear is set outright.
    _HandGroup->m_Alpha = 0.0f;
}

Sequence JiggleAlongForward(Ref<Transform> _Object, float _Magnitude, float _Duration, AnimationCurve _Curve)
{
    // The moves add up, so this copy is what cancels them at the end.
    const Vector3 saved = _Object->GetPosition();
    for (float t = 0.0f; t < 1.0f;) {
        t += Time::DeltaTime() / _Duration;
        _Object->SetPosition(_Object->GetPosition() + VectorForward * Mathf::Lerp(-_Magnitude, _Magnitude, _Curve.Evaluate(t)));
        co_await NextFrame();
    }
    _Object->SetPosition(saved);
}

} // namespace Game
