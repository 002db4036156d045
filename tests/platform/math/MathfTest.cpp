/*
 * Pins the numeric conventions of the math helpers: rounding, clamping, thresholds for zero length
 * and equality, angle signs, random ranges, and how curves and gradients read between and outside
 * their keys. Expected values sit just on either side of each limit, so a changed constant or
 * comparison shows up. Random is driven through static calls that share one generator, which is
 * why its test sets the seed first. Curves and gradients are built from key lists and read with
 * Evaluate.
 */
#include "platform/math/AnimationCurve.h"
#include "platform/math/Gradient.h"
#include "platform/math/Mathf.h"
#include "platform/math/Random.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <set>

using namespace Engine;

TEST(Mathf, RoundingSendsHalvesToTheEvenNeighbour)
{
    // Every half here is exact in binary, so these are true ties: 86.5 goes down to 86 and 87.5 up
    // to 88. Adding 0.5 and taking the floor would give 3 for 2.5. 2.4999 is no tie and rounds to
    // the nearest.
    const std::pair<float, int> cases[] = {{0.5f, 0}, {1.5f, 2}, {2.5f, 2}, {-0.5f, 0}, {-1.5f, -2}, {2.4999f, 2}, {86.5f, 86}, {87.5f, 88}};
    for (const auto& [value, rounded] : cases) {
        EXPECT_EQ(Mathf::RoundToInt(value), rounded) << value;
    }
}

TEST(Mathf, BlendsClampTheirFactor)
{
    EXPECT_EQ(Mathf::Lerp(0.0f, 10.0f, 1.5f), 10.0f);
    EXPECT_EQ(Mathf::Lerp(0.0f, 10.0f, -1.0f), 0.0f);
    EXPECT_EQ(Mathf::LerpUnclamped(0.0f, 10.0f, 1.5f), 15.0f);
    EXPECT_EQ(Lerp(Vector3(0.0f), Vector3(2.0f), 3.0f), Vector3(2.0f));
    EXPECT_EQ(Lerp(ColorBlack, ColorWhite, 0.5f), Color(0.5f, 0.5f, 0.5f, 1.0f));
}

TEST(Mathf, SmallestPositiveFloatIsTheSmallestSubnormal)
{
    // This is about 1.4e-45, not the C++ epsilon of about 1.2e-7, so it does not serve as a
    // rounding tolerance for values near 1.
    EXPECT_EQ(Mathf::Epsilon, std::numeric_limits<float>::denorm_min());
}

TEST(Vectors, NormaliseGivesZeroAtOrBelowTheThreshold)
{
    EXPECT_EQ(Normalize(Vector3(1e-6f, 0.0f, 0.0f)), VectorZero);
    // The limit itself counts as too short: a length of 1e-5 gives zero, and 2e-5 gives a unit
    // vector.
    EXPECT_EQ(Normalize(Vector3(1e-5f, 0.0f, 0.0f)), VectorZero);
    EXPECT_EQ(Normalize(Vector3(2e-5f, 0.0f, 0.0f)), VectorRight);
    EXPECT_NEAR(Magnitude(Normalize(Vector3(3.0f, 4.0f, 12.0f))), 1.0f, 1e-6f);
}

TEST(Vectors, EqualityUsesTheSquaredDistance)
{
    // Squared, 9e-6 is 8.1e-11 and 1.1e-5 is 1.21e-10; the limit lies between the two. For colours
    // the alpha difference counts too.
    EXPECT_TRUE(AreEqual(VectorZero, Vector3(9e-6f, 0.0f, 0.0f)));
    EXPECT_FALSE(AreEqual(VectorZero, Vector3(1.1e-5f, 0.0f, 0.0f)));
    EXPECT_TRUE(AreEqual(ColorRed, Color(1.0f, 0.0f, 0.0f, 1.0f - 5e-6f)));
    EXPECT_FALSE(AreEqual(ColorRed, Color(1.0f, 0.0f, 0.0f, 0.99f)));
}

