#include "game/polygon/EdgeCrossings.h"
#include "game/polygon/Intersections.h"
#include "tests/support/PolygonFixtures.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace GreinerHormann;
using namespace PolygonFixtures;

namespace {

std::vector<EdgeCrossing> Find(const Polygon& _Poly, const Polygon& _Clip)
{
    std::vector<EdgeCrossing> crossings;
    EdgeCrossings::Find(_Poly, _Clip, crossings);
    return crossings;
}

// Every pair tested, in the order of the loops.
std::vector<EdgeCrossing> FindByTestingAllPairs(const Polygon& _Poly, const Polygon& _Clip)
{
    std::vector<EdgeCrossing> crossings;
    const int32_t polyCount = static_cast<int32_t>(_Poly.size());
    const int32_t clipCount = static_cast<int32_t>(_Clip.size());
    for (int32_t i = 0; i < polyCount; ++i) {
        for (int32_t j = 0; j < clipCount; ++j) {
            const Vector2 a = _Poly[static_cast<size_t>(i)], b = _Poly[static_cast<size_t>((i + 1) % polyCount)];
            const Vector2 c = _Clip[static_cast<size_t>(j)], d = _Clip[static_cast<size_t>((j + 1) % clipCount)];
            if (Intersections::AreLinesIntersecting(a, b, c, d, true)) {
                crossings.push_back({i, j, Intersections::GetLineLineIntersectionPoint(a, b, c, d)});
            }
        }
    }
    return crossings;
}

TEST(EdgeCrossings, CollinearOverlapGivesOnlyTheCrossingsAtItsEnds)
{
    // The small square's bottom edge lies on the large square's top edge.
    const std::vector<EdgeCrossing> crossings = Find(Square({0, 0}, {4, 4}), Square({1, 4}, {3, 6}));
    const std::vector<EdgeCrossing> expected{{2, 1, {3, 4}}, {2, 3, {1, 4}}};
    EXPECT_EQ(crossings, expected);
}

TEST(EdgeCrossings, ClipVertexOnAnEdgeCrossesItTwice)
{
    const std::vector<EdgeCrossing> crossings = Find(Square({0, 0}, {4, 4}), {{2, 0}, {6, 1}, {6, 3}});
    const std::vector<EdgeCrossing> expected{{0, 0, {2, 0}}, {0, 2, {2, 0}}, {1, 0, {4, 0.5f}}, {1, 2, {4, 1.5f}}};
    EXPECT_EQ(crossings, expected);
}

// Skipping pairs whose boxes cannot meet must change nothing, also where rounding decides:
// random outlines, and outlines whose corners sit on the other's edges or a few units in the
// last place beside them, at small and large coordinates.
TEST(EdgeCrossings, FindTheSameCrossingsAsTestingEveryPair)
{
    std::mt19937 random(20240611u);
    std::uniform_int_distribution<int> ulps(-6, 6);
    std::uniform_int_distribution<int> pick(0, 1 << 20);
    std::uniform_real_distribution<float> along(-0.05f, 1.05f);
    for (int trial = 0; trial < 300; ++trial) {
        const float scale = trial % 3 == 0 ? 1000.0f : 1.0f;
        const Vector2 offset = trial % 2 == 0 ? Vector2(0.0f) : Vector2(3.0f * scale, -2.0f * scale);
        Polygon poly = RandomStar(random, offset, 5 + trial % 40, 1.0f * scale, 3.0f * scale);
        Polygon clip;
        if (trial % 2 == 0) {
            clip = RandomStar(random, offset + Vector2(1.5f * scale, 0.5f * scale), 5 + trial % 25, 1.0f * scale, 3.0f * scale);
        } else {
            // Corners on (or next to) the poly's edges or their extensions, some exactly on its corners.
            for (int k = 0; k < 12; ++k) {
                const size_t edge = static_cast<size_t>(pick(random)) % poly.size();
                const Vector2 a = poly[edge], b = poly[(edge + 1) % poly.size()];
                const float t = k % 4 == 0 ? 0.0f : along(random);
                Vector2 corner = a + t * (b - a);
                for (float* value : {&corner.x, &corner.y}) {
                    const int steps = ulps(random);
                    for (int s = 0; s < std::abs(steps); ++s) *value = std::nextafter(*value, steps > 0 ? INFINITY : -INFINITY);
                }
                clip.push_back(corner);
            }
        }
        ASSERT_EQ(Find(poly, clip), FindByTestingAllPairs(poly, clip)) << "trial " << trial;
    }
}

} // namespace
