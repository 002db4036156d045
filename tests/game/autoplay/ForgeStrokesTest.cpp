// The bot's hammer strokes on outlines whose answers are known: where a tool's face stops at the
// target line, which stretches it leaves alone, and its way round the metal.

#include "game/autoplay/ForgeStrokes.h"

#include <gmock/gmock.h>

#include <cmath>

using namespace Game;

namespace {

std::vector<Vector2> Rectangle(float _Left, float _Bottom, float _Right, float _Top, float _Step = 0.1f)
{
    std::vector<Vector2> ring;
    const auto edge = [&](Vector2 _From, Vector2 _To) {
        const int pieces = static_cast<int>(std::round(glm::length(_To - _From) / _Step));
        for (int k = 0; k < pieces; ++k) ring.push_back(_From + (_To - _From) * (static_cast<float>(k) / static_cast<float>(pieces)));
    };
    edge({_Left, _Bottom}, {_Right, _Bottom});
    edge({_Right, _Bottom}, {_Right, _Top});
    edge({_Right, _Top}, {_Left, _Top});
    edge({_Left, _Top}, {_Left, _Bottom});
    return ring;
}

std::vector<Vector2> Disc(float _Radius, int _Points = 32)
{
    std::vector<Vector2> ring;
    for (int k = 0; k < _Points; ++k) {
        const float angle = 6.2831853f * static_cast<float>(k) / static_cast<float>(_Points);
        ring.push_back(Vector2(std::cos(angle), std::sin(angle)) * _Radius);
    }
    return ring;
}

} // namespace

