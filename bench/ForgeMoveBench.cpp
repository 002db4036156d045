// One touching hammer move on the largest plate, as the forge phase makes it each frame of a
// drag: the speed factor (a ray per outline point), the push (a ray per target point and per
// outline point, the cut-through tests, new points), and the plate's mesh rebuilt with its rims.
// The second figure adds the error measure, which the tutorial asks for when the finger lifts.
//
// The plate is the longsword's (the longest outline of the game), lying in the game scene where
// the forge puts it, with the flat hammer pressing the middle of the blade's edge.

#include "bench/GameRuntime.h"
#include "game/data/MetalData.h"
#include "game/flow/GameManager.h"
#include "game/forging/ForgeManager.h"
#include "game/forging/MetalObject_Mesh.h"
#include "game/object/MetalObject.h"
#include "platform/assets/AssetDatabase.h"
#include "platform/assets/Instantiate.h"
#include "platform/core/ObjectFunctions.h"
#include "platform/math/Rotation.h"
#include "platform/runtime/Runtime.h"

#include <benchmark/benchmark.h>

namespace {

using namespace Engine;
using Game::MetalObject;

class ForgeBench {
public:
    ForgeBench()
    {
        m_Runtime = BenchSupport::MakeGameRuntime();
        m_Runtime->LoadScene("Game");
        m_Runtime->RunFrame(1.0f / 60.0f);
        m_Runtime->RunFrame(1.0f / 60.0f);
        m_Level = m_Runtime->GetAssets().Load<Game::LevelData>("Levels/Level07_Longsword");
        m_Metal = m_Runtime->GetAssets().Load<Game::MetalData>("Metals/Iron");
        m_Tool = Instantiate(*m_Runtime->GetAssets().LoadTemplate("Templates/Tools/FlatHammer"))->GetTransform();
    }

    // A fresh plate, and the hammer just off the middle of the blade's right edge (z = -0.5).
    Game::MetalObject_Mesh& FreshPlate()
    {
        if (m_Plate) Destroy(m_Plate->GetGameObject());
        m_Runtime->RunFrame(1.0f / 60.0f);
        m_Plate = Instantiate(*m_Level->m_Object, Vector3(1, 0, 0), AngleAxis(90.0f, VectorUp))->GetComponent<Game::MetalObject>();
        m_Plate->InitMesh(m_Level, m_Metal, false);
        m_Plate->EnableForgeHelper(true);
        m_Tool->SetPositionAndRotation(Vector3(0.8f, 0.3f, -0.675f), Euler(0, 0, 180));
        return Game::MetalObject_Mesh::Of(*m_Plate);
    }

    // What ForgeManager.MoveTool does with a step of the finger.
    void TouchingMove(Game::MetalObject_Mesh& _Plate)
    {
        const Vector3 step(0.0f, 0.0f, 0.03f);
        const float factor = _Plate.PrepareOffset(-step);
        _Plate.Move(-step * factor);
    }

    std::unique_ptr<Runtime> m_Runtime;
    std::shared_ptr<const Game::LevelData> m_Level;
    std::shared_ptr<const Game::MetalData> m_Metal;
    Transform* m_Tool = nullptr;
    MetalObject* m_Plate = nullptr;
};

void BM_ForgeTouchingMoveLargestPlate(benchmark::State& _State)
{
    ForgeBench bench;
    size_t points = 0;
    for (auto _ : _State) {
        _State.PauseTiming();
        Game::MetalObject_Mesh& plate = bench.FreshPlate();
        _State.ResumeTiming();
        bench.TouchingMove(plate);
        points = plate.m_Points.size();
    }
    _State.counters["points"] = static_cast<double>(points);
}
BENCHMARK(BM_ForgeTouchingMoveLargestPlate)->Unit(benchmark::kMicrosecond);

void BM_ForgeTouchingMoveAndScoreLargestPlate(benchmark::State& _State)
{
    ForgeBench bench;
    float score = 0.0f;
    for (auto _ : _State) {
        _State.PauseTiming();
        Game::MetalObject_Mesh& plate = bench.FreshPlate();
        _State.ResumeTiming();
        bench.TouchingMove(plate);
        score = bench.m_Plate->GetPrecision();
    }
    _State.counters["precision"] = score;
}
BENCHMARK(BM_ForgeTouchingMoveAndScoreLargestPlate)->Unit(benchmark::kMicrosecond);

} // namespace
