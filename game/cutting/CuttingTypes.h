#pragma once

namespace Game {
// The cutting phase: the torch, the cut object, the holes, the controller and its screen.
void RegisterCuttingTypes();
}
