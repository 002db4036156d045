#pragma once

namespace Game {

// The validation's manager and screen.
void RegisterValidationTypes();

} // namespace Game
