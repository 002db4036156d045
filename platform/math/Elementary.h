#pragma once
// Elementary functions of our own, the same to the last bit on every machine and in the
// browser. The C libraries' sinf, atan2f and friends (glibc's on the desktop, musl's in the
// WebAssembly build) differ in the last bits of some results, and a last bit is enough to
// move a phase change of a scripted run by a frame: game and engine code use these instead.
//
// Each is computed in double precision from additions, multiplications, divisions and square
// roots (which IEEE 754 rounds exactly, so every machine agrees) and rounded once to float;
// the results are within one unit in the last place of the exact value. Angles in radians.

namespace Engine {

namespace Mathf {

float Sin(float _Radians);
float Cos(float _Radians);
float Tan(float _Radians);
// In [-pi/2, pi/2]; NaN outside [-1, 1].
float Asin(float _Value);
// In [0, pi]; NaN outside [-1, 1].
float Acos(float _Value);
// In [-pi/2, pi/2].
float Atan(float _Value);
// The angle of (x, y) in [-pi, pi], with C's rules for zeros and infinities.
float Atan2(float _Y, float _X);
float Exp2(float _Value);
// NaN below 0, minus infinity at 0.
float Log2(float _Value);
float Cbrt(float _Value);

} // namespace Mathf

} // namespace Engine
