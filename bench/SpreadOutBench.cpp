// One step of the spreading puddle (plan, overlap checks, move, populate, spikes, slab rebuild)
// at the largest outline of a pour: the round shield's mould, a frame before the puddle reaches
// its wall, when every point is still free (the overlap check is quadratic in them).

#include "bench/GameRuntime.h"
#include "game/data/MetalData.h"
#include "game/pouring/SpreadOutMesh.h"
#include "platform/assets/AssetDatabase.h"
#include "platform/assets/Instantiate.h"
#include "platform/core/ObjectFunctions.h"
#include "platform/runtime/Runtime.h"

#include <benchmark/benchmark.h>

#include <deque>
#include <unordered_map>

namespace {

using namespace Engine;
using Game::SpreadOutMesh;
using ShapePoint = SpreadOutMesh::ShapePoint;

struct Snapshot {
    std::vector<ShapePoint> points; // links as indices, stored in the pointer fields' place
    std::vector<int> previous, next;
};

Snapshot Take(const SpreadOutMesh& _Spread)
{
    Snapshot snapshot;
    std::unordered_map<const ShapePoint*, int> index;
    for (size_t i = 0; i < _Spread.m_Points.size(); ++i) index[_Spread.m_Points[i]] = static_cast<int>(i);
    for (const ShapePoint* point : _Spread.m_Points) {
        snapshot.points.push_back(*point);
        snapshot.previous.push_back(index.at(point->m_PreviousPoint));
        snapshot.next.push_back(index.at(point->m_NextPoint));
    }
    return snapshot;
}

void Restore(SpreadOutMesh& _Spread, const Snapshot& _Snapshot, std::deque<ShapePoint>& _Store)
{
    _Store.assign(_Snapshot.points.begin(), _Snapshot.points.end());
    _Spread.m_Points.clear();
    for (ShapePoint& point : _Store) _Spread.m_Points.push_back(&point);
    for (size_t i = 0; i < _Store.size(); ++i) {
        _Store[i].m_PreviousPoint = &_Store[static_cast<size_t>(_Snapshot.previous[i])];
        _Store[i].m_NextPoint = &_Store[static_cast<size_t>(_Snapshot.next[i])];
    }
}

void BM_SpreadingStepLargestOutline(benchmark::State& _State)
{
    const auto runtime = BenchSupport::MakeGameRuntime();
    AssetDatabase& assets = runtime->GetAssets();
    // As the pouring phase places them: the mould at the pouring spot, the puddle at the origin
    // with the stream landing on the shield's centre.
    Instantiate(*assets.LoadTemplate("Templates/Moulds/Shield"), Vector3(0.78f, 0.0f, 0.0f), QuaternionIdentity);
    auto* spread = Instantiate(*assets.LoadTemplate("Templates/Pouring/SpreadOut"))->GetComponent<SpreadOutMesh>();
    spread->m_BorderPrecision = 4;
    spread->m_BorderHeight = 0.12f;
    const auto metal = assets.Load<Game::MetalData>("Metals/Iron");
    spread->Play(*metal, [] {});
    spread->SetHold(true);

    // Pour until the next step would bring a point to rest; keep the state before it.
    Snapshot widest = Take(*spread);
    for (int frame = 0; frame < 600 && spread->m_IsPlaying; ++frame) {
        const bool allFree = std::all_of(spread->m_Points.begin(), spread->m_Points.end(),
                                         [](const ShapePoint* _Point) { return _Point->m_PointState == SpreadOutMesh::PointState::RUNNING; });
        if (!allFree) break;
        widest = Take(*spread);
        runtime->RunFrame(1.0f / 60.0f);
    }

    std::deque<ShapePoint> store;
    for (auto _ : _State) {
        _State.PauseTiming();
        Restore(*spread, widest, store);
        spread->m_IsPlaying = true;
        _State.ResumeTiming();
        spread->Update();
    }
    _State.counters["points"] = static_cast<double>(widest.points.size());
}
BENCHMARK(BM_SpreadingStepLargestOutline)->Unit(benchmark::kMicrosecond);

} // namespace
