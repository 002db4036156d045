// The forging score's error measure: the two differences between the target outline and the
// forged outline, and the area of every piece with more than 2 points and an area above 0.1.
// The game's measure side by side with the same measure through the Greiner-Hormann clipper and
// triangulated piece areas, and through Clipper (libpolyclipping), at 100, 300 and 1000 outline
// points; then the two differences alone, without the areas. The "area" counter shows that the
// measures agree (on this pair, whose outlines cross without touching, all three are right).

#include "game/forging/ForgingErrorArea.h"
#include "game/forging/MathsExtension.h"
#include "game/polygon/GreinerHormannAlgorithm.h"
#include "game/polygon/PolygonDifferences.h"

#include <benchmark/benchmark.h>
#include <clipper.hpp>

#include <cmath>

using namespace Engine;
using GreinerHormann::BooleanOperation;
using GreinerHormann::GreinerHormannAlgorithm;

namespace {

using Polygon = std::vector<Vector2>;

constexpr double c_ClipperScale = 1 << 20;

// A shield-like outline of about 3 by 3.5 units, clockwise. The forged one wanders off the target
// in broad bulges and dents, crossing it a few dozen times, as a plate does halfway through
// forging.
Polygon Outline(int _Count, bool _Forged)
{
    Polygon outline;
    const float phase = _Forged ? 0.37f : 0.0f;
    for (int i = 0; i < _Count; ++i) {
        const float a = -6.2831853f * (static_cast<float>(i) + phase) / static_cast<float>(_Count);
        float r = 1.5f + 0.25f * std::cos(2.0f * a) + 0.1f * std::cos(3.0f * a);
        if (_Forged) {
            r += 0.24f * std::sin(5.0f * a + 0.4f) + 0.12f * std::sin(11.0f * a + 1.0f) + 0.06f * std::sin(17.0f * a);
        }
        outline.emplace_back(r * std::cos(a), r * std::sin(a));
    }
    return outline;
}

// The measure moves the forged outline's first point before clipping; Clipper gets the same.
Polygon Shifted(Polygon _Current)
{
    _Current[0] += Vector2(Game::ForgingErrorArea::c_FirstPointShift);
    return _Current;
}

float GreinerHormannErrorArea(const Polygon& _Target, const Polygon& _Current)
{
    const Polygon current = Shifted(_Current);
    std::vector<Polygon> pieces = GreinerHormannAlgorithm::ClipPolygons(_Target, current, BooleanOperation::Difference);
    for (Polygon& piece : GreinerHormannAlgorithm::ClipPolygons(current, _Target, BooleanOperation::Difference)) {
        pieces.push_back(std::move(piece));
    }
    float area = 0.0f;
    for (const Polygon& piece : pieces) {
        if (piece.size() > 2) {
            const float pieceArea = Game::MathsExtension::GetPolygonArea(piece);
            if (pieceArea > Game::ForgingErrorArea::c_MinPieceArea) area += pieceArea;
        }
    }
    return area;
}

ClipperLib::Path ToClipper(const Polygon& _Polygon)
{
    ClipperLib::Path path;
    path.reserve(_Polygon.size());
    for (const Vector2& p : _Polygon) {
        path.emplace_back(static_cast<ClipperLib::cInt>(std::llround(p.x * c_ClipperScale)),
                          static_cast<ClipperLib::cInt>(std::llround(p.y * c_ClipperScale)));
    }
    return path;
}

ClipperLib::Paths ClipperDifference(const ClipperLib::Path& _Subject, const ClipperLib::Path& _Clip)
{
    ClipperLib::Clipper clipper;
    clipper.AddPath(_Subject, ClipperLib::ptSubject, true);
    clipper.AddPath(_Clip, ClipperLib::ptClip, true);
    ClipperLib::Paths pieces;
    clipper.Execute(ClipperLib::ctDifference, pieces, ClipperLib::pftNonZero, ClipperLib::pftNonZero);
    return pieces;
}

float ClipperErrorArea(const Polygon& _Target, const Polygon& _Current)
{
    const ClipperLib::Path target = ToClipper(_Target);
    const ClipperLib::Path current = ToClipper(Shifted(_Current));
    float area = 0.0f;
    for (const ClipperLib::Paths& pieces : {ClipperDifference(target, current), ClipperDifference(current, target)}) {
        for (const ClipperLib::Path& piece : pieces) {
            const double pieceArea = std::fabs(ClipperLib::Area(piece)) / (c_ClipperScale * c_ClipperScale);
            if (piece.size() > 2 && pieceArea > Game::ForgingErrorArea::c_MinPieceArea) area += static_cast<float>(pieceArea);
        }
    }
    return area;
}

size_t GameDifferences(const Polygon& _Target, const Polygon& _Current)
{
    const GreinerHormann::PolygonDifferences differences = GreinerHormann::PolygonDifferences::Find(_Target, Shifted(_Current));
    return differences.polyOutsideClip.size() + differences.clipOutsidePoly.size();
}

size_t Differences(const Polygon& _Target, const Polygon& _Current)
{
    const Polygon current = Shifted(_Current);
    return GreinerHormannAlgorithm::ClipPolygons(_Target, current, BooleanOperation::Difference).size() +
           GreinerHormannAlgorithm::ClipPolygons(current, _Target, BooleanOperation::Difference).size();
}

size_t ClipperDifferences(const Polygon& _Target, const Polygon& _Current)
{
    const ClipperLib::Path target = ToClipper(_Target);
    const ClipperLib::Path current = ToClipper(Shifted(_Current));
    return ClipperDifference(target, current).size() + ClipperDifference(current, target).size();
}

template <float (*Measure)(const Polygon&, const Polygon&)>
void BM_ErrorArea(benchmark::State& _State)
{
    const int count = static_cast<int>(_State.range(0));
    const Polygon target = Outline(count, false);
    const Polygon current = Outline(count, true);
    float area = 0.0f;
    for (auto _ : _State) {
        area = Measure(target, current);
        benchmark::DoNotOptimize(area);
    }
    _State.counters["area"] = area;
}

// Just the two differences, without the piece areas.
template <size_t (*Clip)(const Polygon&, const Polygon&)>
void BM_Differences(benchmark::State& _State)
{
    const int count = static_cast<int>(_State.range(0));
    const Polygon target = Outline(count, false);
    const Polygon current = Outline(count, true);
    size_t pieces = 0;
    for (auto _ : _State) {
        pieces = Clip(target, current);
        benchmark::DoNotOptimize(pieces);
    }
    _State.counters["pieces"] = static_cast<double>(pieces);
}

BENCHMARK(BM_ErrorArea<Game::ForgingErrorArea::Measure>)->Name("ForgingErrorArea/Game")->Arg(100)->Arg(300)->Arg(1000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ErrorArea<GreinerHormannErrorArea>)->Name("ForgingErrorArea/GreinerHormann")->Arg(100)->Arg(300)->Arg(1000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ErrorArea<ClipperErrorArea>)->Name("ForgingErrorArea/Clipper")->Arg(100)->Arg(300)->Arg(1000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Differences<GameDifferences>)->Name("ForgingDifferences/Game")->Arg(100)->Arg(300)->Arg(1000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Differences<Differences>)->Name("ForgingDifferences/GreinerHormann")->Arg(100)->Arg(300)->Arg(1000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Differences<ClipperDifferences>)->Name("ForgingDifferences/Clipper")->Arg(100)->Arg(300)->Arg(1000)->Unit(benchmark::kMicrosecond);

} // namespace
