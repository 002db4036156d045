/*
 * Runs Triangulator on small polygons of known area and on tangled random ones, through both its
 * mesh form (Triangulate) and its index form (TriangulateIndices). Test outlines start out as (x,
 * 0, z), where VectorUp is the plane's normal and a ring that runs clockwise with z drawn upwards
 * already faces along it. CheckedArea tests a mesh's indices, facing and uvs with non-fatal
 * expectations and hands back the summed area, which the caller compares with the expected one.
 * The random outlines have no expected area, so there the inner checks alone decide.
 */
#include "platform/geometry/Triangulator.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>

using namespace Engine;

namespace {

using Outline = std::vector<Vector3>;

// A 2D outline (x, y) on the plate plane: (x, 0, y).
Outline OnPlate(std::initializer_list<Vector2> _Points)
{
    Outline outline;
    for (const Vector2& p : _Points) outline.emplace_back(p.x, 0.0f, p.y);
    return outline;
}

// Works on its own copy, so the caller's ring keeps its order. Area and shape stay the same and
// only the winding flips.
Outline Reversed(Outline _Outline)
{
    std::reverse(_Outline.begin(), _Outline.end());
    return _Outline;
}

// The sign on the angle sets the winding as seen with z drawn upwards. The last point stops one
// step short of the first: the closing edge is implied, not spelled out by a repeated point.
Outline Circle(Vector2 _Centre, float _Radius, int _Count, bool _Clockwise)
{
    Outline outline;
    for (int i = 0; i < _Count; ++i) {
        const float a = 6.2831853f * static_cast<float>(i) / static_cast<float>(_Count) * (_Clockwise ? -1.0f : 1.0f);
        outline.emplace_back(_Centre.x + _Radius * std::cos(a), 0.0f, _Centre.y + _Radius * std::sin(a));
    }
    return outline;
}

// Shoelace sum over (x, z); the modulo joins the last point back to the first. A clockwise 4 by 4
// square sums to -32, and taking the absolute value before halving gives 16 for either winding.
// The result is the covered area only for a ring that does not cross itself.
double PolygonArea(const Outline& _Outline)
{
    double twice = 0.0;
    for (size_t i = 0; i < _Outline.size(); ++i) {
        const Vector3& a = _Outline[i];
        const Vector3& b = _Outline[(i + 1) % _Outline.size()];
        twice += static_cast<double>(a.x) * b.z - static_cast<double>(b.x) * a.z;
    }
    return std::abs(twice) * 0.5;
}

// Checks what every result must hold (indices in range, triangles facing along the normal,
// uvs = (x, z)) and returns the triangles' total area.
double CheckedArea(const PolygonMesh& _Mesh, const Vector3& _Normal)
{
    EXPECT_EQ(_Mesh.vertices.size(), _Mesh.uvs.size());
    EXPECT_EQ(_Mesh.triangles.size() % 3, 0u);
    for (size_t i = 0; i < _Mesh.vertices.size(); ++i) {
        EXPECT_EQ(_Mesh.uvs[i], Vector2(_Mesh.vertices[i].x, _Mesh.vertices[i].z)) << i;
    }
    double area = 0.0;
    for (size_t i = 0; i + 2 < _Mesh.triangles.size(); i += 3) {
        for (size_t k = 0; k < 3; ++k) {
            EXPECT_GE(_Mesh.triangles[i + k], 0);
            EXPECT_LT(_Mesh.triangles[i + k], static_cast<int>(_Mesh.vertices.size()));
        }
        const Vector3 a = _Mesh.vertices[static_cast<size_t>(_Mesh.triangles[i])];
        const Vector3 b = _Mesh.vertices[static_cast<size_t>(_Mesh.triangles[i + 1])];
        const Vector3 c = _Mesh.vertices[static_cast<size_t>(_Mesh.triangles[i + 2])];
        // The cross product points to the side the triangle faces and is twice its area long. For
        // (0, 0), (0, 4), (4, 4) in (x, z) its y is 4 * 4 - 0 * 4 = 16: facing up, area 8. A
        // triangle with no area gives 0 and fails the strict comparison below, as a reversed one
        // does.
        const Vector3 facing = glm::cross(b - a, c - a);
        EXPECT_GT(glm::dot(facing, _Normal), 0.0f) << "triangle " << i / 3 << " faces away";
        // Lengths carry no sign, so overlapping triangles add to the total instead of cancelling
        // out.
        area += 0.5 * glm::length(facing);
    }
    return area;
}

} // namespace

