#include "game/flow/Format.h"

#include <cstdio>
#include <cstdlib>

namespace Game {

std::string FormatFloat(float _Value)
{
    // The fewest significant digits that read back as the same float (nine always do). Written
    // with printf rather than std::to_chars, which the browser build's standard library lacks
    // for floating point.
    char buffer[64];
    for (int digits = 1; digits <= 9; ++digits) {
        std::snprintf(buffer, sizeof(buffer), "%.*g", digits, static_cast<double>(_Value));
        if (std::strtof(buffer, nullptr) == _Value) break;
    }
    return buffer;
}

std::string FormatTwoDecimals(float _Value)
{
    char buffer[64];
    std::snprintf(buffer, sizeof(buffer), "%.2f", static_cast<double>(_Value));
    return buffer;
}

} // namespace Game
