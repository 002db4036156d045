// The ear clipper against GLU's tessellator on random polygons of 10 to 2000 points, with and
// without holes: the same area (and the polygon's own), every triangle inside, none turned over.
// FORGE_FUZZ_SECONDS=N runs the fuzz test for N seconds instead of its short fixed run
// (FORGE_FUZZ_SEED picks the seed, FORGE_FUZZ_DUMP=DIR keeps the failing polygons).

#include "platform/geometry/Triangulator.h"
#include "tests/platform/geometry/PolygonsWithHoles.h"
#include "tests/support/GluTriangulator.h"

#include "tests/support/FuzzRun.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <sstream>

using namespace Engine;
using PolygonsWithHoles::Kind;
using PolygonsWithHoles::Ring;
using PolygonsWithHoles::Shape;

namespace {

std::vector<Vector3> OnPlate(const Ring& _Ring)
{
    std::vector<Vector3> points;
    for (const Vector2& p : _Ring) points.emplace_back(p.x, 0.0f, p.y);
    return points;
}

struct Tally {
    long cases = 0;
    long triangulated = 0;  // valid polygons
    long notValid = 0;      // generated shapes that are not valid polygons
    long points = 0;
    long gluWrong = 0;      // GLU's own result turned a triangle over or missed the area
    long failures = 0;
};

// Odd crossings over every ring; a point within a hair of an outline counts as inside.
bool InsideOrOnEdge(const Shape& _Shape, double _X, double _Y, double _Hair)
{
    bool inside = false;
    const auto visit = [&](const Ring& _Ring) {
        for (size_t i = 0, j = _Ring.size() - 1; i < _Ring.size(); j = i++) {
            const double ax = _Ring[j].x, ay = _Ring[j].y, bx = _Ring[i].x, by = _Ring[i].y;
            if ((ay > _Y) != (by > _Y) && _X < (bx - ax) * (_Y - ay) / (by - ay) + ax) inside = !inside;
            // Distance to the edge.
            const double dx = bx - ax, dy = by - ay;
            const double length2 = dx * dx + dy * dy;
            const double t = length2 > 0.0 ? std::clamp(((_X - ax) * dx + (_Y - ay) * dy) / length2, 0.0, 1.0) : 0.0;
            const double ex = ax + t * dx - _X, ey = ay + t * dy - _Y;
            if (ex * ex + ey * ey <= _Hair * _Hair) return true;
        }
        return false;
    };
    if (visit(_Shape.outline)) return true;
    for (const Ring& hole : _Shape.holes) {
        if (visit(hole)) return true;
    }
    return inside;
}

// What every triangulation of a valid polygon must hold; returns the triangles' total area, or
// a negative value with _Failure filled in.
double CheckTriangles(const Shape& _Shape, const PolygonMesh& _Mesh, const char* _Who, std::string& _Failure)
{
    const size_t count = _Shape.PointCount();
    if (_Mesh.vertices.size() < count || _Mesh.triangles.size() % 3 != 0) {
        _Failure = std::string(_Who) + ": wrong vertex or index count";
        return -1.0;
    }
    double size = 0.0;
    for (const Vector2& p : _Shape.outline) size = std::max({size, std::abs(static_cast<double>(p.x)), std::abs(static_cast<double>(p.y))});
    double area = 0.0;
    for (size_t i = 0; i < _Mesh.triangles.size(); i += 3) {
        for (size_t k = 0; k < 3; ++k) {
            if (_Mesh.triangles[i + k] < 0 || _Mesh.triangles[i + k] >= static_cast<int>(_Mesh.vertices.size())) {
                _Failure = std::string(_Who) + ": index out of range";
                return -1.0;
            }
        }
        const Vector3& a = _Mesh.vertices[static_cast<size_t>(_Mesh.triangles[i])];
        const Vector3& b = _Mesh.vertices[static_cast<size_t>(_Mesh.triangles[i + 1])];
        const Vector3& c = _Mesh.vertices[static_cast<size_t>(_Mesh.triangles[i + 2])];
        // Facing up: clockwise seen from above, in (x, z).
        const double facing = (static_cast<double>(b.z) - a.z) * (static_cast<double>(c.x) - a.x) - (static_cast<double>(b.x) - a.x) * (static_cast<double>(c.z) - a.z);
        if (facing <= 0.0) {
            std::ostringstream out;
            out << _Who << ": triangle " << i / 3 << " turned over (" << facing << ")";
            _Failure = out.str();
            return -1.0;
        }
        area += facing * 0.5;
        const double cx = (static_cast<double>(a.x) + b.x + c.x) / 3.0;
        const double cz = (static_cast<double>(a.z) + b.z + c.z) / 3.0;
        if (!InsideOrOnEdge(_Shape, cx, cz, 1e-7 * size)) {
            std::ostringstream out;
            out << _Who << ": triangle " << i / 3 << " outside the polygon";
            _Failure = out.str();
            return -1.0;
        }
    }
    return area;
}

std::string Describe(const Shape& _Shape)
{
    std::ostringstream out;
    out.precision(9);
    const auto ring = [&](const Ring& _Ring) {
        out << "{";
        for (const Vector2& p : _Ring) out << "{" << p.x << "f, " << p.y << "f}, ";
        out << "}";
    };
    out << "outline ";
    ring(_Shape.outline);
    for (const Ring& hole : _Shape.holes) {
        out << " hole ";
        ring(hole);
    }
    return out.str();
}

void Check(const Shape& _Shape, Tally& _Tally, std::string& _Failure)
{
    ++_Tally.cases;
    if (!PolygonsWithHoles::IsValid(_Shape)) {
        ++_Tally.notValid;
        return;
    }
    ++_Tally.triangulated;
    _Tally.points += static_cast<long>(_Shape.PointCount());
    std::vector<std::vector<Vector3>> holes;
    for (const Ring& hole : _Shape.holes) holes.push_back(OnPlate(hole));
    const std::vector<Vector3> outline = OnPlate(_Shape.outline);
    std::string failure;
    const double ours = CheckTriangles(_Shape, Triangulator::Triangulate(outline, holes, VectorUp), "ear clipper", failure);
    const double exact = PolygonsWithHoles::Area(_Shape);
    if (failure.empty()) {
        // GLU is compared with where it holds up itself; on near-degenerate outlines it now and
        // then turns a sliver over.
        std::string gluFailure;
        const double glu = CheckTriangles(_Shape, GluTriangulator::Triangulate(outline, holes, VectorUp), "GLU", gluFailure);
        if (!gluFailure.empty() || std::abs(glu - exact) > 1e-5 * exact) {
            ++_Tally.gluWrong;
        } else if (std::abs(ours - glu) > 1e-5 * glu) {
            failure = "area differs from GLU's";
        }
        if (std::abs(ours - exact) > 1e-5 * exact) failure = "area differs from the polygon's";
        if (!failure.empty()) {
            std::ostringstream out;
            out.precision(9);
            out << failure << ": " << ours << ", GLU " << glu << ", polygon " << exact;
            failure = out.str();
        }
    }
    if (failure.empty() && _Shape.holes.empty()) {
        // The index form covers the same polygon.
        const std::vector<int> triangles = Triangulator::TriangulateIndices(_Shape.outline);
        double area = 0.0;
        for (size_t i = 0; i + 2 < triangles.size(); i += 3) {
            const Vector2& a = _Shape.outline[static_cast<size_t>(triangles[i])];
            const Vector2& b = _Shape.outline[static_cast<size_t>(triangles[i + 1])];
            const Vector2& c = _Shape.outline[static_cast<size_t>(triangles[i + 2])];
            area += 0.5 * std::abs((static_cast<double>(b.x) - a.x) * (static_cast<double>(c.y) - a.y) - (static_cast<double>(b.y) - a.y) * (static_cast<double>(c.x) - a.x));
        }
        if (std::abs(area - exact) > 1e-5 * exact) failure = "index form area " + std::to_string(area);
    }
    if (!failure.empty()) {
        ++_Tally.failures;
        _Failure = failure + "; " + Describe(_Shape);
        // FORGE_FUZZ_DUMP=DIR keeps every failing polygon whole, one file each.
        if (const char* dump = std::getenv("FORGE_FUZZ_DUMP")) {
            const std::string path = std::string(dump) + "/triangulator-" + std::to_string(_Tally.failures) + ".txt";
            if (FILE* file = std::fopen(path.c_str(), "w")) {
                std::fputs(_Failure.c_str(), file);
                std::fclose(file);
            }
        }
    }
}

std::string Summary(const Tally& _Tally)
{
    std::ostringstream out;
    out << _Tally.cases << " cases, " << _Tally.triangulated << " triangulated (" << _Tally.points << " points), " << _Tally.notValid
        << " not valid polygons, " << _Tally.gluWrong << " where GLU was wrong, " << _Tally.failures << " failures";
    return out.str();
}

class TriangulatorOracle : public ::testing::TestWithParam<Kind> {};

TEST_P(TriangulatorOracle, AgreesWithGlu)
{
    std::mt19937 random(2000u + static_cast<unsigned>(GetParam()));
    Tally tally;
    for (int i = 0; i < 40; ++i) {
        std::string failure;
        Check(PolygonsWithHoles::Make(GetParam(), random), tally, failure);
        EXPECT_TRUE(failure.empty()) << "case " << i << ": " << failure.substr(0, 2000);
    }
    EXPECT_GT(tally.triangulated, 20) << Summary(tally);
}

INSTANTIATE_TEST_SUITE_P(Kinds, TriangulatorOracle,
                         ::testing::Values(Kind::STAR, Kind::WAVY, Kind::COMB, Kind::HOLES, Kind::GRID, Kind::TOUCHING, Kind::REPEATS),
                         [](const ::testing::TestParamInfo<Kind>& _Info) { return std::string(PolygonsWithHoles::KindName(_Info.param)); });

// Every kind, mixed: a short fixed run here, as long as asked by hand.
TEST(TriangulatorFuzz, RandomPolygonsOfEveryKind)
{
    TestSupport::FuzzRun run(99u, 150);
    std::mt19937& random = run.Random();
    Tally tally;
    int reported = 0;
    for (long i = 0; run.More(i); ++i) {
        const Kind kind = static_cast<Kind>(PolygonsWithHoles::UniformInt(random, 0, static_cast<int>(Kind::COUNT) - 1));
        std::string failure;
        Check(PolygonsWithHoles::Make(kind, random), tally, failure);
        if (!failure.empty() && reported++ < 5) ADD_FAILURE() << PolygonsWithHoles::KindName(kind) << ", case " << i << ": " << failure.substr(0, 4000);
    }
    EXPECT_EQ(tally.failures, 0);
    std::printf("triangulator fuzz: %s\n", Summary(tally).c_str());
}

} // namespace

