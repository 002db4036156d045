#pragma once
// The pop-up of a message text, shared by the gauge and the feedback messages: the text pops in
// from transparent at a hundredth of its size, stays, pops out, and is switched off.

#include "game/core/EngineNames.h"
#include "platform/core/Object.h"
#include "platform/core/Sequence.h"
#include "platform/math/MathTypes.h"

#include <functional>
#include <string>

namespace Engine {
class Text;
} // namespace Engine

namespace Game {

// Run as a sequence of the component that shows the message.
Sequence PopUpMessage(Ref<Text> _Text, std::string _Message, Color _Color, float _PopDuration, float _StayDuration,
                      std::function<void()> _OnEnded);

} // namespace Game
