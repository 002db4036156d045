// The plate mesh is triangulated afresh after every hammer move and every cut hole. The game's
// ear clipper side by side with GLU's tessellator (the reference; the game does not link it) on
// the plate of before (a 300-point outline with two holes of 40) and on wavy outlines of 100, 300
// and 1000 points with three holes of a tenth as many points each. The "triangles" counter shows
// both cover the same polygon.

#include "platform/geometry/Triangulator.h"
#include "tests/support/GluTriangulator.h"

#include <benchmark/benchmark.h>

#include <cmath>

using namespace Engine;

namespace {

// A wavy ring on the plate plane, as a forged outline looks.
std::vector<Vector3> Ring(Vector2 _Centre, float _Radius, int _Count, float _Wave)
{
    std::vector<Vector3> ring;
    for (int i = 0; i < _Count; ++i) {
        const float a = 6.2831853f * static_cast<float>(i) / static_cast<float>(_Count);
        const float r = _Radius * (1.0f + _Wave * std::sin(7.0f * a));
        ring.emplace_back(_Centre.x + r * std::cos(a), 0.0f, _Centre.y + r * std::sin(a));
    }
    return ring;
}

struct Plate {
    std::vector<Vector3> outline;
    std::vector<std::vector<Vector3>> holes;
};

Plate TwoHoles() { return {Ring({0, 0}, 5.0f, 300, 0.08f), {Ring({-2, 0}, 1.0f, 40, 0.1f), Ring({2, 0.5f}, 1.2f, 40, 0.1f)}}; }

Plate ThreeHoles(int _Count)
{
    const int holeCount = std::max(3, _Count / 10);
    return {Ring({0, 0}, 5.0f, _Count, 0.08f), {Ring({-2, 0}, 1.0f, holeCount, 0.1f), Ring({1.5f, 1.5f}, 1.0f, holeCount, 0.1f), Ring({1.0f, -2.2f}, 0.8f, holeCount, 0.1f)}};
}

template <PolygonMesh (*Triangulate)(const std::vector<Vector3>&, const std::vector<std::vector<Vector3>>&, const Vector3&)>
void Run(benchmark::State& _State, const Plate& _Plate)
{
    size_t triangles = 0;
    for (auto _ : _State) {
        PolygonMesh mesh = Triangulate(_Plate.outline, _Plate.holes, VectorUp);
        triangles = mesh.triangles.size() / 3;
        benchmark::DoNotOptimize(mesh.triangles.data());
    }
    _State.counters["triangles"] = static_cast<double>(triangles);
}

template <PolygonMesh (*Triangulate)(const std::vector<Vector3>&, const std::vector<std::vector<Vector3>>&, const Vector3&)>
void BM_TwoHoles(benchmark::State& _State)
{
    Run<Triangulate>(_State, TwoHoles());
}

template <PolygonMesh (*Triangulate)(const std::vector<Vector3>&, const std::vector<std::vector<Vector3>>&, const Vector3&)>
void BM_ThreeHoles(benchmark::State& _State)
{
    Run<Triangulate>(_State, ThreeHoles(static_cast<int>(_State.range(0))));
}

BENCHMARK(BM_TwoHoles<Triangulator::Triangulate>)->Name("TriangulateOutlineWithTwoHoles/EarClipper")->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TwoHoles<GluTriangulator::Triangulate>)->Name("TriangulateOutlineWithTwoHoles/GLU")->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ThreeHoles<Triangulator::Triangulate>)->Name("TriangulateOutlineWithThreeHoles/EarClipper")->Arg(100)->Arg(300)->Arg(1000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ThreeHoles<GluTriangulator::Triangulate>)->Name("TriangulateOutlineWithThreeHoles/GLU")->Arg(100)->Arg(300)->Arg(1000)->Unit(benchmark::kMicrosecond);

} // namespace
