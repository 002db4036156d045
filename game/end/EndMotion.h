#pragma once
// Motions the end challenges share: the fade of their hand hints once the player has touched,
// and the jiggle of the held object (a shield struck by an arrow, a key that does not turn).

#include "game/core/EngineNames.h"
#include "platform/core/Object.h"
#include "platform/core/Sequence.h"
#include "platform/math/AnimationCurve.h"

namespace Engine {
class CanvasGroup;
class Transform;
} // namespace Engine

namespace Game {

// Fades the hint's group from opaque to clear along _Curve over _Duration, then leaves it at 0.
Sequence FadeOutHand(Ref<CanvasGroup> _HandGroup, float _Duration, AnimationCurve _Curve);

// Jiggles _Object along world forward: each frame it moves on by
// Lerp(-_Magnitude, _Magnitude, _Curve(t)) (the moves add up), and once t reaches 1 it is put
// back where it started. A curve that swings evenly about 0.5 makes an even jiggle.
Sequence JiggleAlongForward(Ref<Transform> _Object, float _Magnitude, float _Duration, AnimationCurve _Curve);

} // namespace Game
