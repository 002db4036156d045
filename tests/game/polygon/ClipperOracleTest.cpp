// The clipper against Clipper (libpolyclipping) on random polygons in general position: the
// total area of every operation must agree.

#include "game/polygon/GreinerHormannAlgorithm.h"
#include "platform/log/Log.h"
#include "tests/support/PolygonFixtures.h"

#include <clipper.hpp>
#include <gtest/gtest.h>

#include <cmath>

using namespace GreinerHormann;
using namespace PolygonFixtures;

namespace {

// Clipper works on integer coordinates, so points are scaled by 2^20 first: 1.5 becomes 1572864.
constexpr double c_ClipperScale = 1 << 20;

ClipperLib::Path ToClipper(const Polygon& _Polygon)
{
    ClipperLib::Path path;
    for (const Vector2& p : _Polygon) {
        path.emplace_back(static_cast<ClipperLib::cInt>(std::llround(p.x * c_ClipperScale)),
                          static_cast<ClipperLib::cInt>(std::llround(p.y * c_ClipperScale)));
    }
    return path;
}

// With the non-zero fill rule the winding of the inputs does not matter, so the clockwise polygons
// can be passed as they are. The scale applies to both axes, hence the division by its square.
double ClipperArea(const Polygon& _Subject, const Polygon& _Clip, ClipperLib::ClipType _Type)
{
    ClipperLib::Clipper clipper;
    clipper.AddPath(ToClipper(_Subject), ClipperLib::ptSubject, true);
    clipper.AddPath(ToClipper(_Clip), ClipperLib::ptClip, true);
    ClipperLib::Paths solution;
    clipper.Execute(_Type, solution, ClipperLib::pftNonZero, ClipperLib::pftNonZero);
    double area = 0.0;
    for (const ClipperLib::Path& path : solution) area += ClipperLib::Area(path);  // holes count negative
    return area / (c_ClipperScale * c_ClipperScale);
}

// The pieces wind like the clockwise inputs: their signed areas are negative.
double ClippedArea(const Polygon& _Poly, const Polygon& _Clip, BooleanOperation _Operation)
{
    double area = 0.0;
    for (const Polygon& piece : GreinerHormannAlgorithm::ClipPolygons(_Poly, _Clip, _Operation)) area -= SignedArea(piece);
    return area;
}

TEST(ClipperOracle, RandomPolygonPairsGiveTheSameAreas)
{
    // The piece lists of the two libraries differ, but their sums can be compared: our union comes
    // as the overlap plus both differences, which together cover the same area as Clipper's merged
    // outline.
    const std::pair<BooleanOperation, ClipperLib::ClipType> operations[] = {
        {BooleanOperation::Intersection, ClipperLib::ctIntersection},
        {BooleanOperation::Difference, ClipperLib::ctDifference},
        {BooleanOperation::ExclusiveOr, ClipperLib::ctXor},
        {BooleanOperation::Union, ClipperLib::ctUnion}};
    std::mt19937 random(7u);
    std::uniform_real_distribution<float> shift(-2.0f, 2.0f);
    int compared = 0;
    for (int trial = 0; trial < 200; ++trial) {
        // The corner counts run from 5 to 64 here and from 5 to 49 for the clip, at different
        // paces, so small outlines also meet large ones.
        const Polygon poly = RandomStar(random, {0.0f, 0.0f}, 5 + trial % 60, 1.0f, 3.0f);
        const Polygon clip = RandomStar(random, {shift(random), shift(random)}, 5 + (trial * 7) % 45, 0.5f, 3.0f);
        LogCapture log;
        // The intersection serves as a probe for crossings before any areas are compared.
        if (GreinerHormannAlgorithm::ClipPolygons(poly, clip, BooleanOperation::Intersection).empty()) {
            // Outlines that do not cross give nothing by design; Clipper would give a whole polygon.
            ASSERT_EQ(log.GetLines().size(), 1u);
            continue;
        }
        ++compared;
        for (const auto& [operation, type] : operations) {
            const double expected = ClipperArea(poly, clip, type);
            // The margin grows with the area, and the fixed part keeps it above zero for tiny
            // results: an area of 10 may be off by about 0.001.
            EXPECT_NEAR(ClippedArea(poly, clip, operation), expected, 1e-4 * std::fabs(expected) + 1e-6)
                << "trial " << trial << ", operation " << static_cast<int>(operation);
        }
    }
    // Skipped trials check no areas, so the test also demands that more than 150 of the 200 pairs
    // were really compared.
    EXPECT_GT(compared, 150);
}

} // namespace
