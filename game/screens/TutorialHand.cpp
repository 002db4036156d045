/*
 * Runs a hand's scale back and forth as a sequence, one step per frame.
 */
#include "game/screens/TutorialHand.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/math/Mathf.h"
#include "platform/math/MathTypes.h"

namespace Game {

Sequence PulseTutorialHand(Ref<Transform> _Hand, float _Scale, float _HalfDuration, AnimationCurve _Curve, std::function<bool()> _While)
{
    // The negated test also stops on NaN, and it keeps the division below from a zero duration.
    if (!(_HalfDuration > 0.0f)) co_return;
    // _While is asked only between full pulses, so a pulse that has begun runs both halves.
    while (!_While || _While()) {
        for (const bool growing : {true, false}) {
            const float from = growing ? 1.0f : _Scale;
            const float to = growing ? _Scale : 1.0f;
            for (float t = 0.0f; t < 1.0f;) {
                t += Time::DeltaTime() / _HalfDuration;
                _Hand->SetLocalScale(VectorOne * Mathf::Lerp(from, to, _Curve.Evaluate(t)));
                co_await NextFrame();
            }
        }
    }
}

} // namespace Game
