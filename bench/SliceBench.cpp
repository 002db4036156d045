// One cut of an enemy of ten primitive parts (the sword challenge's kind): the cut alone, and the
// whole frame that applies a requested cut and runs the handlers.

#include "platform/app/App.h"
#include "platform/core/ObjectFunctions.h"
#include "platform/geometry/MeshSlicer.h"
#include "platform/geometry/Sliceable.h"
#include "platform/render/Shader.h"
#include "platform/runtime/Runtime.h"
#include "tests/support/PrimitiveFighter.h"

#include <benchmark/benchmark.h>

namespace {

using namespace Engine;

// Across the torso from the right shoulder down to the left hip, through the right arm.
const Plane c_Cut({1.0f, 0.8f, 0.15f}, {0.0f, 1.15f, 0.0f});

struct Bench {
    Runtime runtime;
    std::shared_ptr<Material> skin, inside;

    Bench() : runtime(Settings())
    {
        skin = std::make_shared<Material>(Shader::Find("Forge/Lit"));
        inside = std::make_shared<Material>(Shader::Find("Forge/Unlit"));
    }
    static Runtime::Settings Settings()
    {
        static const bool registered = [] {
            RegisterPlatformTypes();
            return true;
        }();
        (void)registered;
        Runtime::Settings settings;
        settings.assetsDirectory = FORGE_ASSETS_DIR;
        return settings;
    }
    GameObject* Fighter()
    {
        GameObject* fighter = TestSupport::MakePrimitiveFighter(VectorZero, skin);
        fighter->AddComponent<Sliceable>()->m_CutMaterial = inside;
        return fighter;
    }
    void Clear(const SliceResult& _Result)
    {
        Destroy(_Result.m_Negative.Get());
        Destroy(_Result.m_Positive.Get());
        runtime.RunFrame(1.0f / 60.0f);
    }
};

void BM_SliceTenPartEnemy(benchmark::State& _State)
{
    Bench bench;
    int parts = 0;
    for (auto _ : _State) {
        _State.PauseTiming();
        GameObject* fighter = bench.Fighter();
        _State.ResumeTiming();
        const SliceResult result = MeshSlicer::SliceNow({c_Cut, SliceTarget::Hierarchy(*fighter)});
        _State.PauseTiming();
        parts = static_cast<int>(result.m_Negative->GetComponentsInChildren<MeshFilter>().size());
        bench.Clear(result);
        _State.ResumeTiming();
    }
    _State.counters["parts"] = parts;
}
BENCHMARK(BM_SliceTenPartEnemy)->Unit(benchmark::kMicrosecond);

// The frame after the request: the cut, the handlers, every component's update.
void BM_FrameThatAppliesASlice(benchmark::State& _State)
{
    Bench bench;
    for (auto _ : _State) {
        _State.PauseTiming();
        GameObject* fighter = bench.Fighter();
        SliceResult result;
        fighter->GetComponent<Sliceable>()->Slice(c_Cut, 1, [&](const SliceResult& _Result) { result = _Result; });
        _State.ResumeTiming();
        bench.runtime.RunFrame(1.0f / 60.0f);
        _State.PauseTiming();
        bench.Clear(result);
        _State.ResumeTiming();
    }
}
BENCHMARK(BM_FrameThatAppliesASlice)->Unit(benchmark::kMicrosecond);

} // namespace