// Each case compares the summed triangle area with the outline's area less its holes. Since
// CheckedArea also demands upward triangles, the reversed outlines show that the normal passed in,
// not the input's winding, decides the facing.
TEST(Triangulator, AreaEqualsThePolygonWithHolesRemoved)
{
    const Outline square = OnPlate({{0, 0}, {0, 4}, {4, 4}, {4, 0}});
    // A 1 by 3 column and a 2 by 1 foot: area 5, with one reflex corner at (1, 1).
    const Outline ell = OnPlate({{0, 0}, {0, 3}, {1, 3}, {1, 1}, {3, 1}, {3, 0}});
    // Radii alternate between 2 and 0.7, which makes the five inner points reflex corners.
    const Outline star = [] {
        Outline s;
        for (int i = 0; i < 10; ++i) {
            const float a = 6.2831853f * static_cast<float>(i) / 10.0f;
            const float r = (i % 2 == 0) ? 2.0f : 0.7f;
            s.emplace_back(r * std::cos(a), 0.0f, r * std::sin(a));
        }
        return s;
    }();
    // A comb: deep notches leave every ear long and thin.
    const Outline comb = OnPlate({{0, 0}, {0, 5}, {1, 5}, {1, 1}, {2, 1}, {2, 5}, {3, 5}, {3, 1}, {4, 1}, {4, 5}, {5, 5}, {5, 0}});
    // Clockwise like the square, while holeB runs the other way; together they cover a hole of
    // each winding.
    const Outline holeA = OnPlate({{1, 1}, {1, 2}, {2, 2}, {2, 1}});
    // The coordinates of these three outlines are multiples of 0.5, which floats hold exactly, so
    // points meant to touch or line up really do. The expected areas are worked out by hand from
    // them: fuzzOutlineA covers 9.625 and its two holes 0.25 each, leaving 9.125.
    const Outline fuzzOutlineA = OnPlate({{2, -1}, {1, -0.5f}, {0, -1}, {-1.5f, -1.5f}, {-2.5f, -0.5f}, {-1.5f, 1}, {-1.5f, 1.5f}, {0, 1.5f}, {2, 2}, {1.5f, 0}});
    const Outline fuzzOutlineB = OnPlate({{1.5f, 0}, {2.5f, -1}, {1, -0.5f}, {1, -1.5f}, {1, -2}, {0, -2.5f}, {-0.5f, -2}, {-1, -3}, {-1.5f, -2}, {-1.5f, -1.5f}, {-1.5f, -0.5f}, {-1.5f, 0}, {-2, 0}, {-2, 1}, {-1.5f, 1}, {-1.5f, 2}, {-1, 2}, {-0.5f, 2.5f}, {0, 2.5f}, {1.5f, 2.5f}, {1, 2}, {1.5f, 1}, {1, 0.5f}, {2, 0.5f}});
    const Outline fuzzOutlineC = OnPlate({{1.5f, 0}, {1.5f, 1}, {0.5f, 1.5f}, {-0.5f, 2.5f}, {-2, 2}, {-1.5f, 1}, {-2, 0.5f}, {-2, -1}, {-1, -1}, {0, -2.5f}, {0.5f, -2.5f}, {2.5f, -2}, {1, -0.5f}});
    // Spans 2.5 to 3.5 on both axes, clear of holeA, so the two hole areas can simply be
    // subtracted. Twelve points give 0.75, a little less than the true circle.
    const Outline holeB = Circle({3, 3}, 0.5f, 12, false);

    struct Case {
        const char* name;
        Outline outline;
        std::vector<Outline> holes;
        double area;
    };
    const Case cases[] = {
        {"convex, clockwise", square, {}, 16.0},
        {"convex, counter-clockwise", Reversed(square), {}, 16.0},
        {"concave", ell, {}, 5.0},
        {"star", star, {}, PolygonArea(star)},
        {"comb", comb, {}, PolygonArea(comb)},
        {"one hole", square, {holeA}, 15.0},
        {"holes of both windings", square, {holeA, holeB}, 15.0 - PolygonArea(holeB)},
        {"holes of both windings, outline reversed", Reversed(square), {Reversed(holeA), holeB}, 15.0 - PolygonArea(holeB)},
        {"an empty hole is ignored", square, {Outline{}}, 16.0},
        {"collinear runs", OnPlate({{0, 0}, {0, 1}, {0, 2}, {0, 4}, {2, 4}, {4, 4}, {4, 0}, {3, 0}, {1, 0}}), {}, 16.0},
        {"repeated points", OnPlate({{0, 0}, {0, 0}, {0, 4}, {4, 4}, {4, 4}, {4, 4}, {4, 0}, {0, 0}}), {}, 16.0},
        // Two squares touching at one corner, as clipping pieces of forging come out.
        {"self-touching at a corner", OnPlate({{0, 0}, {0, 2}, {2, 2}, {2, 4}, {4, 4}, {4, 2}, {2, 2}, {2, 0}}), {}, 8.0},
        // A notch whose tip touches the opposite edge splits the outline into two pieces.
        {"self-touching on an edge", OnPlate({{0, 0}, {0, 4}, {1, 4}, {1, 0}, {2, 0}, {2, 4}, {3, 4}, {3, 0}}), {}, 8.0},
        {"hole touching the outline", square, {OnPlate({{0, 1}, {1, 2}, {1, 1}})}, 15.5},
        // Found by fuzzing: bridges in line with a hole's edge, and holes touching the outline or
        // each other where the ring already passes twice.
        {"bridge along a hole's edge", fuzzOutlineA, {OnPlate({{0, -0.5f}, {-0.5f, -0.5f}, {-1, -1}, {-0.5f, -1}}), OnPlate({{-0.5f, 1}, {-0.5f, 0.5f}, {-1, 0.5f}, {-1, 1}})}, 9.125},
        {"holes touching each other in line", fuzzOutlineB, {OnPlate({{0.5f, -2}, {0, -2}, {-0.5f, -1.5f}, {0, -1.5f}, {0.5f, -1.5f}}), OnPlate({{0, -0.5f}, {-0.5f, -0.5f}, {-0.5f, -1}, {0, -1}}), OnPlate({{-0.5f, -2}, {-1, -2}, {-1, -1.5f}, {-0.5f, -1.5f}})}, 12.875},
        {"hole touching the outline in line with its edge", fuzzOutlineC, {OnPlate({{0.5f, -1}, {0.5f, -1.5f}, {0, -1.5f}, {0, -1}}), OnPlate({{-0.5f, -1}, {-1, -1}, {-0.5f, -1.5f}}), OnPlate({{-0.5f, -0.5f}, {-0.5f, 0}, {-1, 0}, {-1, -0.5f}})}, 12.375},
    };
    for (const Case& c : cases) {
        const PolygonMesh mesh = Triangulator::Triangulate(c.outline, c.holes, VectorUp);
        // The tolerance grows with the polygon: 0.0016 for an area of 16.
        EXPECT_NEAR(CheckedArea(mesh, VectorUp), c.area, 1e-4 * c.area) << c.name;
    }
}

