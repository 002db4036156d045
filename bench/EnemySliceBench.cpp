// One cut of an enemy of the sword challenge, the game's own fighter with its axe, helmet and
// buckler (sixteen parts in seven bodies joined at the hips, knees and shoulders), cut level
// through the chest as a swing across it cuts: the cut alone, and the whole frame that applies a
// cut the sword asked for, with both pieces turned into loose ragdolls and flung down the row as
// the challenge does; and the half second of their flight.

#include "bench/GameRuntime.h"
#include "game/end/EndSwordManager.h"
#include "game/end/Sliced.h"
#include "platform/assets/AssetDatabase.h"
#include "platform/assets/Instantiate.h"
#include "platform/core/ObjectFunctions.h"
#include "platform/geometry/MeshSlicer.h"
#include "platform/render/MeshFilter.h"
#include "platform/runtime/Runtime.h"

#include <benchmark/benchmark.h>


namespace {

using namespace Engine;

const Plane c_Chest(VectorUp, Vector3(0.0f, 0.9f, 0.0f));

class EnemyBench {
public:
    EnemyBench()
    {
        m_Runtime = BenchSupport::MakeGameRuntime();
        m_Runtime->LoadScene("Game");
        m_Runtime->RunFrame(1.0f / 60.0f);
        m_Kind = m_Runtime->GetAssets().LoadTemplate("Templates/End/FighterAxe");
        m_Sword = Game::EndSwordManager::Instance().Get();
    }
    // On the yard's floor, facing -x, posed by a frame of its animator.
    GameObject* Enemy()
    {
        GameObject* enemy = Instantiate(*m_Kind, Vector3(0.0f, -1.6f, 0.0f), m_Kind->GetTransform()->GetRotation());
        m_Runtime->RunFrame(1.0f / 60.0f);
        return enemy;
    }
    void Clear(const SliceResult& _Result)
    {
        if (_Result.m_Negative) Destroy(_Result.m_Negative.Get());
        if (_Result.m_Positive) Destroy(_Result.m_Positive.Get());
        m_Runtime->RunFrame(1.0f / 60.0f);
    }
    // A fresh enemy, with a cut asked for as the sword asks: answered by the challenge.
    GameObject* EnemyToCut(SliceResult& _Result)
    {
        GameObject* enemy = Enemy();
        enemy->GetComponent<Game::Sliced>()->Slice(c_Chest, 1, [this, &_Result](const SliceResult& _Cut) {
            _Result = _Cut;
            m_Sword->OnEndSlicing(_Cut);
        });
        return enemy;
    }
    Runtime& GetRuntime() { return *m_Runtime; }

private:
    std::unique_ptr<Runtime> m_Runtime;
    GameObject* m_Kind = nullptr;
    Game::EndSwordManager* m_Sword = nullptr;
};

void BM_SliceEnemy(benchmark::State& _State)
{
    EnemyBench bench;
    int parts = 0;
    for (auto _ : _State) {
        _State.PauseTiming();
        GameObject* enemy = bench.Enemy();
        _State.ResumeTiming();
        const SliceResult result = MeshSlicer::SliceNow(enemy->GetComponent<Game::Sliced>()->PrepareData(c_Chest));
        _State.PauseTiming();
        parts = static_cast<int>(enemy->GetComponentsInChildren<MeshFilter>().size());
        bench.Clear(result);
        _State.ResumeTiming();
    }
    _State.counters["parts"] = parts;
}
BENCHMARK(BM_SliceEnemy)->Unit(benchmark::kMicrosecond);

// The frame after the swing's request: the cut, the pieces made loose, their flight, the updates
// of the whole game scene.
void BM_FrameThatCutsAnEnemy(benchmark::State& _State)
{
    EnemyBench bench;
    for (auto _ : _State) {
        _State.PauseTiming();
        SliceResult result;
        bench.EnemyToCut(result);
        _State.ResumeTiming();
        bench.GetRuntime().RunFrame(1.0f / 60.0f);
        _State.PauseTiming();
        bench.Clear(result);
        _State.ResumeTiming();
    }
}
BENCHMARK(BM_FrameThatCutsAnEnemy)->Unit(benchmark::kMicrosecond);

// The half second after the cut: the two pieces flung down the row, tumbling, falling to the
// yard's floor.
void BM_HalfSecondAfterACut(benchmark::State& _State)
{
    EnemyBench bench;
    for (auto _ : _State) {
        _State.PauseTiming();
        SliceResult result;
        bench.EnemyToCut(result);
        bench.GetRuntime().RunFrame(1.0f / 60.0f);
        _State.ResumeTiming();
        for (int frame = 0; frame < 30; ++frame) bench.GetRuntime().RunFrame(1.0f / 60.0f);
        _State.PauseTiming();
        bench.Clear(result);
        _State.ResumeTiming();
    }
}
BENCHMARK(BM_HalfSecondAfterACut)->Unit(benchmark::kMillisecond);

} // namespace
