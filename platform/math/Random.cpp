/*
 * Draws random numbers, points and rotations from one shared generator. Each draw advances it, so
 * adding, removing or reordering calls changes the values that later callers get for the same
 * seed.
 */
#include "platform/math/Random.h"
#include "platform/math/Mathf.h"

#include <cmath>
#include <random>

namespace Engine {

namespace Random {

static std::mt19937& Generator()
{
    static std::mt19937 generator(5489u);
    return generator;
}

void InitState(uint32_t _Seed) { Generator().seed(_Seed); }

// Unbiased integer in [0, _Bound) by rejection.
static uint32_t Bounded(uint32_t _Bound)
{
    // The largest multiple of _Bound that fits; draws from it upwards are repeated, as they would
    // favour small remainders. For 10 it is 4294967290. _Bound must not be zero, which Range
    // ensures by returning early.
    const uint32_t limit = UINT32_MAX - UINT32_MAX % _Bound;
    uint32_t r;
    do {
        r = Generator()();
    } while (r >= limit);
    return r % _Bound;
}

int Range(int _Min, int _Max)
{
    if (_Max == _Min) return _Min;
    if (_Max > _Min) {
        const uint32_t span = static_cast<uint32_t>(static_cast<int64_t>(_Max) - _Min);
        return static_cast<int>(static_cast<int64_t>(_Min) + Bounded(span));
    }
    // A reversed range counts down from _Min, excluding _Max, as the engine does.
    const uint32_t span = static_cast<uint32_t>(static_cast<int64_t>(_Min) - _Max);
    // Range(5, 2) has a span of 3 and gives 5, 4 or 3.
    return static_cast<int>(static_cast<int64_t>(_Min) - Bounded(span));
}

float Value() { return static_cast<float>(static_cast<double>(Generator()()) / 4294967295.0); }

float Range(float _Min, float _Max) { return _Min + (_Max - _Min) * Value(); }

Vector2 InsideUnitCircle()
{
    // The area within a radius grows with its square; without the root, points would crowd at the
    // centre.
    const float radius = std::sqrt(Value());
    const float angle = Value() * 2.0f * Mathf::PI;
    return Vector2(Mathf::Cos(angle) * radius, Mathf::Sin(angle) * radius);
}

Vector3 OnUnitSphere()
{
    // Slices of equal height have equal area on a sphere, so a uniform z spreads the points
    // evenly.
    const float z = Range(-1.0f, 1.0f);
    const float angle = Value() * 2.0f * Mathf::PI;
    const float r = std::sqrt(std::fmax(0.0f, 1.0f - z * z));
    return Vector3(r * Mathf::Cos(angle), r * Mathf::Sin(angle), z);
}

Quaternion Rotation()
{
    // Shoemake's uniform quaternion.
    const float u1 = Value();
    const float u2 = Value() * 2.0f * Mathf::PI;
    const float u3 = Value() * 2.0f * Mathf::PI;
    const float a = std::sqrt(1.0f - u1);
    const float b = std::sqrt(u1);
    return MakeQuaternion(a * Mathf::Sin(u2), a * Mathf::Cos(u2), b * Mathf::Sin(u3), b * Mathf::Cos(u3));
}

} // namespace Random

} // namespace Engine