TEST(Triangulator, VerticesAreTheInputPointsInOrder)
{
    const Outline outline = OnPlate({{0, 0}, {0, 4}, {4, 4}, {4, 0}});
    const Outline hole = OnPlate({{1, 1}, {2, 1}, {2, 2}});
    const PolygonMesh mesh = Triangulator::Triangulate(outline, {hole}, VectorUp);
    // Fatal on purpose: the loops below index up to vertex 6. The hole's points follow the four
    // outline points, so hole[0] is vertex 4.
    ASSERT_EQ(mesh.vertices.size(), 7u);
    for (size_t i = 0; i < 4; ++i) EXPECT_EQ(mesh.vertices[i], outline[i]);
    for (size_t i = 0; i < 3; ++i) EXPECT_EQ(mesh.vertices[4 + i], hole[i]);

    // A bow tie crosses itself once: no point is made there, and what is covered faces up.
    const PolygonMesh bow = Triangulator::Triangulate(OnPlate({{0, 0}, {2, 2}, {2, 0}, {0, 2}}), {}, VectorUp);
    // The two lobes meet at (1, 1) and cover 1 each. With no vertex there they cannot be matched
    // exactly, so 2.0 is only an upper bound.
    EXPECT_EQ(bow.vertices.size(), 4u);
    EXPECT_LE(CheckedArea(bow, VectorUp), 2.0 + 1e-5);
}

