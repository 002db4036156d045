#pragma once

namespace Game {

// The end challenges: shield, key and sword, their screens and props.
void RegisterEndTypes();

} // namespace Game
