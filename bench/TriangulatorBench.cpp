#include "platform/geometry/Triangulator.h"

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

// The plate mesh is triangulated afresh after every hammer move and every cut hole.
void BM_TriangulateOutlineWithTwoHoles(benchmark::State& _State)
{
    const std::vector<Vector3> outline = Ring({0, 0}, 5.0f, 300, 0.08f);
    const std::vector<std::vector<Vector3>> holes = {Ring({-2, 0}, 1.0f, 40, 0.1f), Ring({2, 0.5f}, 1.2f, 40, 0.1f)};
    for (auto _ : _State) {
        PolygonMesh mesh = Triangulator::Triangulate(outline, holes, VectorUp);
        benchmark::DoNotOptimize(mesh.triangles.data());
    }
}
BENCHMARK(BM_TriangulateOutlineWithTwoHoles)->Unit(benchmark::kMicrosecond);

} // namespace
