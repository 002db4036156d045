// Feeding a long input script, one frame after another: the whole run over a script of N lines,
// one line a frame. It grows with N, not with N times the frames (the script is read in one pass).

#include "platform/input/InputScript.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

using namespace Engine;

void BM_InputScriptWholeRun(benchmark::State& _State)
{
    const int64_t lines = _State.range(0);
    std::string text;
    for (int64_t frame = 0; frame < lines; ++frame) text += std::to_string(frame) + " move " + std::to_string(frame % 1000) + " 500\n";
    const InputScript parsed = InputScript::Parse(text, "bench.txt");
    for (auto _ : _State) {
        InputScript script = parsed;
        InputState input;
        for (int64_t frame = 0; frame <= lines; ++frame) {
            script.Feed(frame, input, {});
            input.Sample();
        }
        benchmark::DoNotOptimize(input.GetPointerPosition());
    }
    _State.SetComplexityN(lines);
}
BENCHMARK(BM_InputScriptWholeRun)->RangeMultiplier(10)->Range(1000, 1000000)->Unit(benchmark::kMillisecond)->Complexity();

} // namespace
