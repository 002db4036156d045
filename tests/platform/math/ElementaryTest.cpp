/*
 * Compares the Mathf elementary functions with the C library, measuring the error as a count of
 * representable floats instead of a fixed tolerance. UlpsApart does the measuring, and a table of
 * Function entries lets one loop sweep the one-argument functions over their ranges. Atan2 takes
 * two arguments and has its own list of points. The last test pins exact results, infinities, NaN
 * and signed zeros at the edges of the domains.
 */
#include "platform/math/Elementary.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <functional>
#include <limits>

using namespace Engine;

namespace {

// How many floats lie between _A and _B (0: the same float).
int64_t UlpsApart(float _A, float _B)
{
    // Float bits are sign and magnitude, so as integers the negative ones run backwards.
    // Subtracting them from INT32_MIN puts them in numeric order: -0.0f maps to 0, like +0.0f, and
    // the smallest negative subnormal to -1. The result is 64 bits wide because the distance
    // between two large values of opposite sign does not fit in 32.
    auto ordered = [](float _F) {
        int32_t bits;
        std::memcpy(&bits, &_F, sizeof bits);
        return bits < 0 ? static_cast<int64_t>(INT32_MIN) - bits : static_cast<int64_t>(bits);
    };
    return std::llabs(ordered(_A) - ordered(_B));
}

// One row of the sweep. A from above zero also selects logarithmic spacing, so such a row needs a
// positive to as well.
struct Function {
    const char* name;
    std::function<float(float)> ours;
    std::function<double(double)> reference; // the C library in double precision
    float from;
    float to;
};

} // namespace

// Against the C library's double-precision functions rounded to float, over each function's
// useful range: never more than one float apart.
TEST(Elementary, StaysWithinOneUlpOfTheExactValue)
{
    // The limits keep the results finite: Tan stops short of its pole near 1.5708, and Exp2 covers
    // the exponents of normal floats, from -126 to 127. Log2 starts above zero.
    const Function functions[] = {
        {"Sin", Mathf::Sin, [](double _X) { return std::sin(_X); }, -200.0f, 200.0f},
        {"Cos", Mathf::Cos, [](double _X) { return std::cos(_X); }, -200.0f, 200.0f},
        {"Tan", Mathf::Tan, [](double _X) { return std::tan(_X); }, -1.55f, 1.55f},
        {"Asin", Mathf::Asin, [](double _X) { return std::asin(_X); }, -1.0f, 1.0f},
        {"Acos", Mathf::Acos, [](double _X) { return std::acos(_X); }, -1.0f, 1.0f},
        {"Atan", Mathf::Atan, [](double _X) { return std::atan(_X); }, -1000.0f, 1000.0f},
        {"Exp2", Mathf::Exp2, [](double _X) { return std::exp2(_X); }, -126.0f, 127.0f},
        {"Log2", Mathf::Log2, [](double _X) { return std::log2(_X); }, 1e-30f, 1e30f},
        {"Cbrt", Mathf::Cbrt, [](double _X) { return std::cbrt(_X); }, -1e6f, 1e6f},
    };
    constexpr int c_Samples = 200000;
    for (const Function& function : functions) {
        int64_t worst = 0;
        float worstAt = 0.0f;
        // The bound is inclusive, so t reaches 1 and both ends of the range are sampled.
        for (int i = 0; i <= c_Samples; ++i) {
            // Even steps over Log2's range would be about 5e24 wide and would nearly skip the
            // inputs below that. In logarithmic steps, t = 0.5 lands near x = 1, where the result
            // crosses zero.
            const double t = static_cast<double>(i) / c_Samples;
            // Log2 over magnitudes, the others evenly.
            const float x = function.from > 0.0f
                                ? static_cast<float>(std::exp(std::log(function.from) + t * (std::log(function.to) - std::log(function.from))))
                                : static_cast<float>(function.from + t * (static_cast<double>(function.to) - function.from));
            const int64_t apart = UlpsApart(function.ours(x), static_cast<float>(function.reference(x)));
            if (apart > worst) {
                worst = apart;
                worstAt = x;
            }
        }
        // Only the worst sample is reported, so a bad function gives one failure with its input
        // instead of thousands.
        EXPECT_LE(worst, 1) << function.name << " at " << worstAt;
    }
}

TEST(Elementary, Atan2CoversEveryQuadrantAndTheAxes)
{
    const float inf = std::numeric_limits<float>::infinity();
    // Pairs are y first, then x, as atan2 takes them. For 1e30 over 1e-30 the quotient overflows a
    // float, though the angle is simply near a quarter turn.
    const std::pair<float, float> points[] = {{1.0f, 1.0f}, {1.0f, -1.0f}, {-1.0f, -1.0f}, {-1.0f, 1.0f}, {0.0f, 1.0f}, {0.0f, -1.0f},
                                              {1.0f, 0.0f}, {-1.0f, 0.0f}, {-0.0f, -1.0f}, {3.0f, -1e-7f}, {-2e-8f, 5.0f}, {1e30f, 1e-30f},
                                              {inf, 1.0f}, {1.0f, inf}, {1.0f, -inf}, {inf, -inf}, {-inf, -inf}, {0.0f, 0.0f},
                                              {0.0f, -0.0f}, {-0.0f, -0.0f}};
    for (const auto& [y, x] : points) {
        const float expected = std::atan2(y, x);
        EXPECT_LE(UlpsApart(Mathf::Atan2(y, x), expected), 1) << "atan2(" << y << ", " << x << ")";
        // UlpsApart treats +0 and -0 as the same float, so the sign needs its own comparison.
        EXPECT_EQ(std::signbit(Mathf::Atan2(y, x)), std::signbit(expected)) << "atan2(" << y << ", " << x << ")";
    }
}

TEST(Elementary, EdgesOfTheDomainsGiveWhatTheCLibraryGives)
{
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    EXPECT_TRUE(std::isnan(Mathf::Asin(1.0001f)));
    EXPECT_TRUE(std::isnan(Mathf::Acos(-1.5f)));
    EXPECT_TRUE(std::isnan(Mathf::Sin(inf)));
    EXPECT_TRUE(std::isnan(Mathf::Cos(nan)));
    EXPECT_TRUE(std::isnan(Mathf::Log2(-1.0f)));
    // Zero is the pole of the logarithm and gives minus infinity, while a negative input gives
    // NaN.
    EXPECT_EQ(Mathf::Log2(0.0f), -inf);
    EXPECT_EQ(Mathf::Log2(8.0f), 3.0f);
    EXPECT_EQ(Mathf::Exp2(10.0f), 1024.0f);
    // 2^200 is beyond the largest float, just under 2^128, and 2^-200 is below the smallest
    // subnormal, 2^-149.
    EXPECT_EQ(Mathf::Exp2(200.0f), inf);
    EXPECT_EQ(Mathf::Exp2(-200.0f), 0.0f);
    EXPECT_EQ(Mathf::Cbrt(-27.0f), -3.0f);
    EXPECT_EQ(Mathf::Acos(1.0f), 0.0f);
    EXPECT_EQ(Mathf::Acos(-1.0f), static_cast<float>(M_PI));
    EXPECT_EQ(Mathf::Asin(-1.0f), static_cast<float>(-M_PI / 2));
    EXPECT_EQ(Mathf::Atan(inf), static_cast<float>(M_PI / 2));
    // -0.0f compares equal to 0.0f, so only the sign bit shows that the zero kept its sign.
    EXPECT_TRUE(std::signbit(Mathf::Sin(-0.0f)));
    EXPECT_TRUE(std::signbit(Mathf::Atan(-0.0f)));
}
