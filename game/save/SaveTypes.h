#pragma once

namespace Game {

// Saved progress.
void RegisterSaveTypes();

} // namespace Game
