#pragma once
// A hint that comes and goes with what the player can do: called every frame, it eases the
// hint's group towards shown or hidden, a whole fade taking _Duration seconds (at once without
// one), so a hint asked for and dropped again within a few frames never flickers.

#include "game/core/EngineNames.h"

namespace Engine {
class CanvasGroup;
} // namespace Engine

namespace Game {

void FadeHintTowards(CanvasGroup& _Group, bool _Shown, float _Duration);

} // namespace Game
