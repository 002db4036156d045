#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "platform/core/Transform.h"
#include "platform/geometry/Triangulator.h"
#include "platform/math/Rotation.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/Mesh.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <random>

using namespace Engine;

namespace {

// A puddle-like slab: a wavy outline of 120 points triangulated top and bottom, with its rim.
std::shared_ptr<Mesh> MakeSlab()
{
    std::vector<Vector3> outline;
    for (int i = 0; i < 120; ++i) {
        const float a = -6.2831853f * static_cast<float>(i) / 120.0f;
        const float r = 1.5f * (1.0f + 0.1f * std::sin(5.0f * a));
        outline.emplace_back(r * std::cos(a), 0.0f, r * std::sin(a));
    }
    PolygonMesh top = Triangulator::Triangulate(outline, {}, VectorUp);
    std::vector<Vector3> vertices = top.vertices;
    std::vector<int> triangles = top.triangles;
    const int count = static_cast<int>(vertices.size());
    for (int i = 0; i < count; ++i) vertices.push_back(vertices[static_cast<size_t>(i)] + VectorDown * 0.2f);
    for (size_t i = 0; i < top.triangles.size(); i += 3) triangles.insert(triangles.end(), {count + top.triangles[i + 1], count + top.triangles[i], count + top.triangles[i + 2]});
    for (int i = 0; i < count; ++i) {
        const int j = (i + 1) % count;
        triangles.insert(triangles.end(), {i, count + i, j, j, count + i, count + j});
    }
    auto mesh = std::make_shared<Mesh>();
    mesh->SetVertices(vertices);
    mesh->SetTriangles(triangles);
    return mesh;
}

// What a frame of the spreading puddle or of the forging tool does: a few hundred short rays
// from points on a ring, against the handful of colliders of a level.
void BM_Raycast300ShortRaysAgainst10Colliders(benchmark::State& _State)
{
    Runtime::Settings settings;
    settings.assetsDirectory = "/nonexistent";
    Runtime runtime(settings);
    std::mt19937 random(5);
    std::uniform_real_distribution<float> spread(-4.0f, 4.0f), angle(0.0f, 360.0f);
    auto place = [&](const char* _Name) {
        GameObject* object = GameObject::Create(_Name);
        object->GetTransform()->SetPositionAndRotation({spread(random), 0.0f, spread(random)}, Euler(0.0f, angle(random), 0.0f));
        return object;
    };
    for (int i = 0; i < 3; ++i) place("Wall")->AddComponent<BoxCollider>()->m_Size = {3.0f, 1.0f, 0.3f};
    for (int i = 0; i < 2; ++i) place("Post")->AddComponent<SphereCollider>()->m_Radius = 0.4f;
    for (int i = 0; i < 2; ++i) place("Tool")->AddComponent<CapsuleCollider>()->m_Radius = 0.3f;
    const std::shared_ptr<Mesh> slab = MakeSlab();
    for (int i = 0; i < 3; ++i) place("Puddle")->AddComponent<MeshCollider>()->SetMesh(slab);

    struct Ray {
        Vector3 origin, direction;
        float length;
    };
    std::vector<Ray> rays;
    for (int i = 0; i < 300; ++i) {
        const float a = 6.2831853f * static_cast<float>(i) / 300.0f;
        const Vector3 direction(std::cos(a), 0.0f, std::sin(a));
        rays.push_back({direction * 2.5f + Vector3(0.0f, -0.1f, 0.0f), direction, 0.5f});
    }
    int hits = 0;
    for (auto _ : _State) {
        for (const Ray& ray : rays) {
            RaycastHit hit;
            hits += Physics::Raycast(ray.origin, ray.direction, hit, ray.length) ? 1 : 0;
        }
        benchmark::DoNotOptimize(hits);
    }
    _State.counters["triangles per slab"] = static_cast<double>(slab->GetAllTriangles().size() / 3);
}
BENCHMARK(BM_Raycast300ShortRaysAgainst10Colliders)->Unit(benchmark::kMicrosecond);

} // namespace
