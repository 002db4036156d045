/*
 * Times the physics engine in two ways: a batch of short raycasts against a fixed handful of
 * colliders, and single world steps of a heap of thirty bodies, once while it tumbles and once
 * after it has had time to settle. Each benchmark builds its own Runtime before it creates an
 * object, because GameObject::Create is not told which runtime to use. The random generators have
 * fixed seeds, so repeated runs measure the same scene. Heap records every piece's starting state,
 * which lets the tumbling benchmark replay one drop instead of measuring a heap that has come to
 * rest.
 */
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/geometry/Triangulator.h"
#include "platform/math/Rotation.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/Mesh.h"
#include "platform/runtime/Runtime.h"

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
        // The minus sign makes the ring turn counter-clockwise about the up axis by the right-hand
        // rule, so the rim triangles below face outwards. The radius waves five times around,
        // between 1.35 and 1.65.
        const float a = -6.2831853f * static_cast<float>(i) / 120.0f;
        const float r = 1.5f * (1.0f + 0.1f * std::sin(5.0f * a));
        outline.emplace_back(r * std::cos(a), 0.0f, r * std::sin(a));
    }
    PolygonMesh top = Triangulator::Triangulate(outline, {}, VectorUp);
    std::vector<Vector3> vertices = top.vertices;
    std::vector<int> triangles = top.triangles;
    const int count = static_cast<int>(vertices.size());
    // Vertex i of the top gets its partner below at index count + i. The count is taken beforehand
    // because the vector grows inside this loop.
    for (int i = 0; i < count; ++i) vertices.push_back(vertices[static_cast<size_t>(i)] + VectorDown * 0.2f);
    // Swapping the first two corners turns the copied face downwards: (a, b, c) becomes (count +
    // b, count + a, count + c).
    for (size_t i = 0; i < top.triangles.size(); i += 3) triangles.insert(triangles.end(), {count + top.triangles[i + 1], count + top.triangles[i], count + top.triangles[i + 2]});
    for (int i = 0; i < count; ++i) {
        // The last vertex wraps around to vertex 0 and closes the rim. This relies on the
        // triangulator returning the outline's vertices in ring order. With a count of 120, i = 0
        // gives the triangles (0, 120, 1) and (1, 120, 121).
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
    // Scatters objects over a square of 8 by 8 at height 0, turned about the vertical axis only,
    // so all of them cross the plane of the rays.
    auto place = [&](const char* _Name) {
        GameObject* object = GameObject::Create(_Name);
        object->GetTransform()->SetPositionAndRotation({spread(random), 0.0f, spread(random)}, Euler(0.0f, angle(random), 0.0f));
        return object;
    };
    for (int i = 0; i < 3; ++i) place("Wall")->AddComponent<BoxCollider>()->m_Size = {3.0f, 1.0f, 0.3f};
    for (int i = 0; i < 2; ++i) place("Post")->AddComponent<SphereCollider>()->m_Radius = 0.4f;
    for (int i = 0; i < 2; ++i) place("Tool")->AddComponent<CapsuleCollider>()->m_Radius = 0.3f;
    const std::shared_ptr<Mesh> slab = MakeSlab();
    // The three puddles share one mesh, which brings the total to 3 + 2 + 2 + 3 = 10 colliders.
    for (int i = 0; i < 3; ++i) place("Puddle")->AddComponent<MeshCollider>()->SetMesh(slab);

    struct Ray {
        Vector3 origin, direction;
        float length;
    };
    std::vector<Ray> rays;
    for (int i = 0; i < 300; ++i) {
        const float a = 6.2831853f * static_cast<float>(i) / 300.0f;
        const Vector3 direction(std::cos(a), 0.0f, std::sin(a));
        // Rays point outwards from radius 2.5 to 3.0. They start 0.1 below zero, halfway through
        // the slab's thickness of 0.2, so they meet its rim and not its flat faces.
        rays.push_back({direction * 2.5f + Vector3(0.0f, -0.1f, 0.0f), direction, 0.5f});
    }
    int hits = 0;
    for (auto _ : _State) {
        for (const Ray& ray : rays) {
            RaycastHit hit;
            hits += Physics::Raycast(ray.origin, ray.direction, hit, ray.length) ? 1 : 0;
        }
        // Using the sum keeps the compiler from dropping the raycasts. One iteration is the whole
        // batch, so the reported time is for 300 rays.
        benchmark::DoNotOptimize(hits);
    }
    _State.counters["triangles per slab"] = static_cast<double>(slab->GetAllTriangles().size() / 3);
}
BENCHMARK(BM_Raycast300ShortRaysAgainst10Colliders)->Unit(benchmark::kMicrosecond);

} // namespace

namespace {

// Thirty loose pieces as a cut or a shattered object leaves them: boxes, balls, capsules and
// mesh hulls of 0.2 to 0.5 m, dropped in a heap onto the workshop floor with a little spin.
struct Heap {
    // The state a piece is dropped with. The body is a plain pointer that Heap never frees, so a
    // Heap must not be used after its runtime is gone.
    struct Piece {
        Rigidbody* body;
        Vector3 position;
        Quaternion rotation;
        Vector3 velocity;
        Vector3 spin;
    };
    std::vector<Piece> pieces;

