// The mixer as a busy moment of the game keeps it: the four loops a level can run at once and a
// spread of one-shots over them, at pitches that make every voice resample, mixed in the blocks
// an output asks for (SDL's 1024 frames, about 21 ms at 48 kHz). A block must take a small part
// of its own length on a phone.

#include "platform/audio/AudioClip.h"
#include "platform/audio/Mixer.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

using namespace Engine;

void MixBusyBlock(benchmark::State& _State)
{
    auto clip = [](const std::string& _Name) { return AudioClip::LoadVorbis(std::string(FORGE_ASSETS_DIR) + "/Sounds/" + _Name + ".ogg", _Name); };
    Mixer mixer;
    for (const char* loop : {"PourStream", "QuenchBubbles", "TorchLoop", "GrinderLoop"}) mixer.Play(clip(loop), 0.4f, 1.02f, true);
    const auto hammer = clip("HammerHit");
    const auto sparks = clip("Sparks");
    const int oneShots = static_cast<int>(_State.range(0));
    std::vector<float> block(2 * 1024);
    int started = 0;
    for (auto _ : _State) {
        // Keep the one-shots going: a new one whenever one has ended.
        while (mixer.CountPlaying() < 4 + oneShots) {
            ++started;
            mixer.Play(started % 2 ? hammer : sparks, 0.6f, 0.97f + 0.01f * static_cast<float>(started % 7), false);
        }
        mixer.Mix(block.data(), 1024);
        benchmark::DoNotOptimize(block.data());
    }
    _State.SetItemsProcessed(_State.iterations() * 1024);
}
BENCHMARK(MixBusyBlock)->Arg(0)->Arg(8)->Arg(24)->Unit(benchmark::kMicrosecond);

} // namespace