TEST(Triangulator, TrianglesFaceAlongAnyNormal)
{
    // The same square in a tilted plane, triangulated for each face of the plane.
    const Quaternion tilt = glm::angleAxis(glm::radians(35.0f), glm::normalize(Vector3(1, 0, 2)));
    Outline outline;
    // Rotating and then shifting changes neither lengths nor areas, so the 3 by 2 rectangle still
    // measures 6.
    for (const Vector3& p : OnPlate({{0, 0}, {0, 2}, {3, 2}, {3, 0}})) outline.push_back(tilt * p + Vector3(5, -1, 2));
    // The point order is the same for both normals, so for one of them the triangles must run
    // against the outline.
    for (const Vector3& normal : {tilt * VectorUp, tilt * VectorDown}) {
        EXPECT_NEAR(CheckedArea(Triangulator::Triangulate(outline, {}, normal), normal), 6.0, 1e-4);
    }
    // Without a normal the outline's own turning decides (clockwise from above faces up).
    EXPECT_NEAR(CheckedArea(Triangulator::Triangulate(OnPlate({{0, 0}, {0, 2}, {3, 2}, {3, 0}}), {}, VectorZero), VectorUp), 6.0, 1e-4);
}

TEST(Triangulator, DegenerateInputGivesNoTriangles)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // In turn: nothing, too few points, a straight line, a single repeated point, a line walked
    // back and forth, and a coordinate that is not a number.
    const std::vector<Outline> cases = {
        {},
        OnPlate({{0, 0}, {1, 1}}),
        OnPlate({{0, 0}, {1, 1}, {2, 2}, {3, 3}}),
        OnPlate({{1, 1}, {1, 1}, {1, 1}}),
        OnPlate({{0, 0}, {0, 2}, {0, 0}, {0, 2}}),
        {Vector3(0, 0, 0), Vector3(nan, 0, 1), Vector3(1, 0, 0)},
    };
    for (size_t i = 0; i < cases.size(); ++i) {
        const PolygonMesh mesh = Triangulator::Triangulate(cases[i], {}, VectorUp);
        EXPECT_TRUE(mesh.triangles.empty()) << i;
        // The input points are still handed back when no triangle comes out. Only counts are
        // compared, because NaN is unequal to itself and would fail the uv check in CheckedArea.
        EXPECT_EQ(mesh.vertices.size(), cases[i].size()) << i;
        EXPECT_TRUE(Triangulator::TriangulateIndices({}).empty());
    }
}

TEST(Triangulator, TangledOutlinesNeverBreakIt)
{
    // Random walks: crossings, repeats and collinear runs all at once.
    std::mt19937 random(7);
    // Seven values per axis make 49 grid points. Outlines grow from 3 to 52 points, so the longest
    // ones must repeat some.
    std::uniform_int_distribution<int> grid(0, 6);
    for (int round = 0; round < 50; ++round) {
        Outline outline;
        for (int i = 0; i < 3 + round; ++i) outline.emplace_back(static_cast<float>(grid(random)), 0.0f, static_cast<float>(grid(random)));
        // The hole is the outline itself run backwards, so each of its edges lies exactly on an
        // outline edge.
        const PolygonMesh mesh = Triangulator::Triangulate(outline, {Reversed(outline)}, VectorUp);
        // The returned area is dropped, as a tangled outline has no expected one; the expectations
        // inside still count.
        CheckedArea(mesh, VectorUp);
        std::vector<Vector2> flat;
        for (const Vector3& p : outline) flat.emplace_back(p.x, p.z);
        for (int index : Triangulator::TriangulateIndices(flat)) {
            ASSERT_GE(index, 0);
            ASSERT_LT(index, static_cast<int>(flat.size()));
        }
    }
}

TEST(Triangulator, IndexFormKeepsThePolygonsTurningAndArea)
{
    const std::vector<Vector2> ell = {{0, 0}, {3, 0}, {3, 1}, {1, 1}, {1, 3}, {0, 3}};  // counter-clockwise
    for (bool reverse : {false, true}) {
        std::vector<Vector2> polygon = ell;
        if (reverse) std::reverse(polygon.begin(), polygon.end());
        const std::vector<int> triangles = Triangulator::TriangulateIndices(polygon);
        // A simple polygon of n points splits into n - 2 triangles: 6 points, 4 triangles, 12
        // indices.
        ASSERT_EQ(triangles.size(), 12u);
        double area = 0.0;
        for (size_t i = 0; i < triangles.size(); i += 3) {
            const Vector2 a = polygon[static_cast<size_t>(triangles[i])];
            const Vector2 b = polygon[static_cast<size_t>(triangles[i + 1])];
            const Vector2 c = polygon[static_cast<size_t>(triangles[i + 2])];
            const float turn = (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
            // A positive turn is counter-clockwise in (x, y). No normal is passed to this form, so
            // its triangles must turn the way the input polygon does.
            EXPECT_EQ(turn > 0.0f, !reverse);
            area += 0.5 * std::abs(turn);
        }
        EXPECT_NEAR(area, 5.0, 1e-6);
    }
}
