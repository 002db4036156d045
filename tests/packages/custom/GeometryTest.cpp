#include "packages/custom/Geometry.h"

#include <gtest/gtest.h>

using namespace CustomPackages;

namespace {

struct SegmentCase {
    const char* name;
    Vector2 p0, p1, p2, p3;
    bool strict;        // without similar points
    bool withSimilar;   // touching ends included
};

void PrintTo(const SegmentCase& _Case, std::ostream* _Out) { *_Out << _Case.name; }

class GeometrySegments : public ::testing::TestWithParam<SegmentCase> {};

TEST_P(GeometrySegments, CrossOnlyWithinTheirBounds)
{
    const SegmentCase& test = GetParam();
    EXPECT_EQ(Geometry::SegmentIntersects(test.p0, test.p1, test.p2, test.p3, false), test.strict);
    EXPECT_EQ(Geometry::SegmentIntersects(test.p0, test.p1, test.p2, test.p3, true), test.withSimilar);
}

// t is the place along p0-p1, u along p2-p3. The smallest positive float as tolerance leaves the
// far end (1) inside the strict bounds and the near end (0) outside.
INSTANTIATE_TEST_SUITE_P(
    Cases, GeometrySegments,
    ::testing::Values(SegmentCase{"Crossing", {0, 0}, {4, 4}, {0, 4}, {4, 0}, true, true},
                      SegmentCase{"SharedEndPoint", {0, 0}, {2, 0}, {2, 0}, {2, 3}, false, true},
                      SegmentCase{"FarEndOfTheFirst", {0, 0}, {2, 0}, {2, -1}, {2, 1}, true, true},
                      SegmentCase{"NearEndOfTheFirst", {0, 0}, {2, 0}, {0, -1}, {0, 1}, false, true},
                      SegmentCase{"FarEndOfTheSecond", {0, 0}, {4, 0}, {2, 2}, {2, 0}, true, true},
                      SegmentCase{"NearEndOfTheSecond", {0, 0}, {4, 0}, {2, 0}, {2, 2}, false, true},
                      SegmentCase{"CollinearOverlapping", {0, 0}, {4, 0}, {2, 0}, {6, 0}, false, false},
                      SegmentCase{"Parallel", {0, 0}, {4, 0}, {0, 1}, {4, 1}, false, false},
                      SegmentCase{"Apart", {0, 0}, {1, 0}, {2, -1}, {2, 1}, false, false}),
    [](const ::testing::TestParamInfo<SegmentCase>& _Info) { return std::string(_Info.param.name); });

TEST(Geometry, PointInPolygonByEvenOddCrossings)
{
    // An L: the square (0,0)-(4,4) without its upper right quarter.
    const std::vector<Vector2> shape{{0, 0}, {4, 0}, {4, 2}, {2, 2}, {2, 4}, {0, 4}};
    EXPECT_TRUE(Geometry::IsPointInPolygon({1, 3}, shape));
    EXPECT_TRUE(Geometry::IsPointInPolygon({3, 1}, shape));
    EXPECT_FALSE(Geometry::IsPointInPolygon({3, 3}, shape));  // in the notch, inside the bounding box
    EXPECT_FALSE(Geometry::IsPointInPolygon({5, 1}, shape));  // beyond the bounding box
    EXPECT_FALSE(Geometry::IsPointInPolygon({0, 0}, {}));
}

TEST(Geometry, PointOnAnEdgeIsInsideOnTheLeftAndOutsideOnTheRight)
{
    const std::vector<Vector2> square{{0, 0}, {4, 0}, {4, 4}, {0, 4}};
    EXPECT_TRUE(Geometry::IsPointInPolygon({0, 2}, square));
    EXPECT_FALSE(Geometry::IsPointInPolygon({4, 2}, square));
}

} // namespace
