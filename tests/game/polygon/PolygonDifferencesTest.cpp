/*
 * Checks the search that returns, from one call, what each of two outlines has outside the other.
 * Most tests compare piece areas worked out by hand for outlines that cross, touch, share edges,
 * coincide or hold one another; the rest look at winding, holes and unusable input. Areas are
 * sorted or summed before comparison, so no test relies on the order of the pieces.
 */
#include "game/polygon/PolygonDifferences.h"
#include "tests/support/PolygonFixtures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <string>

using namespace GreinerHormann;
using namespace PolygonFixtures;

namespace {

// Sorted ascending, so expected lists have to be written in ascending order too.
std::vector<double> Areas(const std::vector<DifferencePiece>& _Pieces)
{
    std::vector<double> areas;
    for (const DifferencePiece& piece : _Pieces) areas.push_back(piece.area);
    std::sort(areas.begin(), areas.end());
    return areas;
}

double Total(const std::vector<DifferencePiece>& _Pieces)
{
    double total = 0.0;
    for (const DifferencePiece& piece : _Pieces) total += piece.area;
    return total;
}

void ExpectAreas(const std::vector<DifferencePiece>& _Pieces, const std::vector<double>& _Expected, const std::string& _What)
{
    const std::vector<double> areas = Areas(_Pieces);
    // The sizes must agree before the loop indexes both lists. A failure here leaves only this
    // helper, so the caller goes on to its next check.
    ASSERT_EQ(areas.size(), _Expected.size()) << _What;
    for (size_t i = 0; i < areas.size(); ++i) EXPECT_NEAR(areas[i], _Expected[i], 1e-5) << _What << ", piece " << i;
}

// Starts the same outline at corner _By, which must lie between 0 and the number of points.
Polygon Rotated(Polygon _Polygon, int _By)
{
    std::rotate(_Polygon.begin(), _Polygon.begin() + _By, _Polygon.end());
    return _Polygon;
}

} // namespace

// Found by a differential run of the earlier clipper; both clockwise, difference A - B.
TEST(PolygonDifferences, OutlinesSharingOneVertexOrOneEdge)
{
    const Polygon sharedVertexA = {{1.41271842f, -1.10990679f}, {1.25891972f, -1.24129784f}, {0.327390581f, -1.74555922f}, {-1.9659996f, -1.19529212f}};
    const Polygon sharedVertexB = {{1.5983417f, -3.1858592f}, {-0.418278754f, -3.51580167f}, {0.327390581f, -1.74555922f}};
    // The outlines touch only at their shared vertex, so nothing is cut away and the expected
    // value is the whole area of A. The shared coordinates are written identically in both, which
    // makes the vertices coincide exactly.
    EXPECT_NEAR(Total(PolygonDifferences::Find(sharedVertexA, sharedVertexB).polyOutsideClip), 1.0499, 1e-4);

    const Polygon sharedEdgeA = {{-0.874380767f, 2.18662167f}, {0.434137046f, 1.89840102f}, {1.88277507f, -0.434277564f}};
    const Polygon sharedEdgeB = {{1.88277507f, -0.434277564f}, {-0.0451446958f, -2.09367299f}, {-1.81835616f, 1.24851704f}, {-0.874380767f, 2.18662167f}};
    // The shared edge runs in opposite directions in the two clockwise outlines, so they lie on
    // either side of it and A again keeps its whole area.
    EXPECT_NEAR(Total(PolygonDifferences::Find(sharedEdgeA, sharedEdgeB).polyOutsideClip), 1.3174, 1e-4);
}

