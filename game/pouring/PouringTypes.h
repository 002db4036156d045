#pragma once

namespace Game {

// The pouring phase's types, and its check of the level's pours and mould.
void RegisterPouringTypes();

} // namespace Game