    Heap()
    {
        GameObject* floor = GameObject::Create("Floor");
        auto* ground = floor->AddComponent<BoxCollider>();
        ground->m_Size = {20.0f, 1.0f, 20.0f};
        // Half the height of 1 below zero puts the floor's upper face at y = 0.
        ground->m_Center = {0.0f, -0.5f, 0.0f};
        GameObject* bench = GameObject::Create("Bench");
        // At half its height of 0.8, the bench stands exactly on the floor.
        bench->GetTransform()->SetPosition({1.5f, 0.4f, 0.0f});
        bench->AddComponent<BoxCollider>()->m_Size = {1.0f, 0.8f, 2.0f};
        const std::shared_ptr<Mesh> wedge = MakeWedge();
        std::mt19937 random(11);
        std::uniform_real_distribution<float> size(0.2f, 0.5f), spread(-0.8f, 0.8f), turn(0.0f, 360.0f), spin(-4.0f, 4.0f);
        for (int i = 0; i < 30; ++i) {
            GameObject* object = GameObject::Create("Piece");
            const float s = size(random);
            // The shapes take turns: 30 pieces make 8 boxes, 8 balls, 7 capsules and 7 wedges.
            switch (i % 4) {
            case 0: object->AddComponent<BoxCollider>()->m_Size = {s, s * 0.6f, s * 0.8f}; break;
            case 1: object->AddComponent<SphereCollider>()->m_Radius = s * 0.5f; break;
            case 2: {
                auto* capsule = object->AddComponent<CapsuleCollider>();
                capsule->m_Radius = s * 0.25f;
                capsule->m_Height = s * 1.5f;
                break;
            }
            default:
                object->AddComponent<MeshCollider>()->SetMesh(wedge);
                // The wedge mesh has edges of length 1, so the scale alone gives it size s. Reset
                // sets only position and rotation and leaves this scale in place.
                object->GetTransform()->SetLocalScale(Vector3(s));
                break;
            }
            Rigidbody* body = object->AddComponent<Rigidbody>();
            // Starting heights rise by 0.25 per piece, from 0.4 for the first to 7.65 for the
            // last, so the pieces land one after another.
            pieces.push_back({body, {spread(random), 0.4f + 0.25f * static_cast<float>(i), spread(random)}, Euler(turn(random), turn(random), turn(random)),
                              {spread(random), 0.0f, spread(random)}, {spin(random), spin(random), spin(random)}});
        }
        Reset();
    }

    // Puts back the recorded values rather than drawing new ones, so each drop starts from the
    // same poses and velocities. The constructor also uses it for the first drop.
    void Reset()
    {
        for (const Piece& piece : pieces) {
            piece.body->GetTransform()->SetPositionAndRotation(piece.position, piece.rotation);
            piece.body->SetVelocity(piece.velocity);
            piece.body->SetAngularVelocity(piece.spin);
        }
    }

    // Half a cube cut along a diagonal: a closed mesh of 6 corners.
    static std::shared_ptr<Mesh> MakeWedge()
    {
        auto mesh = std::make_shared<Mesh>();
        mesh->SetVertices({{-0.5f, -0.5f, -0.5f}, {0.5f, -0.5f, -0.5f}, {-0.5f, 0.5f, -0.5f}, {-0.5f, -0.5f, 0.5f}, {0.5f, -0.5f, 0.5f}, {-0.5f, 0.5f, 0.5f}});
        // Two end triangles, then two triangles each for the bottom, the upright side and the
        // slanted side. All are wound to face outwards; a new triangle has to keep that order.
        mesh->SetTriangles({0, 2, 1, 3, 4, 5, 0, 1, 4, 0, 4, 3, 0, 3, 5, 0, 5, 2, 1, 2, 5, 1, 5, 4});
        return mesh;
    }
};

// The first 1.5 s after the drop: pieces falling, tumbling over each other, settling.
void BM_PhysicsStep30PiecesTumbling(benchmark::State& _State)
{
    Runtime::Settings settings;
    settings.assetsDirectory = "/nonexistent";
    Runtime runtime(settings);
    Heap heap;
    PhysicsWorld& physics = runtime.GetPhysics();
    int steps = 0;
    for (auto _ : _State) {
        // Ninety steps of 1/60 s are the 1.5 s of one drop. The 91st iteration finds steps at 90
        // and resets the heap off the clock; steps then becomes 1, not 0, because the step below
        // already belongs to the new drop.
        if (steps++ == 90) {
            _State.PauseTiming();
            heap.Reset();
            steps = 1;
            _State.ResumeTiming();
        }
        physics.Step(1.0f / 60.0f);
    }
}
BENCHMARK(BM_PhysicsStep30PiecesTumbling)->Unit(benchmark::kMicrosecond);

// The same heap once it has come to rest: every piece asleep, checking its support.
void BM_PhysicsStep30PiecesResting(benchmark::State& _State)
{
    Runtime::Settings settings;
    settings.assetsDirectory = "/nonexistent";
    Runtime runtime(settings);
    Heap heap;
    PhysicsWorld& physics = runtime.GetPhysics();
    // Ten simulated seconds, run before the timed loop so that settling is not measured.
    for (int i = 0; i < 600; ++i) physics.Step(1.0f / 60.0f);
    int sleeping = 0;
    // Counted before timing starts: a figure of 30 confirms that the whole heap was asleep, and a
    // lower one means the benchmark also measured moving pieces.
    for (const Heap::Piece& piece : heap.pieces) sleeping += piece.body->IsSleeping() ? 1 : 0;
    for (auto _ : _State) physics.Step(1.0f / 60.0f);
    _State.counters["sleeping"] = sleeping;
}
BENCHMARK(BM_PhysicsStep30PiecesResting)->Unit(benchmark::kMicrosecond);

} // namespace
