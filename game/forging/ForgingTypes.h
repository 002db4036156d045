#pragma once

namespace Game {

// The forging phase's components: the plate, the tools, the phase and its screen.
void RegisterForgingTypes();

} // namespace Game
