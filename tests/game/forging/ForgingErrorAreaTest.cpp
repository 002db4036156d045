#include "game/forging/ForgingErrorArea.h"

#include <gtest/gtest.h>

using namespace Game;

namespace {

using Polygon = std::vector<Vector2>;

// Clockwise (x right, y up) from the lower left corner.
Polygon Square(Vector2 _Min, Vector2 _Max) { return {_Min, {_Min.x, _Max.y}, _Max, {_Max.x, _Min.y}}; }

} // namespace

TEST(ForgingErrorArea, CrossingOutlinesMeasureTheAreaBetweenThem)
{
    // The current square's first corner moves to (2.1, 2.1) before measuring: the target keeps an
    // L of 16 - (3.9 * 3.9 - a sliver) outside it, the current square one of about 12 outside the
    // target.
    const float area = ForgingErrorArea::Measure(Square({0, 0}, {4, 4}), Square({2, 2}, {6, 6}));
    EXPECT_NEAR(area, 24.0f, 0.25f);
}
