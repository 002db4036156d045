// How the bot reads an obstacle's way from watching it: one that swings turns back at the ends
// it has been seen at, one that runs the guide line goes on along it round its corners.

#include "game/autoplay/ObstacleWatch.h"

#include <gmock/gmock.h>

#include <cmath>

using namespace Game;

namespace {

constexpr float c_Frame = 1.0f / 60.0f;

// The places ahead nearest to and farthest from _Point.
std::pair<float, float> NearestAndFarthest(const std::vector<Vector3>& _Places, const Vector3& _Point)
{
    float nearest = 1e9f, farthest = 0.0f;
    for (const Vector3& place : _Places) {
        const float distance = glm::length(Vector2(place.x - _Point.x, place.z - _Point.z));
        nearest = std::min(nearest, distance);
        farthest = std::max(farthest, distance);
    }
    return {nearest, farthest};
}

} // namespace

TEST(ObstacleWatch, ASwingThatHasTurnedAtBothEndsIsSeenComingBack)
{
    // To and fro along x between -0.5 and 0.5, a full swing every two seconds, eased at the ends.
    const auto swing = [](float _Time) { return Vector3(-0.5f * std::cos(3.1415927f * _Time), 0.1f, 2.0f); };
    ObstacleWatch::Seen obstacle;
    obstacle.position = swing(0.0f);
    float time = 0.0f;
    for (; time < 2.6f; time += c_Frame) ObstacleWatch::Follow(obstacle, swing(time + c_Frame), {}, c_Frame);
    ASSERT_TRUE(obstacle.low && obstacle.high);
    EXPECT_NEAR(*obstacle.high - *obstacle.low, 1.0f, 0.02f);
    // Nearly at its right end now and slowing: half a second on it is well on its way back, not
    // beyond the end as going straight on would have it.
    const Vector3 truth = swing(time + 0.5f);
    const auto [nearest, farthest] = NearestAndFarthest(ObstacleWatch::Ahead(obstacle, {}, 0.5f), truth);
    EXPECT_LT(nearest, 0.05f);
    for (const Vector3& place : ObstacleWatch::Ahead(obstacle, {}, 0.5f)) EXPECT_LT(place.x, 0.5f + obstacle.fastest * 0.5f);
}

TEST(ObstacleWatch, ARunnerOfTheGuideLineGoesOnRoundItsCorner)
{
    // The line turns a right angle at (1, 0, 0); the obstacle runs it at 1 unit a second.
    const std::vector<Vector3> line = {{0.0f, 0.0f, 0.0f}, {1.0f, 0.0f, 0.0f}, {1.0f, 0.0f, 1.0f}};
    ObstacleWatch::Seen obstacle;
    obstacle.position = Vector3(0.5f, 0.0f, 0.0f);
    obstacle.lineAt = 0.5f;
    for (int frame = 1; frame <= 20; ++frame) ObstacleWatch::Follow(obstacle, Vector3(0.5f + frame * c_Frame, 0.0f, 0.0f), line, c_Frame);
    ASSERT_TRUE(obstacle.onLine);
    EXPECT_NEAR(obstacle.lineSpeed, 1.0f, 0.01f);
    // Half a second on, it is round the corner.
    const Vector3 truth(1.0f, 0.0f, 0.5f - (1.0f - 0.5f - 20 * c_Frame));
    EXPECT_LT(NearestAndFarthest(ObstacleWatch::Ahead(obstacle, line, 0.5f), truth).first, 0.03f);
}
