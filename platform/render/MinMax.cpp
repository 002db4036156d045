/*
 * Turns bounds into one value; a colour blends all channels by one shared draw.
 */
#include "platform/render/MinMax.h"
#include "platform/math/Random.h"

namespace Engine {

float MinMaxFloat::Pick() const { return min == max ? min : Random::Range(min, max); }

Color MinMaxColor::Pick() const
{
    if (min == max) return min;
    return min + (max - min) * Random::Value();
}

} // namespace Engine
