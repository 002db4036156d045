#pragma once
// The soaking phase's component types, registered with the rest of the game's.

namespace Game {
void RegisterSoakingTypes();
}