TEST(ForgeStrokes, ATooledFaceStopsWhereItFirstTouchesTheTargetLine)
{
    const std::vector<Vector2> target = Rectangle(-1.0f, -1.0f, 1.0f, 1.0f);
    struct Case {
        const char* name;
        std::vector<Vector2> footprint;
        Vector2 point, normal;
        float expected; // of the tool's centre from the point, along the normal
    };
    const Case cases[] = {
        {"a flat face square on", Rectangle(-0.5f, -0.16f, 0.5f, 0.16f), {0.0f, 1.0f}, {0.0f, 1.0f}, 0.16f},
        {"a round face", Disc(0.26f), {0.0f, 1.0f}, {0.0f, 1.0f}, 0.26f},
        {"a flat face near a corner: it meets the side first", Rectangle(-0.5f, -0.16f, 0.5f, 0.16f), {1.0f, 0.3f}, {1.0f, 0.0f}, 0.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const float contact = ForgeStrokes::ContactDistance(c.footprint, c.point, c.normal, 2.0f, target);
        EXPECT_NEAR(contact, c.expected, 0.011f);
        // Nowhere on the way in does the tool cross the line.
        EXPECT_GE(contact, c.expected - 0.011f);
    }
}

TEST(ForgeStrokes, MetalBeyondTheLineIsHammeredAcrossButANotchNarrowerThanTheToolIsLeftAlone)
{
    // The target: a square with a notch in its top edge; the metal: the square without it,
    // sticking out 0.2 beyond the other three sides.
    const auto withNotch = [](float _HalfWidth) {
        std::vector<Vector2> ring = {{-1.0f, -1.0f}, {1.0f, -1.0f}, {1.0f, 1.0f}, {_HalfWidth, 1.0f}, {_HalfWidth, 0.4f}, {-_HalfWidth, 0.4f},
                                     {-_HalfWidth, 1.0f}, {-1.0f, 1.0f}};
        std::vector<Vector2> fine;
        for (size_t i = 0; i < ring.size(); ++i) {
            const Vector2 a = ring[i], b = ring[(i + 1) % ring.size()];
            const int pieces = std::max(1, static_cast<int>(std::round(glm::length(b - a) / 0.05f)));
            for (int k = 0; k < pieces; ++k) fine.push_back(a + (b - a) * (static_cast<float>(k) / static_cast<float>(pieces)));
        }
        return fine;
    };
    const std::vector<Vector2> metal = Rectangle(-1.2f, -1.2f, 1.2f, 1.0f);
    const std::vector<Vector2> hammer = Rectangle(-0.3f, -0.1f, 0.3f, 0.1f);
    const auto intoNotch = [&](const std::vector<ForgeStrokes::Stroke>& _Strokes) {
        return std::count_if(_Strokes.begin(), _Strokes.end(), [](const ForgeStrokes::Stroke& _Stroke) { return _Stroke.target.y < 0.9f && _Stroke.normal.y > 0.9f; });
    };
    const Vector2 fromAbove(0.0f, 1.0f);
    EXPECT_EQ(intoNotch(ForgeStrokes::Plan(withNotch(0.2f), metal, hammer, fromAbove, 0.1f, 0.03f, 1.0f, 0.15f)), 0) << "a notch 0.4 wide for a 0.6 hammer";
    EXPECT_GT(intoNotch(ForgeStrokes::Plan(withNotch(0.6f), metal, hammer, fromAbove, 0.1f, 0.03f, 1.0f, 0.15f)), 0) << "a notch 1.2 wide";

    // Down the right side, where 0.2 of metal sticks out, one stroke every 0.2, each coming in
    // from clear of the metal and stopping at the line.
    const std::vector<ForgeStrokes::Stroke> side = ForgeStrokes::Plan(Rectangle(-1.0f, -1.0f, 1.0f, 1.0f), Rectangle(-1.2f, -1.2f, 1.2f, 1.2f), hammer,
                                                                       Vector2(1.0f, 0.0f), 0.2f, 0.03f, 1.0f, 0.15f);
    ASSERT_GE(side.size(), 8u);
    for (const ForgeStrokes::Stroke& stroke : side) {
        if (std::abs(stroke.target.y) > 0.9f) continue; // the corners, worked on the slant
        EXPECT_NEAR(stroke.normal.x, 1.0f, 1e-3f);
        EXPECT_GT(stroke.start.x, 1.2f + 0.3f) << "the face starts clear of the metal";
        EXPECT_NEAR(stroke.contact.x, 1.3f, 0.011f) << "the face stops on the line";
    }
}

TEST(ForgeStrokes, TheToolGoesRoundTheMetalNotThroughIt)
{
    const std::vector<Vector2> metal = Rectangle(-1.0f, -1.0f, 1.0f, 1.0f);
    const std::vector<Vector2> hammer = Disc(0.2f, 16);
    // From below the plate to above it: straight up would cross it.
    const std::vector<Vector2> way = ForgeStrokes::Travel({0.0f, -1.6f}, {0.0f, 1.6f}, metal, hammer, 0.05f);
    ASSERT_GT(way.size(), 1u);
    EXPECT_EQ(way.back(), Vector2(0.0f, 1.6f));
    // The hammer's edge keeps off the plate all the way.
    const auto offPlate = [](const Vector2& _At) { return glm::length(glm::max(glm::abs(_At) - Vector2(1.0f), Vector2(0.0f))); };
    Vector2 from(0.0f, -1.6f);
    for (const Vector2& to : way) {
        for (float t = 0.0f; t <= 1.0f; t += 0.05f) {
            const Vector2 at = from + (to - from) * t;
            EXPECT_GT(offPlate(at), 0.2f) << "the tool touches the metal at " << at.x << ", " << at.y;
        }
        from = to;
    }
    // Beside the plate, the straight way is kept.
    EXPECT_THAT(ForgeStrokes::Travel({1.6f, -1.0f}, {1.6f, 1.0f}, metal, hammer, 0.05f), ::testing::ElementsAre(Vector2(1.6f, 1.0f)));
}

TEST(ForgeStrokes, NormalsPointOutOfARingWhicheverWayItTurns)
{
    std::vector<Vector2> ring = Rectangle(-1.0f, -0.5f, 1.0f, 0.5f);
    for (int turn = 0; turn < 2; ++turn) {
        const std::vector<Vector2> normals = ForgeStrokes::OutwardNormals(ring);
        for (size_t i = 0; i < ring.size(); ++i) EXPECT_FALSE(ForgeStrokes::Inside(ring[i] + normals[i] * 0.05f, ring)) << i;
        std::reverse(ring.begin(), ring.end());
    }
    EXPECT_NEAR(ForgeStrokes::Reach({0.0f, 0.0f}, {1.0f, 0.0f}, ring), 1.0f, 1e-5f);
    EXPECT_EQ(ForgeStrokes::Reach({2.0f, 0.0f}, {1.0f, 0.0f}, ring), 0.0f) << "outside, nothing reaches";
}
