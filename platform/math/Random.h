#pragma once
// The program-wide seedable random source. Same seed, same sequence, on every machine:
// the generator is the standard's fully specified mt19937 and the mappings below are our own.

#include "platform/math/MathTypes.h"

#include <cstdint>

namespace Engine {

namespace Random {

void InitState(uint32_t _Seed);
// Integer range: _Min included, _Max excluded; _Min when the range is empty.
int Range(int _Min, int _Max);
// Float range: both ends included.
float Range(float _Min, float _Max);
// Uniform in [0, 1], both ends included.
float Value();
// A uniform point of the unit disc.
Vector2 InsideUnitCircle();
// A uniform point on the unit sphere.
Vector3 OnUnitSphere();
// A uniform random rotation.
Quaternion Rotation();

} // namespace Random

} // namespace Engine
