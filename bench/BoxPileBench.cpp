// Piles of boxes dropped onto a floor, stepped by our physics and by Bullet side by side: the
// same boxes, poses, friction and fixed 1/60 s step, 600 steps (10 s) from the drop. Bullet is
// the reference only; the game never links it.
//
// Each row is one engine and one pile size. Time is for the whole 600-step run; the counters:
//   step_us    mean time of one step
//   rest_s     when every box of the pile slept (-1: not within the 10 s)
//   asleep     share of the boxes asleep at the end
//   drift_mm   farthest any box moved over the last second (0 for a pile at rest)
//   lowest_mm  the lowest box corner at the end; the floor is at 0 (a few mm under it is the
//              resting overlap of either engine)
//   below      boxes whose centre ended under the floor (fell through)

#include "platform/core/GameObject.h"
#include "platform/runtime/Runtime.h"
#include "platform/core/Transform.h"
#include "platform/math/Rotation.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

#include <btBulletDynamicsCommon.h>

#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <memory>
#include <random>
#include <string>
#include <vector>

using namespace Engine;

namespace {

constexpr float c_Step = 1.0f / 60.0f;
constexpr int c_Steps = 600;
constexpr int c_LastSecond = 60;
constexpr float c_Friction = 0.6f;

struct PileBox {
    Vector3 size;
    Vector3 position;
    Quaternion rotation;
};

// Boxes of 0.3 to 0.6 m a side in layers about five deep over a square, a little apart, each
// turned at random, so that they tumble onto one another.
std::vector<PileBox> MakePile(int _Count)
{
    std::mt19937 random(static_cast<unsigned>(_Count));
    std::uniform_real_distribution<float> side(0.3f, 0.6f), jitter(-0.1f, 0.1f), angle(0.0f, 360.0f);
    const int columns = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(_Count) / 5.0f)));
    const float spacing = 0.75f;
    std::vector<PileBox> pile;
    for (int i = 0; i < _Count; ++i) {
        const int layer = i / (columns * columns), cell = i % (columns * columns);
        const float x = (static_cast<float>(cell % columns) - 0.5f * static_cast<float>(columns - 1)) * spacing + jitter(random);
        const float z = (static_cast<float>(cell / columns) - 0.5f * static_cast<float>(columns - 1)) * spacing + jitter(random);
        const Vector3 size(side(random), side(random), side(random));
        pile.push_back({size, {x, 0.6f + 0.8f * static_cast<float>(layer), z}, Euler(angle(random), angle(random), angle(random))});
    }
    return pile;
}

struct Outcome {
    double seconds = 0.0;
    double stepMicroseconds = 0.0;
    float restSeconds = -1.0f;
    int asleep = 0;
    float driftMillimetres = 0.0f;
    float lowestMillimetres = 0.0f;
    int below = 0;
};

// What both engines report after a step: each box's pose and whether it sleeps.
struct Pose {
    Vector3 position;
    Quaternion rotation;
};

float LowestCorner(const PileBox& _Box, const Pose& _Pose)
{
    float lowest = INFINITY;
    for (int corner = 0; corner < 8; ++corner) {
        const Vector3 sign(corner & 1 ? 1.0f : -1.0f, corner & 2 ? 1.0f : -1.0f, corner & 4 ? 1.0f : -1.0f);
        lowest = std::min(lowest, (_Pose.position + _Pose.rotation * (sign * _Box.size * 0.5f)).y);
    }
    return lowest;
}

// Runs the 600 steps of one engine, timing only the steps. _World has Step(), Read(poses) and
// Sleeping() (how many boxes sleep).
template <class World>
Outcome Drop(World& _World, const std::vector<PileBox>& _Pile)
{
    Outcome outcome;
    std::vector<Pose> poses(_Pile.size()), atLastSecond;
    double seconds = 0.0;
    for (int step = 1; step <= c_Steps; ++step) {
        const auto start = std::chrono::steady_clock::now();
        _World.Step();
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        const int asleep = _World.Sleeping();
        if (asleep == static_cast<int>(_Pile.size()) && outcome.restSeconds < 0.0f) outcome.restSeconds = static_cast<float>(step) * c_Step;
        if (asleep < static_cast<int>(_Pile.size())) outcome.restSeconds = -1.0f;
        if (step == c_Steps - c_LastSecond) {
            _World.Read(poses);
            atLastSecond = poses;
        }
    }
    outcome.seconds = seconds;
    outcome.stepMicroseconds = seconds * 1e6 / c_Steps;
    outcome.asleep = _World.Sleeping();
    _World.Read(poses);
    outcome.lowestMillimetres = INFINITY;
    for (size_t i = 0; i < _Pile.size(); ++i) {
        outcome.driftMillimetres = std::max(outcome.driftMillimetres, 1000.0f * glm::distance(poses[i].position, atLastSecond[i].position));
        outcome.lowestMillimetres = std::min(outcome.lowestMillimetres, 1000.0f * LowestCorner(_Pile[i], poses[i]));
        outcome.below += poses[i].position.y < 0.0f ? 1 : 0;
    }
    return outcome;
}

class OurPile {
public:
    explicit OurPile(const std::vector<PileBox>& _Pile)
    {
        Runtime::Settings settings;
        settings.assetsDirectory = "/nonexistent";
        m_Runtime = std::make_unique<Runtime>(settings);
        GameObject* floor = GameObject::Create("Floor");
        auto* ground = floor->AddComponent<BoxCollider>();
        ground->m_Size = {40.0f, 1.0f, 40.0f};
        ground->m_Center = {0.0f, -0.5f, 0.0f};
        ground->SetFriction(c_Friction);
        for (const PileBox& box : _Pile) {
            GameObject* object = GameObject::Create("Box");
            object->GetTransform()->SetPositionAndRotation(box.position, box.rotation);
            auto* collider = object->AddComponent<BoxCollider>();
            collider->m_Size = box.size;
            collider->SetFriction(c_Friction);
            m_Bodies.push_back(object->AddComponent<Rigidbody>());
        }
    }

