#pragma once
// Number formats the screens and the log share.

#include "game/core/EngineNames.h"

#include <string>

namespace Game {

// The shortest text that reads back as the same float: 86 -> "86", 0.7 -> "0.7".
std::string FormatFloat(float _Value);
// Two decimals: 87.5 -> "87.50".
std::string FormatTwoDecimals(float _Value);

} // namespace Game
