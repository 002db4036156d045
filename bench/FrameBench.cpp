// Cost of the frame loop itself: an empty scene, and 10 000 components that each do a little
// work every frame (turn their object), spread over 2 500 objects in small hierarchies.

#include "platform/assets/Fields.h"
#include "platform/core/ObjectFunctions.h"
#include "platform/core/Time.h"
#include "platform/math/Rotation.h"
#include "platform/runtime/Runtime.h"

#include <benchmark/benchmark.h>

#include <filesystem>

namespace {

using namespace Engine;

class Spinner : public Component {
    FORGE_OBJECT_TYPE(Spinner, Component)
public:
    float m_Speed = 30.0f;
    void Update() override { GetTransform()->Rotate(VectorUp, m_Speed * Time::DeltaTime()); }
};

FORGE_DEFINE_TYPE(Spinner)
void Spinner::DeclareFields(Fields<Spinner>& _Fields) { _Fields.Add("m_Speed", &Spinner::m_Speed); }

Runtime::Settings BenchSettings()
{
    Runtime::Settings settings;
    settings.assetsDirectory = std::filesystem::temp_directory_path();
    return settings;
}

void BM_EmptyFrame(benchmark::State& _State)
{
    Runtime runtime(BenchSettings());
    for (auto _ : _State) runtime.RunFrame(1.0f / 60.0f);
}
BENCHMARK(BM_EmptyFrame);

void BM_Frame10kComponents(benchmark::State& _State)
{
    Runtime runtime(BenchSettings());
    // 2 500 objects, 4 components each (the transform and three spinners), 50 per hierarchy.
    GameObject* root = nullptr;
    for (int i = 0; i < 2500; ++i) {
        GameObject* object = GameObject::Create("o");
        if (i % 50 == 0) root = object;
        else object->GetTransform()->SetParent(root->GetTransform());
        for (int k = 0; k < 3; ++k) object->AddComponent<Spinner>();
    }
    runtime.RunFrame(1.0f / 60.0f);
    for (auto _ : _State) runtime.RunFrame(1.0f / 60.0f);
    _State.counters["components"] = static_cast<double>(runtime.GetWorld().GetComponentCount());
}
BENCHMARK(BM_Frame10kComponents)->Unit(benchmark::kMicrosecond);

} // namespace
