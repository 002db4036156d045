#pragma once

namespace Game {
// The obstacles shared by cutting and bordering, and the bordering phase's types.
void RegisterBorderingTypes();
}
