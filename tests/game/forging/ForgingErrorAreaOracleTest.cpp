// The forging error measure and the differences under it against Boost.Geometry, on random pairs
// of every hard kind (Clipper decides where Boost contradicts itself). FORGE_FUZZ_SECONDS=N runs the fuzz test for N seconds instead of its short
// fixed run (FORGE_FUZZ_SEED picks the seed).

#include "game/forging/ForgingErrorArea.h"
#include "game/polygon/PolygonDifferences.h"
#include "tests/game/forging/BoostOracle.h"
#include "tests/game/forging/ClipperOracle.h"
#include "tests/game/forging/OutlinePairs.h"

#include "tests/support/FuzzRun.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <sstream>

using namespace Game;
using GreinerHormann::DifferencePiece;
using GreinerHormann::PolygonDifferences;
using OutlinePairs::Kind;
using OutlinePairs::Pair;
using PolygonFixtures::Polygon;

namespace {

struct Tally {
    long cases = 0;
    long compared = 0;          // cases where both outlines were simple
    long measured = 0;          // of those, cases where the measure was compared too
    long notSimple = 0;         // pairs the generator made that are not simple outlines
    long movedNotSimple = 0;    // the forged outline no longer simple once its first point moved
    long nearTheLimit = 0;      // a piece so near the piece limit that rounding decides
    long boostContradicted = 0; // Boost's difference and intersection do not add up; Clipper decided
    long failures = 0;
};

std::string Describe(const Polygon& _Polygon)
{
    std::ostringstream out;
    out.precision(9);
    for (const Vector2& p : _Polygon) out << "{" << p.x << "f, " << p.y << "f}, ";
    return out.str();
}

double Total(const std::vector<DifferencePiece>& _Pieces)
{
    double total = 0.0;
    for (const DifferencePiece& piece : _Pieces) total += piece.area;
    return total;
}

bool Near(double _Value, double _Expected, double _Scale) { return std::abs(_Value - _Expected) <= 1e-4 * std::abs(_Expected) + 1e-7 * _Scale; }

// Boost 1.74 now and then loses the hole where one outline lies inside the other and touches it:
// its difference and its intersection then do not add up to the polygon.
bool BoostAddsUp(const Polygon& _A, const Polygon& _B, double _Scale)
{
    namespace bg = boost::geometry;
    BoostOracle::Polygon a = BoostOracle::ToBoost(_A);
    BoostOracle::Polygon b = BoostOracle::ToBoost(_B);
    bg::correct(a);
    bg::correct(b);
    BoostOracle::MultiPolygon overlap;
    bg::intersection(a, b, overlap);
    const double common = bg::area(overlap);
    return std::abs(BoostOracle::Area(BoostOracle::Difference(_A, _B)) + common - bg::area(a)) <= 1e-9 * _Scale &&
           std::abs(BoostOracle::Area(BoostOracle::Difference(_B, _A)) + common - bg::area(b)) <= 1e-9 * _Scale;
}

double ClipperErrorArea(const Polygon& _Target, const Polygon& _Moved)
{
    double sum = 0.0;
    for (const std::vector<double>& pieces : {ClipperOracle::DifferencePieceAreas(_Target, _Moved), ClipperOracle::DifferencePieceAreas(_Moved, _Target)}) {
        for (double area : pieces) {
            if (area > ForgingErrorArea::c_MinPieceArea) sum += area;
        }
    }
    return sum;
}

// Compares one pair; a failure is described in _Failure.
void Check(const Pair& _Pair, Tally& _Tally, std::string& _Failure)
{
    ++_Tally.cases;
    if (!BoostOracle::IsSimple(_Pair.target) || !BoostOracle::IsSimple(_Pair.current)) {
        ++_Tally.notSimple;
        return;
    }
    ++_Tally.compared;
    const double scale = std::abs(PolygonFixtures::SignedArea(_Pair.target)) + std::abs(PolygonFixtures::SignedArea(_Pair.current));
    const PolygonDifferences differences = PolygonDifferences::Find(_Pair.target, _Pair.current);
    const double ourTarget = Total(differences.polyOutsideClip);
    const double ourCurrent = Total(differences.clipOutsidePoly);
    std::ostringstream failure;
    bool contradicted = false;
    double expectedTarget = BoostOracle::Area(BoostOracle::Difference(_Pair.target, _Pair.current));
    double expectedCurrent = BoostOracle::Area(BoostOracle::Difference(_Pair.current, _Pair.target));
    if (!(Near(ourTarget, expectedTarget, scale) && Near(ourCurrent, expectedCurrent, scale)) && !BoostAddsUp(_Pair.target, _Pair.current, scale)) {
        contradicted = true;
        expectedTarget = ClipperOracle::Total(ClipperOracle::DifferencePieceAreas(_Pair.target, _Pair.current));
        expectedCurrent = ClipperOracle::Total(ClipperOracle::DifferencePieceAreas(_Pair.current, _Pair.target));
    }
    if (!Near(ourTarget, expectedTarget, scale) || !Near(ourCurrent, expectedCurrent, scale)) {
        failure << "differences " << ourTarget << " and " << ourCurrent << ", expected " << expectedTarget << " and " << expectedCurrent << "; ";
    }

    Polygon moved = _Pair.current;
    moved[0] += Vector2(ForgingErrorArea::c_FirstPointShift);
    if (!BoostOracle::IsSimple(moved)) {
        ++_Tally.movedNotSimple;
    } else {
        bool ambiguous = false;
        double expected = BoostOracle::ErrorArea(_Pair.target, moved, ForgingErrorArea::c_MinPieceArea, ambiguous);
        const double measured = ForgingErrorArea::Measure(_Pair.target, _Pair.current);
        // The measure is a float; its rounding is well inside the tolerance.
        const auto near = [&] { return std::abs(measured - expected) <= 1e-4 * expected + 1e-6; };
        if (!near() && !BoostAddsUp(_Pair.target, moved, scale)) {
            contradicted = true;
            expected = ClipperErrorArea(_Pair.target, moved);
        }
        if (ambiguous) {
            ++_Tally.nearTheLimit;
        } else {
            ++_Tally.measured;
            if (!near()) failure << "error area " << measured << ", expected " << expected << "; ";
        }
    }
    if (contradicted) ++_Tally.boostContradicted;
    if (!failure.str().empty()) {
        ++_Tally.failures;
        _Failure = failure.str() + "target " + Describe(_Pair.target) + " current " + Describe(_Pair.current);
    }
}

std::string Summary(const Tally& _Tally)
{
    std::ostringstream out;
    out << _Tally.cases << " cases, " << _Tally.compared << " compared, " << _Tally.measured << " measured, " << _Tally.notSimple
        << " not simple, " << _Tally.movedNotSimple << " not simple once moved, " << _Tally.nearTheLimit << " near the piece limit, "
        << _Tally.boostContradicted << " decided by Clipper, " << _Tally.failures << " failures";
    return out.str();
}

class ForgingErrorAreaOracle : public ::testing::TestWithParam<Kind> {};

TEST_P(ForgingErrorAreaOracle, AgreesWithBoostGeometry)
{
    std::mt19937 random(1000u + static_cast<unsigned>(GetParam()));
    Tally tally;
    for (int i = 0; i < 200; ++i) {
        std::string failure;
        Check(OutlinePairs::Make(GetParam(), random), tally, failure);
        EXPECT_TRUE(failure.empty()) << "case " << i << ": " << failure;
    }
    // Most generated pairs must be usable, or the kind tests little.
    EXPECT_GT(tally.measured, 100) << Summary(tally);
}

INSTANTIATE_TEST_SUITE_P(Kinds, ForgingErrorAreaOracle,
                         ::testing::Values(Kind::SHARED_VERTEX, Kind::SHARED_EDGE, Kind::COLLINEAR, Kind::SLIVER, Kind::INSIDE,
                                           Kind::DISJOINT, Kind::FORGE_LIKE, Kind::PARTIAL_EDIT),
                         [](const ::testing::TestParamInfo<Kind>& _Info) {
                             std::string name = OutlinePairs::KindName(_Info.param);
                             for (char& c : name) c = std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
                             return name;
                         });

// Every kind, mixed: a short fixed run here, as long as asked by hand.
TEST(ForgingErrorAreaFuzz, RandomPairsOfEveryKind)
{
    TestSupport::FuzzRun run(77u, 1500);
    std::mt19937& random = run.Random();
    Tally tally;
    int reported = 0;
    for (long i = 0; run.More(i); ++i) {
        const Kind kind = static_cast<Kind>(OutlinePairs::UniformInt(random, 0, static_cast<int>(Kind::COUNT) - 1));
        std::string failure;
        Check(OutlinePairs::Make(kind, random), tally, failure);
        if (!failure.empty() && reported++ < 5) ADD_FAILURE() << OutlinePairs::KindName(kind) << ", case " << i << ": " << failure;
    }
    EXPECT_EQ(tally.failures, 0);
    std::printf("error area fuzz: %s\n", Summary(tally).c_str());
}

} // namespace
