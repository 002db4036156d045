// Particle effects as the game plays them: a dozen spark systems with trails going at once
// (forging, cutting and sharpening send out sparks every frame), simulated, then turned into
// camera-facing geometry.

#include "platform/core/GameObject.h"
#include "platform/render/DynamicMesh.h"
#include "platform/render/Mesh.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/ParticleSystemRenderer.h"
#include "platform/render/Primitives.h"
#include "platform/runtime/Runtime.h"

#include <benchmark/benchmark.h>

#include <filesystem>

namespace {

using namespace Engine;

constexpr int c_Systems = 12;

Runtime::Settings BenchSettings()
{
    Runtime::Settings settings;
    // Nothing is loaded from this folder here: the spark systems and the rounded box are built in
    // code.
    settings.assetsDirectory = std::filesystem::temp_directory_path();
    return settings;
}

// Needs a live Runtime, so both callers construct theirs first. The returned pointers are for
// access only; the vector does not own the systems.
std::vector<ParticleSystem*> MakeSparks()
{
    std::vector<ParticleSystem*> systems;
    for (int i = 0; i < c_Systems; ++i) {
        GameObject* object = GameObject::Create("Sparks");
        // Kept inactive while the components are added and their fields set, so the system first
        // becomes active with its full settings.
        object->SetActive(false);
        object->GetTransform()->SetPosition({static_cast<float>(i) * 0.3f, 0.0f, 0.0f});
        auto* system = object->AddComponent<ParticleSystem>();
        // At 150 particles a second living 0.6 to 1.2 s, a system holds about 135 at once and at
        // most about 180 (150 * 1.2), so the rate and not this cap sets the load.
        system->m_MaxParticles = 200;
        system->m_RateOverTime = 150.0f;
        system->m_StartLifetime = MinMaxFloat(0.6f, 1.2f);
        system->m_StartSpeed = MinMaxFloat(2.0f, 5.0f);
        system->m_GravityModifier = 1.0f;
        system->m_Drag = 0.3f;
        system->m_SimulationSpace = ParticleSimulationSpace::WORLD;
        system->SetColorOverLifetime(Gradient::TwoColors(ColorWhite, ColorRed));
        system->m_Trails = true;
        system->m_TrailMaxPoints = 8;
        object->AddComponent<ParticleSystemRenderer>()->m_RenderMode = ParticleRenderMode::STRETCHED_BILLBOARD;
        object->SetActive(true);
        systems.push_back(system);
    }
    return systems;
}

void BM_SparksSimulation(benchmark::State& _State)
{
    Runtime runtime(BenchSettings());
    const auto systems = MakeSparks();
    // 120 frames are 2 s, longer than the longest lifetime of 1.2 s, so births and deaths balance
    // before timing starts.
    for (int i = 0; i < 120; ++i) runtime.RunFrame(1.0f / 60.0f); // full budgets
    int64_t particles = 0;
    for (auto _ : _State) {
        runtime.RunFrame(1.0f / 60.0f);
        for (const ParticleSystem* system : systems) particles += system->GetParticleCount();
    }
    // The sum over all systems and iterations is divided by the iteration count, which gives the
    // mean number of live particles in a frame.
    _State.counters["particles/frame"] = benchmark::Counter(static_cast<double>(particles), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_SparksSimulation)->Unit(benchmark::kMicrosecond);

void BM_SparksGeometry(benchmark::State& _State)
{
    Runtime runtime(BenchSettings());
    const auto systems = MakeSparks();
    for (int i = 0; i < 120; ++i) runtime.RunFrame(1.0f / 60.0f);
    DynamicMesh quads, trails;
    ViewInfo view;
    view.position = {0.0f, 3.0f, -6.0f};
    // No frame runs inside this loop, so each iteration builds geometry from the same frozen
    // particles and the simulation stays out of the time.
    for (auto _ : _State) {
        for (ParticleSystem* system : systems) {
            system->GetComponent<ParticleSystemRenderer>()->BuildGeometry(view, quads, trails);
            benchmark::DoNotOptimize(trails.vertices.data());
        }
    }
}
BENCHMARK(BM_SparksGeometry)->Unit(benchmark::kMicrosecond);

// Templates build their models when they are copied: a rounded box like the anvil's.
void BM_RoundedBox(benchmark::State& _State)
{
    for (auto _ : _State) {
        auto mesh = BuildPrimitive({PrimitiveShape::ROUNDED_BOX, {1.0f, 0.3f, 0.5f}, 0.05f, 4});
        // Using the vertices keeps the compiler from dropping the build as unused work.
        benchmark::DoNotOptimize(mesh->GetVertices().data());
    }
}
BENCHMARK(BM_RoundedBox)->Unit(benchmark::kMicrosecond);

} // namespace
