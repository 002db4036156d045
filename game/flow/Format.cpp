#include "game/flow/Format.h"

#include <charconv>
#include <cstdio>

namespace Game {

std::string FormatFloat(float _Value)
{
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof(buffer), _Value);
    return std::string(buffer, result.ptr);
}

std::string FormatTwoDecimals(float _Value)
{
    char buffer[64];
    std::snprintf(buffer, sizeof(buffer), "%.2f", static_cast<double>(_Value));
    return buffer;
}

} // namespace Game
