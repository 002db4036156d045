/*
 * Pins down the geometry helpers under the clipper: when two segments count as meeting, where they
 * meet, when a point lies inside a polygon, and how list indices wrap. Segments and indices are
 * checked from tables of cases, the rest by direct calls with small whole numbers. Some expected
 * values record quirks of the point test, which callers have to know about.
 */
#include "game/polygon/Intersections.h"
#include "game/polygon/MathUtility.h"
#include "tests/support/PolygonFixtures.h"

#include <gtest/gtest.h>

using namespace GreinerHormann;
using namespace PolygonFixtures;

namespace {

// Two segments, a to b and c to d, with the expected answer when touching at an end counts and
// when it does not.
struct SegmentCase {
    const char* name;
    Vector2 a, b, c, d;
    bool withEnds;
    bool withoutEnds;
};

void PrintTo(const SegmentCase& _Case, std::ostream* _Out) { *_Out << _Case.name; }

class SegmentPairs : public ::testing::TestWithParam<SegmentCase> {};

TEST_P(SegmentPairs, MeetWithinExactBounds)
{
    const SegmentCase& test = GetParam();
    EXPECT_EQ(Intersections::AreLinesIntersecting(test.a, test.b, test.c, test.d, true), test.withEnds);
    EXPECT_EQ(Intersections::AreLinesIntersecting(test.a, test.b, test.c, test.d, false), test.withoutEnds);
}

// Segments in parallel never meet here, not even when they overlap on one line. A segment of zero
// length meets nothing either, although this one lies in the middle of the other.
INSTANTIATE_TEST_SUITE_P(
    Cases, SegmentPairs,
    ::testing::Values(SegmentCase{"Crossing", {0, 0}, {4, 4}, {0, 4}, {4, 0}, true, true},
                      SegmentCase{"SharedEnd", {0, 0}, {2, 0}, {2, 0}, {2, 3}, true, false},
                      SegmentCase{"EndOnTheOther", {0, 0}, {4, 0}, {2, 0}, {2, 3}, true, false},
                      SegmentCase{"CollinearOverlapping", {0, 0}, {4, 0}, {2, 0}, {6, 0}, false, false},
                      SegmentCase{"Parallel", {0, 0}, {4, 0}, {0, 1}, {4, 1}, false, false},
                      SegmentCase{"ZeroLength", {2, 0}, {2, 0}, {2, -1}, {2, 1}, false, false},
                      SegmentCase{"ShortOfTheOther", {0, 0}, {4, 0}, {5, -1}, {5, 1}, false, false}),
    [](const ::testing::TestParamInfo<SegmentCase>& _Info) { return std::string(_Info.param.name); });

TEST(Intersections, MeetingPointLiesOnTheFirstSegment)
{
    EXPECT_EQ(Intersections::GetLineLineIntersectionPoint({0, 0}, {4, 4}, {0, 4}, {4, 0}), Vector2(2, 2));
    // The first segment is vertical, a direction for which a formula built on its slope would
    // divide by zero.
    EXPECT_EQ(Intersections::GetLineLineIntersectionPoint({1, 0}, {1, 8}, {0, 2}, {4, 2}), Vector2(1, 2));
}

TEST(Intersections, PointInPolygonCountsEveryEdgeTheSlantedTestSegmentMeets)
{
    const Polygon triangle{{0, 0}, {4, 2}, {0, 4}};
    // An odd number of edges met means inside. The test segment slants towards height 2, that of
    // the rightmost corner: from (1, 1) it meets only the lower edge, while from (5, 1) it is
    // already past the triangle and meets none.
    EXPECT_TRUE(Intersections::IsPointInPolygon(triangle, {1, 1}));
    EXPECT_FALSE(Intersections::IsPointInPolygon(triangle, {5, 1}));
    // Level with the rightmost corner, the test segment runs through it and counts both edges.
    EXPECT_FALSE(Intersections::IsPointInPolygon(triangle, {1, 2}));
    EXPECT_FALSE(Intersections::IsPointInPolygon({}, {0, 0}));
}

TEST(Intersections, TestSegmentEndsBesideTheEarliestRightmostPoint)
{
    // (1, 0) lies on the bottom edge. Towards (14, 0) the test segment runs along that edge (no
    // count) and meets the right edge once; towards (14, 4) it meets the bottom and right edges.
    EXPECT_TRUE(Intersections::IsPointInPolygon(Square({0, 0}, {4, 4}), {1, 0}));
    // The same square listed from (4, 4) makes that corner the earliest rightmost point, and the
    // answer for the same point flips.
    EXPECT_FALSE(Intersections::IsPointInPolygon({{4, 4}, {0, 4}, {0, 0}, {4, 0}}, {1, 0}));
}

TEST(MathUtility, ClampListIndexWrapsBothWays)
{
    // Negative indices count back from the end over more than one round: -6 in a list of 5 gives
    // 4, and an exact multiple such as -10 gives 0, not 5.
    const std::vector<std::pair<int32_t, int32_t>> cases{{-1, 4}, {5, 0}, {7, 2}, {0, 0}, {3, 3}, {-6, 4}, {-10, 0}};
    for (const auto& [index, expected] : cases) {
        EXPECT_EQ(MathUtility::ClampListIndex(index, 5), expected) << index;
    }
}

} // namespace
