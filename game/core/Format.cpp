#include "game/core/Format.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace Game {

std::string FormatFloat(float _Value)
{
    // The fewest significant digits that read back as the same float (nine always do), then
    // the shorter of the plain and the exponent form, the plain one on a tie. Written with
    // printf rather than std::to_chars, which the browser build's standard library lacks for
    // floating point.
    const double value = static_cast<double>(_Value);
    char scientific[32];
    int digits = 1;
    for (; digits < 9; ++digits) {
        std::snprintf(scientific, sizeof(scientific), "%.*e", digits - 1, value);
        if (std::strtof(scientific, nullptr) == _Value) break;
    }
    std::snprintf(scientific, sizeof(scientific), "%.*e", digits - 1, value);
    const char* exponentText = std::strchr(scientific, 'e');
    if (exponentText == nullptr) return scientific; // inf, nan
    const int exponent = std::atoi(exponentText + 1);
    char plain[64];
    std::snprintf(plain, sizeof(plain), "%.*f", std::max(0, digits - 1 - exponent), value);
    return std::strlen(plain) <= std::strlen(scientific) ? plain : scientific;
}

std::string FormatTwoDecimals(float _Value)
{
    char buffer[64];
    std::snprintf(buffer, sizeof(buffer), "%.2f", static_cast<double>(_Value));
    return buffer;
}

} // namespace Game