TEST(Vectors, AnglesUnsignedAndSigned)
{
    EXPECT_NEAR(Angle(VectorRight, VectorUp), 90.0f, 1e-4f);
    EXPECT_NEAR(Angle(VectorRight, VectorLeft), 180.0f, 1e-3f);
    // A zero vector has no direction; the result is 0 instead of the NaN a division by its length
    // would give.
    EXPECT_EQ(Angle(VectorZero, VectorUp), 0.0f);
    // A positive turn about +y goes from forward to right, so right to forward is negative.
    EXPECT_NEAR(SignedAngle(VectorForward, VectorRight, VectorUp), 90.0f, 1e-4f);
    EXPECT_NEAR(SignedAngle(VectorRight, VectorForward, VectorUp), -90.0f, 1e-4f);
    // In two dimensions there is no axis to pass: a turn from +x to +y is positive.
    EXPECT_NEAR(SignedAngle(Vector2(1, 0), Vector2(0, 1)), 90.0f, 1e-4f);
}

TEST(Random, SameSeedSameSequenceAndTheRangeRules)
{
    Random::InitState(42);
    std::vector<float> first;
    for (int i = 0; i < 5; ++i) first.push_back(Random::Range(0.0f, 1.0f));
    // Setting the same seed again must restart the sequence from its first value.
    Random::InitState(42);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(Random::Range(0.0f, 1.0f), first[static_cast<size_t>(i)]);

    std::set<int> seen;
    // The integer range leaves out its upper bound. With 1000 draws from three values, missing one
    // of them is practically impossible.
    for (int i = 0; i < 1000; ++i) seen.insert(Random::Range(0, 3));
    EXPECT_EQ(seen, (std::set<int>{0, 1, 2}));
    // An empty integer range returns its bound.
    EXPECT_EQ(Random::Range(5, 5), 5);
    for (int i = 0; i < 1000; ++i) {
        const float f = Random::Range(2.0f, 3.0f);
        EXPECT_GE(f, 2.0f);
        // Unlike the integer range, the float range may return its upper bound.
        EXPECT_LE(f, 3.0f);
        EXPECT_LE(Magnitude(Random::InsideUnitCircle()), 1.0f + 1e-6f);
        const Quaternion q = Random::Rotation();
        EXPECT_NEAR(glm::dot(q, q), 1.0f, 1e-4f);
    }
}

TEST(AnimationCurve, HermiteBetweenKeysClampedOutside)
{
    const AnimationCurve line = AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 10.0f);
    EXPECT_NEAR(line.Evaluate(0.5f), 5.0f, 1e-5f);
    EXPECT_EQ(line.Evaluate(-1.0f), 0.0f);
    EXPECT_EQ(line.Evaluate(2.0f), 10.0f);

    const AnimationCurve ease = AnimationCurve::EaseInOut(0.0f, 0.0f, 1.0f, 1.0f);
    EXPECT_NEAR(ease.Evaluate(0.5f), 0.5f, 1e-6f);
    // With flat tangents the Hermite blend is 3t^2 - 2t^3; at 0.25 that is 0.1875 - 0.03125 =
    // 0.15625.
    EXPECT_NEAR(ease.Evaluate(0.25f), 0.15625f, 1e-6f);

    // Tangents scale with the key spacing: a slope of 2 over a span of 2 rises by 4.
    const AnimationCurve wide({{0.0f, 0.0f, 0.0f, 2.0f}, {2.0f, 4.0f, 2.0f, 0.0f}});
    EXPECT_NEAR(wide.Evaluate(1.0f), 2.0f, 1e-5f);

    const AnimationCurve step({{0.0f, 1.0f, 0.0f, INFINITY}, {1.0f, 3.0f, INFINITY, 0.0f}});
    // An infinite tangent turns the segment into a step: the left key's value holds until the next
    // key is reached.
    EXPECT_EQ(step.Evaluate(0.9f), 1.0f);
    EXPECT_EQ(AnimationCurve().Evaluate(0.3f), 0.0f);
}

