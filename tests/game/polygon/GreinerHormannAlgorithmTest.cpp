/*
 * Checks the clipper's exact output: which pieces each operation gives, in what order, from which
 * starting corner and with which winding. Worked examples on small squares are joined by random
 * stars for the union, by pairs that do not cross, by a corner lying on an edge and by a ring too
 * long to walk. The tests go through a short local ClipPolygons that forwards to the algorithm,
 * and reduce pieces to signed areas where the outline itself does not matter. Where the log is
 * part of the result, a LogCapture must exist before the call.
 */
#include "game/polygon/GreinerHormannAlgorithm.h"
#include "platform/log/Log.h"
#include "tests/support/PolygonFixtures.h"

#include <gtest/gtest.h>

#include <string>

using namespace GreinerHormann;
using namespace PolygonFixtures;

namespace {

std::vector<Polygon> ClipPolygons(const Polygon& _Poly, const Polygon& _Clip, BooleanOperation _Operation)
{
    return GreinerHormannAlgorithm::ClipPolygons(_Poly, _Clip, _Operation);
}

// The areas keep the order and the sign of the pieces, so comparing two lists also checks order
// and winding.
std::vector<double> PieceAreas(const std::vector<Polygon>& _Pieces)
{
    std::vector<double> areas;
    for (const Polygon& piece : _Pieces) areas.push_back(SignedArea(piece));
    return areas;
}

// The list is taken by value, so the caller's areas stay as they were.
std::vector<double> Scaled(std::vector<double> _Areas, double _Factor)
{
    for (double& area : _Areas) area *= _Factor;
    return _Areas;
}

const Polygon c_Square = Square({0, 0}, {4, 4});

struct OperationCase {
    BooleanOperation operation;
    std::vector<double> areas;  // of the pieces in order, for counter-clockwise inputs
};

// GoogleTest finds this by argument lookup and prints the operation in failure messages instead of
// the raw bytes of the case.
void PrintTo(const OperationCase& _Case, std::ostream* _Out) { *_Out << "operation " << static_cast<int>(_Case.operation); }

class TwoSquares : public ::testing::TestWithParam<OperationCase> {};

TEST_P(TwoSquares, GiveThePiecesOfTheOperationInOrderAndWindLikeTheInputs)
{
    const Polygon other = Square({2, 2}, {6, 6});
    const OperationCase& test = GetParam();
    // Exact comparison works because all corners are small whole numbers, so the areas carry no
    // rounding.
    EXPECT_EQ(PieceAreas(ClipPolygons(c_Square, other, test.operation)), test.areas);
    // Clockwise inputs give clockwise pieces of the same sizes.
    EXPECT_EQ(PieceAreas(ClipPolygons(Reversed(c_Square), Reversed(other), test.operation)), Scaled(test.areas, -1.0));
}

// Each square has area 16 and they share 4, so each keeps 12. The union lists the overlap first
// and then both remainders: 4 + 12 + 12 = 28, the area of 16 + 16 - 4.
INSTANTIATE_TEST_SUITE_P(Operations, TwoSquares,
                         ::testing::Values(OperationCase{BooleanOperation::Difference, {12}},
                                           OperationCase{BooleanOperation::Intersection, {4}},
                                           OperationCase{BooleanOperation::ExclusiveOr, {12, 12}},
                                           OperationCase{BooleanOperation::Union, {4, 12, 12}}));

TEST(GreinerHormannAlgorithm, DifferenceTracesTheLShapedRestOfTheFirstSquare)
{
    const std::vector<Polygon> pieces = ClipPolygons(c_Square, Square({2, 2}, {6, 6}), BooleanOperation::Difference);
    // Equality covers the starting corner and the direction as well as the shape: the trace begins
    // at (2, 2), the corner of the other square that lies inside this one.
    const std::vector<Polygon> expected{{{2, 2}, {2, 4}, {0, 4}, {0, 0}, {4, 0}, {4, 2}}};
    EXPECT_EQ(pieces, expected);
}

TEST(GreinerHormannAlgorithm, BandAcrossTheSquareLeavesTwoSeparatePieces)
{
    const Polygon band = Square({1, -1}, {3, 5});
    const std::vector<Polygon> pieces = ClipPolygons(c_Square, band, BooleanOperation::Difference);
    const std::vector<Polygon> expected{{{1, 4}, {0, 4}, {0, 0}, {1, 0}}, {{3, 0}, {4, 0}, {4, 4}, {3, 4}}};
    EXPECT_EQ(pieces, expected);
    // The band covers 2 by 4 of the square, leaves a strip of 1 by 4 on each side, and sticks out
    // by 2 by 1 at each end: 8, then 4 and 4, then 2 and 2.
    EXPECT_EQ(PieceAreas(ClipPolygons(c_Square, band, BooleanOperation::Union)), (std::vector<double>{8, 4, 4, 2, 2}));
}

TEST(GreinerHormannAlgorithm, UnionIsTheOverlapFollowedByBothDifferences)
{
    std::mt19937 random(11u);
    for (int trial = 0; trial < 40; ++trial) {
        const Polygon poly = RandomStar(random, {0, 0}, 10 + trial, 1.0f, 3.0f);
        const Polygon clip = RandomStar(random, {1.0f, 0.5f}, 8 + trial, 0.5f, 3.0f);
        std::vector<Polygon> expected = ClipPolygons(poly, clip, BooleanOperation::Intersection);
        // Exclusive-or already yields the pieces of both differences, so appending them to the
        // overlap must give the union piece for piece, in the same order.
        for (Polygon& piece : ClipPolygons(poly, clip, BooleanOperation::ExclusiveOr)) expected.push_back(std::move(piece));
        ASSERT_EQ(ClipPolygons(poly, clip, BooleanOperation::Union), expected) << "trial " << trial;
    }
}

// A pair of outlines without crossings, and the one log line that tells how they lie to each
// other.
struct NoCrossingCase {
    const char* name;
    Polygon poly;
    Polygon clip;
    const char* logLine;
};

void PrintTo(const NoCrossingCase& _Case, std::ostream* _Out) { *_Out << _Case.name; }

class WithoutCrossings : public ::testing::TestWithParam<NoCrossingCase> {};

TEST_P(WithoutCrossings, GiveNothingForEveryOperationAndSayWhy)
{
    const NoCrossingCase& test = GetParam();
    for (const BooleanOperation operation : {BooleanOperation::Intersection, BooleanOperation::Difference,
                                             BooleanOperation::ExclusiveOr, BooleanOperation::Union}) {
        // A new capture for each operation keeps the lines of the previous call out of the count.
        LogCapture log;
        EXPECT_TRUE(ClipPolygons(test.poly, test.clip, operation).empty());
        ASSERT_EQ(log.GetLines().size(), 1u);
        EXPECT_EQ(log.GetLines()[0].message, test.logLine);
    }
}

// An empty clip polygon is not reported separately: it gets the same line as two squares that lie
// apart.
INSTANTIATE_TEST_SUITE_P(
    Cases, WithoutCrossings,
    ::testing::Values(NoCrossingCase{"SmallInsideLarge", Square({1, 1}, {2, 2}), c_Square, "Poly is inside clip poly"},
                      // Not the ring between the squares: the clipper gives nothing at all.
                      NoCrossingCase{"LargeAroundSmall", c_Square, Square({1, 1}, {2, 2}), "Clip poly is inside poly"},
                      NoCrossingCase{"Disjoint", c_Square, Square({5, 5}, {6, 6}), "Polygons are not intersecting"},
                      NoCrossingCase{"EmptyClip", c_Square, {}, "Polygons are not intersecting"}),
    [](const ::testing::TestParamInfo<NoCrossingCase>& _Info) { return std::string(_Info.param.name); });

TEST(GreinerHormannAlgorithm, ClipVertexOnAnEdgeIsRepeatedInThePiece)
{
    // The triangle's corner (2, 0) touches the square's bottom edge from inside; both triangle
    // edges that meet there cross that edge at the same point.
    const Polygon triangle{{2, 0}, {6, 1}, {6, 3}};
    const std::vector<Polygon> pieces = ClipPolygons(c_Square, triangle, BooleanOperation::Difference);
    ASSERT_FALSE(pieces.empty());
    // From (2, 0) the trace follows the triangle's edge to (6, 3), which leaves the square at (4,
    // 1.5), then goes round the square and back along the bottom. The corner therefore stands both
    // first and last.
    const Polygon expected{{2, 0}, {4, 1.5f}, {4, 4}, {0, 4}, {0, 0}, {2, 0}};
    EXPECT_EQ(pieces[0], expected);
    // The second crossing at the corner is shared by two traced pieces, so the list is split there
    // again: degenerate input, degenerate pieces, but no hang and no crash.
    EXPECT_EQ(pieces.size(), 3u);
}

TEST(GreinerHormannAlgorithm, OversizedRingsStopAtTheLoopGuards)
{
    // A square whose bottom edge has 100 001 points: every walk round its ring is cut short.
    Polygon dense;
    // The loop includes its limit, so the bottom edge has one point more than the guards allow
    // steps. Both crossings lie on the right and top edges, which are added after it.
    for (int i = 0; i <= GreinerHormannAlgorithm::c_MaxLoopSteps; ++i) {
        dense.emplace_back(4.0f * static_cast<float>(i) / GreinerHormannAlgorithm::c_MaxLoopSteps, 0.0f);
    }
    dense.emplace_back(4.0f, 4.0f);
    dense.emplace_back(0.0f, 4.0f);
    LogCapture log;
    const std::vector<Polygon> pieces = ClipPolygons(dense, Square({2, 2}, {6, 6}), BooleanOperation::Difference);
    EXPECT_FALSE(pieces.empty());
    for (const char* line : {"Endless loop in mark entry exit", "Endless loop in reset vertices",
                             "Endless loop in find first entry vertex", "Endless loop when creating clipped polygon"}) {
        // Each guard must report exactly once for this call. A missing line would mean that its
        // walk was not cut short.
        EXPECT_EQ(log.Count(line), 1u) << line;
    }
}

TEST(GreinerHormannAlgorithm, CallsLeaveNothingBehind)
{
    const Polygon other = Square({2, 2}, {6, 6});
    const std::vector<Polygon> first = ClipPolygons(c_Square, other, BooleanOperation::Union);
    // A different clip and operation run in between, so anything kept from one call to the next
    // would show as a difference in the repeated union.
    ClipPolygons(c_Square, Square({1, -1}, {3, 5}), BooleanOperation::ExclusiveOr);
    EXPECT_EQ(ClipPolygons(c_Square, other, BooleanOperation::Union), first);
}

} // namespace
