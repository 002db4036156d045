/*
 * Checks the plane geometry helpers on shapes whose answers can be worked out by hand: areas,
 * point in polygon, segment crossings and winding. Many inputs are also given in reverse order, to
 * show which results depend on winding and which do not. The segment cases form a table run
 * through both settings of the touching flag, while the overload that returns the crossing point
 * has its own test.
 */
#include "game/forging/MathsExtension.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace Game;

namespace {

TEST(MathsExtension, TriangleAreaByHeron)
{
    // Sides 3, 4 and 5 give a half perimeter of 6, and the root of 6 * 3 * 2 * 1 = 36 is 6. The
    // next line gives the corners in reverse order.
    EXPECT_FLOAT_EQ(MathsExtension::GetTriangleArea({0, 0}, {4, 0}, {0, 3}), 6.0f);
    EXPECT_FLOAT_EQ(MathsExtension::GetTriangleArea({0, 3}, {4, 0}, {0, 0}), 6.0f);
    // Collinear and coincident corners: the product under the root is not positive.
    EXPECT_EQ(MathsExtension::GetTriangleArea({0, 0}, {1, 1}, {3, 3}), 0.0f);
    EXPECT_EQ(MathsExtension::GetTriangleArea({2, 2}, {2, 2}, {2, 2}), 0.0f);
}

TEST(MathsExtension, PolygonAreaIgnoresWinding)
{
    // An L: a 4 by 2 bar with a 2 by 2 block on it, 8 + 4 = 12. Its inward corner at (2, 2) means
    // that a fan from an arbitrary corner would not do.
    const std::vector<Vector2> shape{{0, 0}, {4, 0}, {4, 2}, {2, 2}, {2, 4}, {0, 4}};
    EXPECT_NEAR(MathsExtension::GetPolygonArea(shape), 12.0f, 1e-5f);
    EXPECT_NEAR(MathsExtension::GetPolygonArea(std::vector<Vector2>(shape.rbegin(), shape.rend())), 12.0f, 1e-5f);
    // Fewer than three points enclose nothing, and the result is exactly zero.
    EXPECT_EQ(MathsExtension::GetPolygonArea({{0, 0}, {1, 1}}), 0.0f);
}

TEST(MathsExtension, PolygonAreaKeepsItsPrecisionOverManyThinTriangles)
{
    // A wavy outline of a thousand points: its triangulation is a fan of slivers.
    std::vector<Vector2> outline;
    for (int i = 0; i < 1000; ++i) {
        const float a = 6.2831853f * static_cast<float>(i) / 1000.0f;
        // Nine waves with a radius between 1.7 and 2.3. The radius stays positive, so the outline
        // does not cross itself and the shoelace sum below is its true area.
        const float r = 2.0f + 0.3f * std::sin(9.0f * a);
        outline.emplace_back(3.0f + r * std::cos(a), -1.0f + r * std::sin(a));
    }
    // The reference is the shoelace sum in double precision, which gives twice the signed area;
    // hence abs and the half. The allowed error is two millionths of the area, tight enough to
    // show rounding piling up over some thousand triangles.
    double twice = 0.0;
    for (size_t i = 0; i < outline.size(); ++i) {
        const Vector2& a = outline[i];
        const Vector2& b = outline[(i + 1) % outline.size()];
        twice += static_cast<double>(a.x) * b.y - static_cast<double>(b.x) * a.y;
    }
    EXPECT_NEAR(MathsExtension::GetPolygonArea(outline), std::abs(twice) * 0.5, 1e-6 * std::abs(twice));
}

TEST(MathsExtension, PointInsidePolygonByAngles)
{
    const std::vector<Vector2> square{{0, 0}, {4, 0}, {4, 4}, {0, 4}};
    EXPECT_TRUE(MathsExtension::IsPointInsidePolygon(square, {1, 3}));
    EXPECT_TRUE(MathsExtension::IsPointInsidePolygon(std::vector<Vector2>(square.rbegin(), square.rend()), {1, 3}));
    // Far outside, the angles of the edges cancel out instead of making a full turn.
    EXPECT_FALSE(MathsExtension::IsPointInsidePolygon(square, {1000, -500}));
    // On a corner, the two edges there contribute nothing; the rest subtends the corner's 90 degrees.
    EXPECT_FALSE(MathsExtension::IsPointInsidePolygon(square, {0, 0}));
    // On an edge, that edge is seen at 180 degrees: the whole turn is made.
    EXPECT_TRUE(MathsExtension::IsPointInsidePolygon(square, {2, 0}));
}

// Segment p0 to p1 against p2 to p3. strict is the answer when touching at an end does not count,
// withSimilar the answer when it does.
struct SegmentCase {
    const char* name;
    Vector2 p0, p1, p2, p3;
    bool strict;
    bool withSimilar;
};

// GoogleTest finds this by argument lookup and prints the name in failures; without it the struct
// would be shown as raw bytes.
void PrintTo(const SegmentCase& _Case, std::ostream* _Out) { *_Out << _Case.name; }

class MathsSegments : public ::testing::TestWithParam<SegmentCase> {};

TEST_P(MathsSegments, CrossAwayFromTheEndsUnlessTouchingCounts)
{
    const SegmentCase& test = GetParam();
    EXPECT_EQ(MathsExtension::SegmentIntersects(test.p0, test.p1, test.p2, test.p3, false), test.strict);
    EXPECT_EQ(MathsExtension::SegmentIntersects(test.p0, test.p1, test.p2, test.p3, true), test.withSimilar);
}

// The two tolerance cases bracket it: a crossing 0.00005 from the end of a unit segment counts as
// touching, one 0.0002 away as a proper crossing. Collinear segments give false under both
// settings, even where they overlap.
INSTANTIATE_TEST_SUITE_P(
    Cases, MathsSegments,
    ::testing::Values(SegmentCase{"Crossing", {0, 0}, {4, 4}, {0, 4}, {4, 0}, true, true},
                      SegmentCase{"SharedEndPoint", {0, 0}, {2, 0}, {2, 0}, {2, 3}, false, true},
                      SegmentCase{"FarEnd", {0, 0}, {2, 0}, {2, -1}, {2, 1}, false, true},
                      SegmentCase{"WithinTheToleranceOfAnEnd", {0, 0}, {1, 0}, {0.99995f, -1}, {0.99995f, 1}, false, true},
                      SegmentCase{"JustBeyondTheTolerance", {0, 0}, {1, 0}, {0.9998f, -1}, {0.9998f, 1}, true, true},
                      SegmentCase{"CollinearOverlapping", {0, 0}, {4, 0}, {2, 0}, {6, 0}, false, false},
                      SegmentCase{"Apart", {0, 0}, {1, 0}, {2, -1}, {2, 1}, false, false}),
    [](const ::testing::TestParamInfo<SegmentCase>& _Info) { return std::string(_Info.param.name); });

TEST(MathsExtension, CrossingPointIncludesTheEnds)
{
    // A value that no crossing here can give, so that an untouched point can be told from a
    // written one.
    Vector2 point(-1.0f);
    ASSERT_TRUE(MathsExtension::SegmentIntersects({0, 0}, {4, 4}, {0, 4}, {4, 0}, point));
    EXPECT_EQ(point, Vector2(2, 2));
    ASSERT_TRUE(MathsExtension::SegmentIntersects({0, 0}, {2, 0}, {2, 0}, {2, 3}, point));
    EXPECT_EQ(point, Vector2(2, 0));
    // Set back because the calls above wrote to it. The final check then shows that both failed
    // calls left it alone.
    point = Vector2(-1.0f);
    EXPECT_FALSE(MathsExtension::SegmentIntersects({0, 0}, {4, 0}, {2, 0}, {6, 0}, point));
    EXPECT_FALSE(MathsExtension::SegmentIntersects({0, 0}, {1, 0}, {2, -1}, {2, 1}, point));
    EXPECT_EQ(point, Vector2(-1.0f));
}

TEST(MathsExtension, ClockwiseWithXRightAndYUp)
{
    const std::vector<Vector2> clockwise{{0, 0}, {0, 4}, {4, 4}, {4, 0}};
    EXPECT_TRUE(MathsExtension::IsPolygonClockwise(clockwise));
    EXPECT_FALSE(MathsExtension::IsPolygonClockwise(std::vector<Vector2>(clockwise.rbegin(), clockwise.rend())));
    // Points on one line have no winding, so false does not by itself mean counter-clockwise.
    EXPECT_FALSE(MathsExtension::IsPolygonClockwise({{0, 0}, {1, 1}, {2, 2}}));
}

} // namespace
