/*
 * Checks a closed path of cubic Bezier segments: its length, the point at a distance along it, and
 * what becomes of distances before the start or past the end. MakePath puts control points on a
 * BezierPath component of a new object. Expected values are worked out by hand for straight
 * segments, or come from Polyline, which samples the same control points finely in double
 * precision and is searched by distance. The last test loads paths from scene files and looks at
 * the error a bad one raises.
 */
#include "platform/core/GameObject.h"
#include "platform/geometry/BezierPath.h"
#include "tests/support/RuntimeFixture.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace Engine;
using namespace TestSupport;

namespace {

// A straight segment from _A to _B, its handles at the given fractions of the way.
void AddLine(std::vector<Vector2>& _Points, Vector2 _A, Vector2 _B, float _First = 1.0f / 3.0f, float _Second = 2.0f / 3.0f)
{
    // Adds three points and leaves out _B: the next segment's first point ends this one, and the
    // last segment ends at the first point of the list.
    _Points.insert(_Points.end(), {_A, _A + (_B - _A) * _First, _A + (_B - _A) * _Second});
}

// The same curve sampled very finely: its length, and the point at a distance.
struct Polyline {
    std::vector<glm::dvec2> points;
    // Runs parallel to points: lengths[i] is the distance along the samples up to points[i],
    // starting at 0.
    std::vector<double> lengths;
    explicit Polyline(const std::vector<Vector2>& _Control)
    {
        const size_t segments = _Control.size() / 3;
        for (size_t s = 0; s < segments; ++s) {
            // The modulo closes the curve: with 12 control points the last segment (s = 3) takes
            // p3 from index 12 % 12 = 0.
            const glm::dvec2 p0 = _Control[s * 3], p1 = _Control[s * 3 + 1], p2 = _Control[s * 3 + 2], p3 = _Control[(s * 3 + 3) % _Control.size()];
            // Later segments skip k = 0, which is the end of the segment before, so each joint is
            // sampled once.
            for (int k = (s == 0 ? 0 : 1); k <= 20000; ++k) {
                const double t = k / 20000.0, u = 1.0 - t;
                points.push_back(p0 * (u * u * u) + p1 * (3 * u * u * t) + p2 * (3 * u * t * t) + p3 * (t * t * t));
                lengths.push_back(points.size() == 1 ? 0.0 : lengths.back() + glm::length(points.back() - points[points.size() - 2]));
            }
        }
    }
    double Length() const { return lengths.back(); }
    glm::dvec2 At(double _Distance) const
    {
        // The first sample at or beyond _Distance, so lengths[i - 1] < _Distance <= lengths[i] and
        // the divisor below is positive. _Distance must not exceed Length(), or i would be one
        // past the end.
        const size_t i = static_cast<size_t>(std::lower_bound(lengths.begin(), lengths.end(), _Distance) - lengths.begin());
        if (i == 0) return points.front();
        const double f = (_Distance - lengths[i - 1]) / (lengths[i] - lengths[i - 1]);
        return points[i - 1] + (points[i] - points[i - 1]) * f;
    }
};

class BezierPaths : public RuntimeFixture {
protected:
    BezierPath* MakePath(std::vector<Vector2> _Points)
    {
        BezierPath* path = GameObject::Create("Path")->AddComponent<BezierPath>();
        path->SetPoints(std::move(_Points));
        return path;
    }
};

} // namespace

TEST_F(BezierPaths, ASquareOfStraightSegmentsWrapsRoundBothWays)
{
    std::vector<Vector2> points;
    AddLine(points, {0, 0}, {2.5f, 0});
    AddLine(points, {2.5f, 0}, {2.5f, 2.5f}, 0.1f, 0.2f); // uneven handles: the speed varies
    AddLine(points, {2.5f, 2.5f}, {0, 2.5f}, 0.7f, 0.9f);
    AddLine(points, {0, 2.5f}, {0, 0});
    const BezierPath* path = MakePath(points);
    ASSERT_NEAR(path->GetLength(), 10.0f, 1e-4f);

    // The sides are 2.5 long, 10 in all. Distances outside 0 to 10 wrap: 23 becomes 3, which is
    // 0.5 up the second side, and -10.5 becomes 9.5, which is 0.5 short of the start.
    const std::pair<float, Vector3> cases[] = {
        {0.0f, {0, 0, 0}}, {1.0f, {1, 0, 0}}, {3.0f, {2.5f, 0.5f, 0}}, {4.5f, {2.5f, 2.0f, 0}}, {6.0f, {1.5f, 2.5f, 0}}, {9.5f, {0, 0.5f, 0}},
        {-0.5f, {0, 0.5f, 0}}, {10.5f, {0.5f, 0, 0}}, {-10.5f, {0, 0.5f, 0}}, {23.0f, {2.5f, 0.5f, 0}}, {10.0f, {0, 0, 0}},
    };
    for (const auto& [distance, expected] : cases) {
        EXPECT_NEAR(glm::distance(path->GetPointAtDistance(distance), expected), 0.0f, 1e-4f * 10.0f) << distance;
    }
    EXPECT_EQ(path->GetPointAtDistance(-0.5f), path->GetPointAtDistance(9.5f));
    // The other instructions at the ends.
    EXPECT_NEAR(glm::distance(path->GetPointAtDistance(12.0f, EndOfPathInstruction::STOP), Vector3(0, 0, 0)), 0.0f, 1e-4f);
    EXPECT_NEAR(glm::distance(path->GetPointAtDistance(-3.0f, EndOfPathInstruction::STOP), Vector3(0, 0, 0)), 0.0f, 1e-4f);
    // REVERSE runs back from the end it passed: 11 is 1 beyond the end at 10 and turns into 9, and
    // -1 turns into 1.
    EXPECT_NEAR(glm::distance(path->GetPointAtDistance(11.0f, EndOfPathInstruction::REVERSE), path->GetPointAtDistance(9.0f)), 0.0f, 1e-4f);
    EXPECT_NEAR(glm::distance(path->GetPointAtDistance(-1.0f, EndOfPathInstruction::REVERSE), path->GetPointAtDistance(1.0f)), 0.0f, 1e-4f);
}

