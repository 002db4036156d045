#pragma once

namespace Game {

// Touch input.
void RegisterInputTypes();

} // namespace Game
