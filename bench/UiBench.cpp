// The interface's share of a frame, on the showcase screen (Scenes/UiTest: 21 visible elements, texts,
// nine-slice panels, fills, a layout row): the layout pass every frame runs, a touch's hit test,
// and building the triangles the GL overlay draws.

#include "platform/app/App.h"
#include "platform/input/Input.h"
#include "platform/runtime/Runtime.h"
#include "platform/ui/UiDrawList.h"
#include "platform/ui/UiSystem.h"

#include <benchmark/benchmark.h>

using namespace Engine;

namespace {

std::unique_ptr<Runtime> ShowcaseRuntime()
{
    RegisterPlatformTypes();
    Runtime::Settings settings;
    settings.assetsDirectory = FORGE_ASSETS_DIR;
    auto runtime = std::make_unique<Runtime>(settings);
    runtime->LoadScene("UiTest");
    runtime->RunFrame(1.0f / 60.0f);
    return runtime;
}

void BM_UiLayoutPass(benchmark::State& _State)
{
    const auto runtime = ShowcaseRuntime();
    for (auto _ : _State) runtime->GetUi().UpdateLayout();
}
BENCHMARK(BM_UiLayoutPass);

void BM_UiTouchHitTest(benchmark::State& _State)
{
    const auto runtime = ShowcaseRuntime();
    for (auto _ : _State) benchmark::DoNotOptimize(runtime->GetUi().FindButtonAt({540, 450}));
}
BENCHMARK(BM_UiTouchHitTest);

void BM_UiBuildDrawList(benchmark::State& _State)
{
    const auto runtime = ShowcaseRuntime();
    UiDrawList list;
    for (auto _ : _State) {
        runtime->GetUi().BuildDrawList(list);
        benchmark::DoNotOptimize(list.GetVertices().data());
    }
    _State.counters["triangles"] = static_cast<double>(list.GetIndices().size() / 3);
    _State.counters["batches"] = static_cast<double>(list.GetBatches().size());
}
BENCHMARK(BM_UiBuildDrawList);

} // namespace