TEST(PolygonDifferences, PiecesOfEveryWayTwoOutlinesMeet)
{
    const Polygon square = Square({0, 0}, {4, 4});
    struct Case {
        const char* name;
        Polygon poly;
        Polygon clip;
        std::vector<double> polyOutside;
        std::vector<double> clipOutside;
    };
    // Two worked rows: the splitting wedge has area 5 and is 1.6 wide at the top edge, so 3.2 of
    // it lies inside. That leaves 12.8 in two halves of 6.4, and 1.8 of the wedge outside. The
    // triangle with a vertex on the edge has area 4.5, of which only the corner (2, 0), (4, 0),
    // (4, 0.5) with area 0.5 is inside: 15.5 and 4 remain.
    const Case cases[] = {
        {"crossing squares", square, Square({2, 2}, {6, 6}), {12}, {12}},
        {"the same outline", square, square, {}, {}},
        {"the same outline from another point, the other way round", square, Reversed(Rotated(square, 2)), {}, {}},
        {"inside, apart", square, Square({1, 1}, {3, 3}), {12}, {}},
        {"holding the other", Square({1, 1}, {3, 3}), square, {}, {12}},
        {"apart", square, Square({5, 0}, {6, 1}), {16}, {1}},
        {"touching at a corner from outside", square, Square({4, 4}, {5, 5}), {16}, {1}},
        {"sharing an edge from outside", square, Square({4, 0}, {6, 4}), {16}, {8}},
        {"sharing part of an edge from outside", square, Square({4, 1}, {6, 3}), {16}, {4}},
        {"sharing three edges from inside", square, Square({0, 0}, {2, 4}), {8}, {}},
        {"overlapping along two edges", Square({0, 0}, {4, 2}), Square({2, 0}, {6, 2}), {4}, {4}},
        // The hole touches the outline: one piece round it.
        {"inside, touching at a corner", square, {{2, 0}, {1, 2}, {3, 2}}, {14}, {}},
        // A wedge from the top edge down to a point on the bottom edge splits the square into two
        // pieces that touch at that point.
        {"splitting into pieces that touch", square, {{2, 0}, {1, 5}, {3, 5}}, {6.4, 6.4}, {1.8}},
        {"a vertex on an edge, crossing", square, {{2, 0}, {3, -2}, {6, 1}}, {15.5}, {4.0}},
        {"collinear runs and repeated points", {{0, 0}, {0, 2}, {0, 2}, {0, 4}, {4, 4}, {4, 0}, {2, 0}}, Square({2, 2}, {6, 6}), {12}, {12}},
    };
    for (const Case& c : cases) {
        // The inputs wind both ways across the table, and the expected areas are positive
        // regardless.
        const PolygonDifferences result = PolygonDifferences::Find(c.poly, c.clip);
        ExpectAreas(result.polyOutsideClip, c.polyOutside, std::string(c.name) + ", poly outside");
        ExpectAreas(result.clipOutsidePoly, c.clipOutside, std::string(c.name) + ", clip outside");
    }
}

TEST(PolygonDifferences, PiecesAreClockwiseOutlinesWithTheHoleOnlyWhereOneHoldsTheOther)
{
    const PolygonDifferences crossing = PolygonDifferences::Find(Square({0, 0}, {4, 4}), Square({2, 2}, {6, 6}));
    ASSERT_EQ(crossing.polyOutsideClip.size(), 1u);
    const DifferencePiece& ell = crossing.polyOutsideClip[0];
    // The squares go in counter-clockwise, yet the piece comes out clockwise, hence the negative
    // area.
    EXPECT_NEAR(SignedArea(ell.outline), -12.0, 1e-6);
    EXPECT_TRUE(ell.hole.empty());
    for (Vector2 corner : std::vector<Vector2>{{0, 0}, {4, 0}, {4, 2}, {2, 2}, {2, 4}, {0, 4}}) {
        // Only the presence of each corner is checked, so the outline may start anywhere.
        EXPECT_NE(std::find(ell.outline.begin(), ell.outline.end(), corner), ell.outline.end()) << corner.x << ", " << corner.y;
    }

    const PolygonDifferences holding = PolygonDifferences::Find(Square({0, 0}, {4, 4}), Square({1, 1}, {3, 3}));
    ASSERT_EQ(holding.polyOutsideClip.size(), 1u);
    EXPECT_NEAR(std::abs(SignedArea(holding.polyOutsideClip[0].outline)), 16.0, 1e-6);
    // Outline and hole are kept apart: the outline has the full 16 and the hole 4, which makes the
    // 12 expected for such a pair in the table above. Their winding is left open by taking
    // absolute values.
    EXPECT_NEAR(std::abs(SignedArea(holding.polyOutsideClip[0].hole)), 4.0, 1e-6);
}

TEST(PolygonDifferences, OutlinesWithNothingInsideOrPointsThatAreNotNumbers)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const Polygon square = Square({0, 0}, {4, 4});
    // Three points on one line enclose nothing, so they take nothing from the square and have no
    // piece of their own.
    const Polygon flat = {{0, 0}, {1, 1}, {2, 2}};
    EXPECT_EQ(Areas(PolygonDifferences::Find(square, flat).polyOutsideClip), std::vector<double>{16});
    EXPECT_TRUE(PolygonDifferences::Find(square, flat).clipOutsidePoly.empty());
    EXPECT_TRUE(PolygonDifferences::Find({}, {}).polyOutsideClip.empty());
    // A point that is not a number is left out; the rest still counts.
    const PolygonDifferences result = PolygonDifferences::Find({{0, 0}, {0, 4}, {nan, 1}, {4, 4}, {4, 0}}, Square({2, 2}, {6, 6}));
    // Without the NaN point the outline is the plain square again, which loses its 2 by 2 overlap:
    // 16 - 4 = 12.
    ExpectAreas(result.polyOutsideClip, {12}, "with a NaN point");
}
