#pragma once
// The pulse of a tutorial hand, inviting the player to touch the screen.

#include "game/core/EngineNames.h"
#include "platform/core/Object.h"
#include "platform/core/Sequence.h"
#include "platform/math/AnimationCurve.h"

#include <functional>

namespace Engine {
class Transform;
} // namespace Engine

namespace Game {

// Grows _Hand from scale 1 to _Scale and back, each half over _HalfDuration seconds eased by
// _Curve, pulse after pulse for as long as _While answers true before a pulse (for ever without
// it); the screen may also end it by stopping the sequence. A half of no duration is no pulse.
Sequence PulseTutorialHand(Ref<Transform> _Hand, float _Scale, float _HalfDuration, AnimationCurve _Curve, std::function<bool()> _While = {});

} // namespace Game