// Progress values reach curves from frame times: an infinite step made them NaN, which passed both
// clamps and read past the last key.
TEST(AnimationCurve, AnyFloatIsSafe)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    // All three curves start at 2 and end at 10, so one table of expected values fits them. The
    // last has an infinite tangent on its later key only, which must still hold 2 just after the
    // start.
    const AnimationCurve curves[] = {
        AnimationCurve::Linear(0.0f, 2.0f, 1.0f, 10.0f),
        AnimationCurve({{0.0f, 2.0f, 0.0f, 0.0f}, {0.5f, 7.0f, 1.0f, 1.0f}, {1.0f, 10.0f, 0.0f, 0.0f}}),
        AnimationCurve({{0.0f, 2.0f, 0.0f, 0.0f}, {1.0f, 10.0f, inf, 0.0f}}),
    };
    // NaN of either sign reads as the first key; otherwise times before the keys give 2 and times
    // after them give 10.
    const std::pair<float, float> cases[] = {{nan, 2.0f}, {-nan, 2.0f}, {inf, 10.0f}, {-inf, 2.0f}, {std::numeric_limits<float>::max(), 10.0f},
                                             {std::numeric_limits<float>::lowest(), 2.0f}, {std::numeric_limits<float>::denorm_min(), 2.0f}};
    for (const AnimationCurve& curve : curves) {
        for (const auto& [time, value] : cases) EXPECT_NEAR(curve.Evaluate(time), value, 1e-4f) << time;
    }
    // One key, and keys whose times are not numbers at all, still read inside the list.
    for (float time : {nan, inf, -inf, 0.5f}) {
        EXPECT_EQ(AnimationCurve({{0.5f, 4.0f, 0.0f, 0.0f}}).Evaluate(time), 4.0f) << time;
        // A NaN key time has no place in the order, so no exact value is required: NaN or
        // something within the keys' values, 1 to 3, is accepted.
        const float odd = AnimationCurve({{0.0f, 1.0f, 0.0f, 0.0f}, {nan, 2.0f, 0.0f, 0.0f}, {1.0f, 3.0f, 0.0f, 0.0f}}).Evaluate(time);
        EXPECT_TRUE(std::isnan(odd) || (odd >= 1.0f && odd <= 3.0f)) << time << " gave " << odd;
    }
}

TEST(Gradient, ColourAndAlphaKeysBlendSeparately)
{
    // The alpha comes from its own keys, not from the colours: blue has alpha 1, yet at 0.5 the
    // alpha has already fallen to 0. At 0.25 it is half way there.
    const Gradient gradient({{ColorRed, 0.0f}, {Color(0, 0, 1, 1), 1.0f}}, {{1.0f, 0.0f}, {0.0f, 0.5f}});
    const Color middle = gradient.Evaluate(0.5f);
    EXPECT_NEAR(middle.r, 0.5f, 1e-6f);
    EXPECT_NEAR(middle.b, 0.5f, 1e-6f);
    EXPECT_NEAR(middle.a, 0.0f, 1e-6f);
    EXPECT_NEAR(gradient.Evaluate(0.25f).a, 0.5f, 1e-6f);
    EXPECT_EQ(gradient.Evaluate(-3.0f), ColorRed);

    Gradient fixed({{ColorRed, 0.0f}, {ColorWhite, 0.5f}}, {}, Gradient::Mode::FIXED);
    // Fixed mode does not blend and takes the key ahead: 0.25 lies between red at 0 and white at
    // 0.5, and gives white.
    EXPECT_EQ(fixed.Evaluate(0.25f), ColorWhite);
    EXPECT_EQ(Gradient().Evaluate(0.5f), ColorWhite);
}
