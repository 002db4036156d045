/*
 * Shrinks each argument to a small range, then runs a fixed number of series terms or Newton
 * steps. Sin, Cos and Tan pass through Reduce to the two kernels; Atan, Asin and Acos go through
 * AtanDouble to AtanUnit, which Atan2 calls directly. Exp2, Log2 and Cbrt split off a power of two
 * and bring it back at the end. Special inputs are settled before the arithmetic, since Reduce
 * needs a finite number and AtanUnit one in [-1, 1].
 */
#include "platform/math/Elementary.h"

#include <cmath>
#include <limits>

namespace Engine {

namespace Mathf {

namespace {

constexpr double c_Pi = 3.141592653589793238462643383279502884;
constexpr double c_HalfPi = c_Pi / 2.0;
constexpr double c_Ln2 = 0.693147180559945309417232121458176568;
// pi / 2 in three parts of 33, 33 and 53 bits: n * part1 and n * part2 are exact for the
// multiples of pi / 2 that a float argument needs, so the reduced argument keeps its precision.
constexpr double c_HalfPi1 = 1.57079632673412561417e+00;
constexpr double c_HalfPi2 = 6.07710050650619224932e-11;
constexpr double c_HalfPi3 = 2.02226624879595063154e-21;

// Taylor series on |_X| <= pi / 4: the first omitted terms are below 1e-17.
double SinKernel(double _X)
{
    const double x2 = _X * _X;
    double sum = 0.0;
    double term = _X;
    for (int n = 1; n <= 21; n += 2) {
        sum += term;
        // Turns x^n / n! into the next odd term with its sign flipped, so it must follow the
        // addition: with n = 1, x becomes -x^3 / 6.
        term *= -x2 / static_cast<double>((n + 1) * (n + 2));
    }
    return sum;
}

double CosKernel(double _X)
{
    const double x2 = _X * _X;
    double sum = 0.0;
    double term = 1.0;
    for (int n = 0; n <= 20; n += 2) {
        sum += term;
        term *= -x2 / static_cast<double>((n + 1) * (n + 2));
    }
    return sum;
}

// _X = r + q * pi / 2 with |r| <= pi / 4; returns r and q modulo 4.
double Reduce(double _X, int& _Quadrant)
{
    // Taking the nearest multiple keeps r within pi / 4 on either side of zero. For -2, n is -1,
    // the quadrant 3 and r about -0.429; SinDouble then returns -cos(-0.429), about -0.909.
    const double n = std::nearbyint(_X / c_HalfPi);
    // For a large float n does not fit an int, so fmod brings it into (-4, 4) before the cast. It
    // keeps the sign of n, hence the correction below.
    _Quadrant = static_cast<int>(std::fmod(n, 4.0));
    if (_Quadrant < 0) _Quadrant += 4;
    return ((_X - n * c_HalfPi1) - n * c_HalfPi2) - n * c_HalfPi3;
}

double SinDouble(double _X)
{
    int quadrant = 0;
    const double r = Reduce(_X, quadrant);
    // Quarter turns swap the kernels: sin(r + pi / 2) = cos r, sin(r + pi) = -sin r, sin(r + 3 pi
    // / 2) = -cos r.
    switch (quadrant) {
    case 0: return SinKernel(r);
    case 1: return CosKernel(r);
    case 2: return -SinKernel(r);
    default: return -CosKernel(r);
    }
}

double CosDouble(double _X)
{
    int quadrant = 0;
    const double r = Reduce(_X, quadrant);
    switch (quadrant) {
    case 0: return CosKernel(r);
    case 1: return -SinKernel(r);
    case 2: return -CosKernel(r);
    default: return SinKernel(r);
    }
}

// atan on [-1, 1]: two halvings (atan x = 2 atan(x / (1 + sqrt(1 + x^2)))) bring the argument
// below tan(pi / 16) < 0.2, where the series' omitted terms are below 1e-17.
double AtanUnit(double _X)
{
    double x = _X;
    for (int i = 0; i < 2; ++i) x = x / (1.0 + std::sqrt(1.0 + x * x));
    const double x2 = x * x;
    double sum = 0.0;
    double power = x;
    for (int n = 1; n <= 25; n += 2) {
        sum += (n % 4 == 1 ? power : -power) / static_cast<double>(n);
        power *= x2;
    }
    // Undoes the two halvings of the angle. For 1, x shrinks to 0.4142 and then 0.1989, whose
    // atan, 0.19635, times 4 is pi / 4.
    return 4.0 * sum;
}

double AtanDouble(double _X)
{
    if (std::isnan(_X)) return _X;
    if (std::fabs(_X) <= 1.0) return AtanUnit(_X);
    // Beyond 1 in size, atan x = +-pi / 2 - atan(1 / x), and 1 / x keeps the sign. For -2: -1.5708
    // + 0.4636 = -1.1071.
    const double outer = std::isinf(_X) ? 0.0 : AtanUnit(1.0 / _X);
    return (_X > 0.0 ? c_HalfPi : -c_HalfPi) - outer;
}

} // namespace

float Sin(float _Radians)
{
    if (!std::isfinite(_Radians)) return std::numeric_limits<float>::quiet_NaN();
    if (_Radians == 0.0f) return _Radians; // keeps the sign of zero
    return static_cast<float>(SinDouble(_Radians));
}

float Cos(float _Radians)
{
    if (!std::isfinite(_Radians)) return std::numeric_limits<float>::quiet_NaN();
    return static_cast<float>(CosDouble(_Radians));
}

float Tan(float _Radians)
{
    if (!std::isfinite(_Radians)) return std::numeric_limits<float>::quiet_NaN();
    if (_Radians == 0.0f) return _Radians;
    return static_cast<float>(SinDouble(_Radians) / CosDouble(_Radians));
}

float Atan(float _Value)
{
    if (_Value == 0.0f) return _Value;
    return static_cast<float>(AtanDouble(_Value));
}

float Atan2(float _Y, float _X)
{
    if (std::isnan(_X) || std::isnan(_Y)) return std::numeric_limits<float>::quiet_NaN();
    const double y = _Y, x = _X;
    // signbit also sees -0, which a comparison with zero would miss, so a zero y can still choose
    // between pi and -pi.
    const double towardY = std::signbit(_Y) ? -1.0 : 1.0;
    if (_Y == 0.0f) {
        // atan2(+-0, x): +-0 for x > 0 or +0, +-pi for x < 0 or -0.
        if (_X > 0.0f || (_X == 0.0f && !std::signbit(_X))) return _Y;
        return static_cast<float>(towardY * c_Pi);
    }
    if (_X == 0.0f) return static_cast<float>(towardY * c_HalfPi);
    if (std::isinf(_X) && std::isinf(_Y)) return static_cast<float>(towardY * (_X > 0.0f ? c_Pi / 4.0 : 3.0 * c_Pi / 4.0));
    if (std::isinf(_X)) return _X > 0.0f ? static_cast<float>(towardY * 0.0) : static_cast<float>(towardY * c_Pi);
    if (std::isinf(_Y)) return static_cast<float>(towardY * c_HalfPi);
    double angle;
    // Dividing the smaller by the larger keeps the argument in AtanUnit's range. For y = 1, x =
    // -2: atan(-0.5) + pi = 2.678. For y = 2, x = -1: pi / 2 - atan(-0.5) = 2.034.
    if (std::fabs(y) <= std::fabs(x)) {
        angle = AtanUnit(y / x);
        if (x < 0.0) angle += towardY * c_Pi;
    } else {
        angle = towardY * c_HalfPi - AtanUnit(x / y);
    }
    return static_cast<float>(angle);
}

float Asin(float _Value)
{
    if (std::isnan(_Value) || std::fabs(_Value) > 1.0f) return std::numeric_limits<float>::quiet_NaN();
    if (_Value == 0.0f) return _Value;
    const double x = _Value;
    // At +-1 the square root below is zero, so the end values are returned without the division.
    if (std::fabs(x) == 1.0) return static_cast<float>(x * c_HalfPi);
    return static_cast<float>(AtanDouble(x / std::sqrt((1.0 - x) * (1.0 + x))));
}

float Acos(float _Value)
{
    if (std::isnan(_Value) || std::fabs(_Value) > 1.0f) return std::numeric_limits<float>::quiet_NaN();
    const double x = _Value;
    if (x == -1.0) return static_cast<float>(c_Pi);
    // acos x = 2 atan(sqrt((1 - x) / (1 + x))), accurate near both ends.
    return static_cast<float>(2.0 * AtanDouble(std::sqrt((1.0 - x) / (1.0 + x))));
}

float Exp2(float _Value)
{
    if (std::isnan(_Value)) return _Value;
    if (_Value > 128.0f) return std::numeric_limits<float>::infinity();
    if (_Value < -150.0f) return 0.0f;
    // floor keeps the fraction non-negative: -0.5 splits into -1 and 0.5, giving 1.4142 * 2^-1 =
    // 0.7071.
    const double whole = std::floor(static_cast<double>(_Value));
    const double f = (static_cast<double>(_Value) - whole) * c_Ln2; // in [0, ln 2)
    double sum = 0.0;
    double term = 1.0;
    for (int n = 1; n <= 20; ++n) {
        sum += term;
        term *= f / static_cast<double>(n);
    }
    return static_cast<float>(std::ldexp(sum, static_cast<int>(whole)));
}

float Log2(float _Value)
{
    if (std::isnan(_Value) || _Value < 0.0f) return std::numeric_limits<float>::quiet_NaN();
    if (_Value == 0.0f) return -std::numeric_limits<float>::infinity();
    if (std::isinf(_Value)) return _Value;
    int exponent = 0;
    double m = std::frexp(static_cast<double>(_Value), &exponent); // [0.5, 1)
    // Moves m to about [0.707, 1.414), around 1, where z is small. For 8, frexp gives 0.5 and 4;
    // doubling makes that 1 and 3, so z is 0 and the result 3.
    if (m < 0.70710678118654752) {
        m *= 2.0;
        --exponent;
    }
    // ln m = 2 atanh z with z = (m - 1) / (m + 1), |z| < 0.172.
    const double z = (m - 1.0) / (m + 1.0);
    const double z2 = z * z;
    double sum = 0.0;
    double power = z;
    for (int n = 1; n <= 23; n += 2) {
        sum += power / static_cast<double>(n);
        power *= z2;
    }
    return static_cast<float>(static_cast<double>(exponent) + 2.0 * sum / c_Ln2);
}

float Cbrt(float _Value)
{
    if (!std::isfinite(_Value) || _Value == 0.0f) return _Value;
    int exponent = 0;
    const double m = std::frexp(std::fabs(static_cast<double>(_Value)), &exponent); // [0.5, 1)
    // m * 2^e = (m * 2^(e mod 3)) * 2^(3k): the cube root of a number in [0.5, 4), then 2^k.
    int rest = exponent % 3;
    // rest must be 0, 1 or 2 so that exponent - rest divides by 3, but % keeps the sign. For 0.125
    // the exponent is -2: rest becomes 1, scaled and root are 1, and the result is 2^-1.
    if (rest < 0) rest += 3;
    const double scaled = std::ldexp(m, rest);
    double root = 1.0;
    // Newton steps for root^3 = scaled. The count is fixed, without a convergence test; starting
    // from 1, eight are enough over [0.5, 4).
    for (int i = 0; i < 8; ++i) root -= (root * root * root - scaled) / (3.0 * root * root);
    const double result = std::ldexp(root, (exponent - rest) / 3);
    return static_cast<float>(_Value < 0.0f ? -result : result);
}

} // namespace Mathf

} // namespace Engine