namespace {

// Rings that nest (an outline, a hole in it, an island in the hole, ...) and rings apart, handed
// over in any order, as the mesh slicer's caps come: what lies inside an odd number of them is
// covered, as with GLU's odd winding.
TEST(TriangulatorOracle, NestedAndSeparateRingsInAnyOrder)
{
    std::mt19937 random(31u);
    for (int trial = 0; trial < 60; ++trial) {
        std::vector<Ring> rings;
        std::vector<int> depths;
        const int groups = PolygonsWithHoles::UniformInt(random, 1, 3);
        for (int g = 0; g < groups; ++g) {
            const Vector2 centre(static_cast<float>(g) * 8.0f, PolygonsWithHoles::Uniform(random, -1.0f, 1.0f));
            const int depth = PolygonsWithHoles::UniformInt(random, 1, 4);
            float radius = 3.0f;
            for (int d = 0; d < depth; ++d) {
                // Radii well apart: each star lies inside the one before it (with 10 points or more,
                // no edge of a star comes nearer its centre than 0.7 of its largest radius).
                rings.push_back(PolygonsWithHoles::Star(random, centre, PolygonsWithHoles::UniformInt(random, 10, 60), radius * 0.85f, radius,
                                                        PolygonsWithHoles::UniformInt(random, 0, 1) == 0));
                depths.push_back(d);
                radius *= 0.5f;
            }
        }
        std::vector<size_t> order(rings.size());
        for (size_t k = 0; k < order.size(); ++k) order[k] = k;
        std::shuffle(order.begin(), order.end(), random);
        double exact = 0.0;
        for (size_t k = 0; k < rings.size(); ++k) exact += (depths[k] % 2 == 0 ? 1.0 : -1.0) * std::abs(PolygonsWithHoles::SignedArea(rings[k]));
        std::vector<std::vector<Vector3>> holes;
        for (size_t k = 1; k < order.size(); ++k) holes.push_back(OnPlate(rings[order[k]]));
        const std::vector<Vector3> outline = OnPlate(rings[order[0]]);
        double ours = 0.0, glu = 0.0;
        for (auto [mesh, area] : {std::pair{Triangulator::Triangulate(outline, holes, VectorUp), &ours},
                                  std::pair{GluTriangulator::Triangulate(outline, holes, VectorUp), &glu}}) {
            for (size_t i = 0; i < mesh.triangles.size(); i += 3) {
                const Vector3& a = mesh.vertices[static_cast<size_t>(mesh.triangles[i])];
                const Vector3& b = mesh.vertices[static_cast<size_t>(mesh.triangles[i + 1])];
                const Vector3& c = mesh.vertices[static_cast<size_t>(mesh.triangles[i + 2])];
                const double facing = (static_cast<double>(b.z) - a.z) * (static_cast<double>(c.x) - a.x) - (static_cast<double>(b.x) - a.x) * (static_cast<double>(c.z) - a.z);
                EXPECT_GT(facing, 0.0) << "trial " << trial;
                *area += facing * 0.5;
            }
        }
        EXPECT_NEAR(ours, exact, 1e-5 * exact) << "trial " << trial;
        EXPECT_NEAR(ours, glu, 1e-5 * glu) << "trial " << trial;
    }
}

} // namespace