TEST_F(BezierPaths, CurvedPathsMeasureTheirArcLength)
{
    // A circle of radius 3 from four quarter arcs, and a lopsided loop with a near-cusp.
    const float k = 0.5522847f * 3.0f;
    const std::vector<Vector2> circle = {{3, 0}, {3, k}, {k, 3}, {0, 3}, {-k, 3}, {-3, k}, {-3, 0}, {-3, -k}, {-k, -3}, {0, -3}, {k, -3}, {3, -k}};
    const std::vector<Vector2> loop = {{0, 0}, {4, 3}, {-1, 3}, {2, 0.01f}, {2, 0.0f}, {1, -2}};
    for (const auto& points : {circle, loop}) {
        const BezierPath* path = MakePath(points);
        const Polyline fine(points);
        const double length = fine.Length();
        EXPECT_NEAR(path->GetLength(), length, 1e-4 * length);
        for (int i = -8; i <= 24; ++i) {
            // Runs from half a length before the start to one and a half lengths, so both ends are
            // wrapped. The 0.123 shifts the samples off the exact sixteenths, four of which are
            // joints of the circle's arcs.
            const double d = length * i / 16.0 + 0.123;
            // fmod keeps the sign of d, hence the second round: with length 10, -4.877 stays
            // -4.877, becomes 5.123 when the length is added, and stays there.
            const double wrapped = std::fmod(std::fmod(d, length) + length, length);
            const glm::dvec2 expected = fine.At(wrapped);
            const Vector3 actual = path->GetPointAtDistance(static_cast<float>(d));
            EXPECT_NEAR(glm::distance(glm::dvec2(actual.x, actual.y), expected), 0.0, 1e-4 * length) << d;
            EXPECT_EQ(actual.z, 0.0f);
        }
    }
}

TEST_F(BezierPaths, EmptyAndMalformedPaths)
{
    const BezierPath* empty = MakePath({});
    EXPECT_EQ(empty->GetLength(), 0.0f);
    EXPECT_EQ(empty->GetPointAtDistance(3.0f), VectorZero);
    // One segment whose points all coincide has no length.
    EXPECT_EQ(MakePath({{1, 2}, {1, 2}, {1, 2}})->GetPointAtDistance(-4.0f), Vector3(1, 2, 0));
    // Two points do not make up a whole segment of three.
    EXPECT_THROW(MakePath({{0, 0}, {1, 0}}), EngineError);
}

TEST_F(BezierPaths, PathsLoadFromFilesAndBadOnesNameTheirFile)
{
    TempDir assets;
    assets.Write("Scenes/Paths.json", R"({"objects": [{"name": "Hole", "components": [
        {"type": "BezierPath", "m_Points": [[0, 0], [1, 0], [2, 0], [3, 0], [3, 1], [3, 2]]}]}]})");
    assets.Write("Scenes/Broken.json", R"({"objects": [{"name": "Hole", "components": [
        {"type": "BezierPath", "m_Points": [[0, 0], [1, 0], [2, 0], [3, 0]]}]}]})");
    assets.Write("ProjectSettings.json", R"({"scenes": ["Scenes/Paths.json", "Scenes/Broken.json"]})");
    StartRuntime(assets.Path());
    GetRuntime().LoadScene("Paths");
    const BezierPath* path = GetRuntime().GetWorld().FindFirst<BezierPath>(false);
    ASSERT_NE(path, nullptr);
    EXPECT_EQ(path->GetLength(), MakePath({{0, 0}, {1, 0}, {2, 0}, {3, 0}, {3, 1}, {3, 2}})->GetLength());
    EXPECT_NEAR(glm::distance(path->GetPointAtDistance(1.5f), Vector3(1.5f, 0, 0)), 0.0f, 1e-4f);
    // A catch instead of EXPECT_THROW, because the error's file and text are checked too: they
    // must lead to the broken scene and to the field at fault.
    try {
        GetRuntime().LoadScene("Broken");
        FAIL() << "loaded a path of 4 points";
    } catch (const AssetError& error) {
        EXPECT_EQ(error.GetFile(), "Scenes/Broken.json");
        EXPECT_NE(std::string(error.what()).find("m_Points"), std::string::npos) << error.what();
    }
}