    void Step() { m_Runtime->GetPhysics().Step(c_Step); }

    int Sleeping() const
    {
        int count = 0;
        for (const Rigidbody* body : m_Bodies) count += body->IsSleeping() ? 1 : 0;
        return count;
    }

    void Read(std::vector<Pose>& _Poses) const
    {
        for (size_t i = 0; i < m_Bodies.size(); ++i) _Poses[i] = {m_Bodies[i]->GetTransform()->GetPosition(), m_Bodies[i]->GetTransform()->GetRotation()};
    }

private:
    std::unique_ptr<Runtime> m_Runtime;
    std::vector<Rigidbody*> m_Bodies;
};

// Bullet as it comes, with our surface values: it multiplies the two sides' frictions where we
// average them, so each side gets the square root; the same angular drag; no bounce.
class BulletPile {
public:
    explicit BulletPile(const std::vector<PileBox>& _Pile)
        : m_Dispatcher(&m_Configuration), m_World(&m_Dispatcher, &m_Broadphase, &m_Solver, &m_Configuration)
    {
        m_World.setGravity(btVector3(0.0f, -9.81f, 0.0f));
        const float friction = std::sqrt(c_Friction);
        m_Shapes.push_back(std::make_unique<btBoxShape>(btVector3(20.0f, 0.5f, 20.0f)));
        AddBody(*m_Shapes.back(), 0.0f, btVector3(0.0f, -0.5f, 0.0f), btQuaternion::getIdentity(), friction);
        for (const PileBox& box : _Pile) {
            m_Shapes.push_back(std::make_unique<btBoxShape>(btVector3(box.size.x, box.size.y, box.size.z) * 0.5f));
            AddBody(*m_Shapes.back(), 1.0f, btVector3(box.position.x, box.position.y, box.position.z),
                    btQuaternion(box.rotation.x, box.rotation.y, box.rotation.z, box.rotation.w), friction);
        }
    }

    ~BulletPile()
    {
        for (auto& body : m_Bodies) m_World.removeRigidBody(body.get());
    }

    void Step() { m_World.stepSimulation(c_Step, 1, c_Step); }

    int Sleeping() const
    {
        int count = 0;
        for (size_t i = 1; i < m_Bodies.size(); ++i) count += m_Bodies[i]->isActive() ? 0 : 1;
        return count;
    }

    void Read(std::vector<Pose>& _Poses) const
    {
        for (size_t i = 1; i < m_Bodies.size(); ++i) {
            const btTransform& placement = m_Bodies[i]->getWorldTransform();
            const btVector3& at = placement.getOrigin();
            const btQuaternion turn = placement.getRotation();
            _Poses[i - 1] = {{at.x(), at.y(), at.z()}, Quaternion(turn.w(), turn.x(), turn.y(), turn.z())};
        }
    }

private:
    void AddBody(btCollisionShape& _Shape, float _Mass, const btVector3& _Position, const btQuaternion& _Rotation, float _Friction)
    {
        btVector3 inertia(0.0f, 0.0f, 0.0f);
        if (_Mass > 0.0f) _Shape.calculateLocalInertia(_Mass, inertia);
        btRigidBody::btRigidBodyConstructionInfo info(_Mass, nullptr, &_Shape, inertia);
        info.m_startWorldTransform = btTransform(_Rotation, _Position);
        info.m_friction = _Friction;
        info.m_restitution = 0.0f;
        info.m_angularDamping = 0.05f;
        m_Bodies.push_back(std::make_unique<btRigidBody>(info));
        m_World.addRigidBody(m_Bodies.back().get());
    }

    btDefaultCollisionConfiguration m_Configuration;
    btCollisionDispatcher m_Dispatcher;
    btDbvtBroadphase m_Broadphase;
    btSequentialImpulseConstraintSolver m_Solver;
    btDiscreteDynamicsWorld m_World;
    std::vector<std::unique_ptr<btCollisionShape>> m_Shapes;
    std::vector<std::unique_ptr<btRigidBody>> m_Bodies;
};

// A fresh world each run; only the steps are timed (not setting up or taking down the world).
template <class World>
void BM_BoxPile(benchmark::State& _State, int _Count)
{
    const std::vector<PileBox> pile = MakePile(_Count);
    Outcome outcome;
    for (auto _ : _State) {
        World world(pile);
        outcome = Drop(world, pile);
        _State.SetIterationTime(outcome.seconds);
    }
    _State.counters["step_us"] = outcome.stepMicroseconds;
    _State.counters["rest_s"] = outcome.restSeconds;
    _State.counters["asleep"] = static_cast<double>(outcome.asleep) / static_cast<double>(_Count);
    _State.counters["drift_mm"] = outcome.driftMillimetres;
    _State.counters["lowest_mm"] = outcome.lowestMillimetres;
    _State.counters["below"] = outcome.below;
}

// Ours and Bullet's row of each size next to each other.
const bool c_Registered = [] {
    for (int count : {10, 30, 100, 300}) {
        const std::string size = std::to_string(count);
        benchmark::RegisterBenchmark(("BM_BoxPile/" + size + "/ours").c_str(), BM_BoxPile<OurPile>, count)->UseManualTime()->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("BM_BoxPile/" + size + "/bullet").c_str(), BM_BoxPile<BulletPile>, count)->UseManualTime()->Unit(benchmark::kMillisecond);
    }
    return true;
}();

} // namespace
