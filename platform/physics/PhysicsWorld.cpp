/*
 * Answers ray and sphere queries against the registered colliders and moves rigid bodies with a
 * sequential-impulse solver. Step gathers the active, non-kinematic bodies in m_Solver, treats
 * other solid colliders as fixed obstacles, turns the shapes of moving bodies into sample spheres
 * and hands groups of bodies that may touch to SimulateIsland. Transforms are written only by
 * WriteBack at the very end, so collision tests during a step see the geometry where it started.
 * The working lists are filled in that order and refer to each other by index; of them, only
 * m_Memory, the impulses of the last contacts, carries over to the next step.
 */
#include "platform/physics/PhysicsWorld.h"
#include "platform/core/CreationOrder.h"
#include "platform/core/GameObject.h"
#include "platform/core/Layers.h"
#include "platform/math/Mathf.h"
#include "platform/math/Rotation.h"
#include "platform/physics/Rigidbody.h"

#include <algorithm>
#include <cmath>

namespace Engine {

namespace {

// Bodies rest this far inside what carries them, so that their contacts hold from step to step.
constexpr float c_Slop = 0.005f;
// Of the remaining depth, the share pushed out in one sub-step.
constexpr float c_PushShare = 0.8f;
// Slower impacts do not bounce.
constexpr float c_BounceThreshold = 1.0f;
// Passes over all contacts of an island in each sub-step. Each pass spreads impulses further
// through a stack, so fewer passes leave tall piles softer.
constexpr int c_SolverIterations = 8;
constexpr int c_MaxSubSteps = 16;
// Sets how finely a step is cut. Once c_MaxSubSteps is reached, beyond 16 * 0.1 = 1.6 units of
// travel, each sub-step covers more ground instead.
constexpr float c_MaxTravelPerSubStep = 0.1f;
// A long frame (a stall) is not simulated in full.
constexpr float c_MaxDeltaTime = 1.0f / 3.0f;
// A body rests while it stays below both speeds, and an island falls asleep once all its members
// have rested for c_SleepDelay seconds without a break.
constexpr float c_SleepSpeed = 0.08f;
constexpr float c_SleepAngularSpeed = 0.12f;
constexpr float c_SleepDelay = 0.5f;
// How much of a sleeping body's shape may be lifted off before it notices the loss of support.
constexpr float c_SupportGap = 0.02f;
// Bodies whose boxes come this close may touch within a step.
constexpr float c_SweepMargin = 0.05f;

// Only bodies that pass this get a place in m_Solver. Null is allowed and answers false.
bool IsMoving(const Rigidbody* _Body) { return _Body && _Body->IsActiveAndEnabled() && !_Body->IsKinematic(); }

// Tests the cube around the sphere, so near a corner it can say yes although the sphere misses. It
// spares the exact collider test but cannot replace it.
bool TouchesSphere(const Bounds& _Box, const Vector3& _Center, float _Radius) { return _Box.Intersects(Bounds{_Center, Vector3(_Radius)}); }

// Follows parents up to the entry that is its own parent, pointing visited entries at their
// grandparents on the way so that later searches are shorter. With parents {0, 0, 1, 2}, a search
// from 3 sets entry 3 to 1, goes on to 1 and ends at 0.
int FindRoot(std::vector<int>& _Parents, int _Index)
{
    while (_Parents[static_cast<size_t>(_Index)] != _Index) {
        int& parent = _Parents[static_cast<size_t>(_Index)];
        parent = _Parents[static_cast<size_t>(parent)];
        _Index = parent;
    }
    return _Index;
}

// Counts the ancestors, so a root gives 0. WriteBack sorts by this to place parents before what
// hangs below them.
int Depth(const Transform* _Transform)
{
    int depth = 0;
    for (const Transform* at = _Transform->GetParent(); at; at = at->GetParent()) ++depth;
    return depth;
}

// Mass, centre and inertia from the solids of a shape. A shape without volume (a flat mesh)
// counts as the box around its points; a body without a shape as a ball of 0.5 m radius.
PhysicsWorld::BodyMass MassOf(float _Mass, const MassProperties& _Solids, const std::vector<ShapeSphere>& _Shape, const Vector3& _Position)
{
    PhysicsWorld::BodyMass result;
    // Keeps the later 1 / mass finite for a mass of zero or less.
    result.mass = std::max(_Mass, 1e-4f);
    if (_Solids.volume > 1e-12f) {
        result.center = _Solids.centroid;
        // The summed inertia is for a density of 1 and is scaled to the real one: 10 kg in a
        // volume of 2 gives a factor of 5.
        result.inertia = _Solids.inertia * (result.mass / _Solids.volume);
    } else if (!_Shape.empty()) {
        Vector3 low(INFINITY), high(-INFINITY);
        for (const ShapeSphere& piece : _Shape) {
            low = glm::min(low, piece.center - Vector3(piece.radius));
            high = glm::max(high, piece.center + Vector3(piece.radius));
        }
        result.center = (low + high) * 0.5f;
        // A flat shape has no thickness along one axis. The floor of 0.05 keeps the volume in the
        // division below from becoming zero.
        const Vector3 size = glm::max(high - low, Vector3(0.05f));
        result.inertia = MassProperties::Box(result.center, glm::mat3(1.0f), size * 0.5f).inertia * (result.mass / (size.x * size.y * size.z));
    } else {
        result.center = _Position;
        // A solid ball has an inertia of 2/5 * m * r * r, which for r = 0.5 is 0.4 * 0.25 * m =
        // 0.1 * m.
        result.inertia = glm::mat3(0.1f * result.mass);
    }
    return result;
}

} // namespace

// Creation order decides the order of overlap results, which of two equal ray hits wins and the
// order in which contacts are solved, so none of these depends on when a collider was registered.
void PhysicsWorld::Add(Collider& _Collider) { InsertInCreationOrder(m_Colliders, _Collider); }

void PhysicsWorld::Remove(Collider& _Collider)
{
    std::erase(m_Colliders, &_Collider);
    // A collider made later at the same address must not inherit its touches.
    std::erase_if(m_Memory, [&](const Memory& _Memory) { return _Memory.key.owner == &_Collider || _Memory.key.other == &_Collider; });
}

// A binary search, so the list must be sorted by key, as Step leaves m_Memory and SimulateIsland
// leaves m_SubStepMemory. Null means the touch is new. The pointer is good only until the list
// changes.
const PhysicsWorld::Memory* PhysicsWorld::Recall(const std::vector<Memory>& _Memories, const ContactKey& _Key)
{
    const auto found = std::lower_bound(_Memories.begin(), _Memories.end(), _Key, [](const Memory& _Memory, const ContactKey& _Wanted) { return _Memory.key < _Wanted; });
    return found != _Memories.end() && found->key == _Key ? &*found : nullptr;
}

void PhysicsWorld::Add(Rigidbody& _Body) { InsertInCreationOrder(m_Bodies, _Body); }

void PhysicsWorld::Remove(Rigidbody& _Body) { std::erase(m_Bodies, &_Body); }

bool PhysicsWorld::Raycast(const Vector3& _Origin, const Vector3& _Direction, RaycastHit& _Hit, float _MaxDistance, uint32_t _LayerMask) const
{
    // Made unit length so that hit distances and _MaxDistance are in world units, however long the
    // given direction is.
    const Vector3 direction = Normalize(_Direction);
    // The negated comparison also refuses a NaN length, while infinity passes.
    if (direction == VectorZero || !(_MaxDistance > 0.0f)) return false;
    bool found = false;
    float nearest = _MaxDistance;
    RaycastHit candidate;
    for (const Collider* collider : m_Colliders) {
        if (!LayerMask::Contains(_LayerMask, collider->GetGameObject()->GetLayer())) continue;
        // Each accepted hit shortens the ray for the colliders after it. The first hit is taken
        // even at exactly _MaxDistance; later ones must be strictly nearer, so of two equal hits
        // the collider created first wins. When nothing is hit, _Hit keeps its old contents.
        if (collider->Raycast(_Origin, direction, nearest, candidate) && (!found || candidate.distance < nearest)) {
            _Hit = candidate;
            nearest = candidate.distance;
            found = true;
        }
    }
    return found;
}

bool PhysicsWorld::CheckSphere(const Vector3& _Center, float _Radius, uint32_t _LayerMask) const
{
    for (const Collider* collider : m_Colliders) {
        if (LayerMask::Contains(_LayerMask, collider->GetGameObject()->GetLayer()) && collider->IntersectsSphere(_Center, _Radius)) return true;
    }
    return false;
}

void PhysicsWorld::OverlapSphere(const Vector3& _Center, float _Radius, uint32_t _LayerMask, std::vector<Collider*>& _Results) const
{
    _Results.clear();
    for (Collider* collider : m_Colliders) {
        if (LayerMask::Contains(_LayerMask, collider->GetGameObject()->GetLayer()) && collider->IntersectsSphere(_Center, _Radius)) _Results.push_back(collider);
    }
}

// The nearest active Rigidbody on the object or its ancestors owns a collider, so several child
// colliders can form one compound shape. A disabled body is passed over and the search goes on
// above it. Null means that no body owns the collider.
Rigidbody* PhysicsWorld::BodyOf(const GameObject& _Object)
{
    for (const Transform* at = _Object.GetTransform(); at; at = at->GetParent()) {
        Rigidbody* body = at->GetGameObject()->GetComponent<Rigidbody>();
        if (body && body->IsActiveAndEnabled()) return body;
    }
    return nullptr;
}

// Measures the body from the current colliders without using the lists of a step. A collider
// counts only if BodyOf names this very body, which leaves out those claimed by another body
// further down the hierarchy.
PhysicsWorld::BodyMass PhysicsWorld::MeasureBody(const Rigidbody& _Body) const
{
    MassProperties solids;
    std::vector<ShapeSphere> shape;
    for (const Collider* collider : m_Colliders) {
        if (collider->IsTrigger() || BodyOf(*collider->GetGameObject()) != &_Body) continue;
        solids.Add(collider->GetMassProperties());
        collider->AppendShape(shape);
    }
    return MassOf(_Body.m_Mass, solids, shape, _Body.GetTransform()->GetPosition());
}

void PhysicsWorld::Step(float _DeltaTime)
{
    // Negated so that a NaN time is refused along with zero and negative ones.
    if (!(_DeltaTime > 0.0f) || m_Bodies.empty()) return;
    const float deltaTime = std::min(_DeltaTime, c_MaxDeltaTime);

    // Who moves is settled once per step; bodies only move transforms, which changes none of it.
    m_Solver.clear();
    for (Rigidbody* body : m_Bodies) {
        // Reset for bodies that do not move as well: the collider loop below reads it to tell
        // moving owners from kinematic ones, and an index left from an earlier step would select a
        // wrong entry.
        body->m_SolverIndex = -1;
        if (!IsMoving(body)) continue;
        body->m_SolverIndex = static_cast<int>(m_Solver.size());
        Body entry{};
        entry.rigidbody = body;
        entry.transform = body->GetTransform();
        m_Solver.push_back(entry);
    }
    if (m_Solver.empty()) return;

    // Colliders of moving bodies are their shapes, grouped by body; every other one (static, or
    // a kinematic body's) is an obstacle.
    m_Obstacles.clear();
    m_Parts.clear();
    for (Collider* collider : m_Colliders) {
        if (collider->IsTrigger()) continue;
        const Rigidbody* owner = BodyOf(*collider->GetGameObject());
        if (owner && owner->m_SolverIndex >= 0) {
            // The bounds are taken once and hold for the whole step, because no transform changes
            // before WriteBack.
            m_Parts.push_back({collider, collider->GetBounds(), owner->m_SolverIndex});
            ++m_Solver[static_cast<size_t>(owner->m_SolverIndex)].partCount;
        } else {
            m_Obstacles.push_back({collider, collider->GetBounds()});
        }
    }
    // A counting sort: the counts become start offsets, then partCount is zeroed and serves as the
    // write position below. Parts owned by bodies 1, 0, 1 give counts of 1 and 2, starts 0 and 1,
    // and the order 0, 1, 1.
    size_t first = 0;
    for (Body& body : m_Solver) {
        body.firstPart = first;
        first += body.partCount;
        body.partCount = 0;
    }
    // Grouped by body, each body's in creation order.
    m_PartScratch.resize(m_Parts.size());
    for (const Part& part : m_Parts) {
        Body& body = m_Solver[static_cast<size_t>(part.body)];
        m_PartScratch[body.firstPart + body.partCount++] = part;
    }
    std::swap(m_Parts, m_PartScratch);

    m_Samples.clear();
    for (Body& body : m_Solver) PrepareBody(body);

    // Islands append their touches here while others still read m_Memory, so the two lists must
    // stay apart until the swap.
    m_NextMemory.clear();
    BuildIslands(deltaTime);
    // Each island adds its own sorted run; the joined list must be sorted again for the binary
    // search in Recall.
    std::sort(m_NextMemory.begin(), m_NextMemory.end());
    std::swap(m_Memory, m_NextMemory);
    WriteBack();
}

// Builds the solver's copy of one body: samples, mass data and motion, all relative to the mass
// centre, about which the solver turns it. Needs m_Parts grouped by body, and appends to m_Samples
// so that the samples of a body form one unbroken run.
void PhysicsWorld::PrepareBody(Body& _Body)
{
    Rigidbody& rigidbody = *_Body.rigidbody;
    _Body.position0 = _Body.transform->GetPosition();
    _Body.rotation0 = _Body.transform->GetRotation();

    MassProperties solids;
    m_Shape.clear();
    _Body.firstSample = m_Samples.size();
    for (size_t i = _Body.firstPart; i < _Body.firstPart + _Body.partCount; ++i) {
        const Collider* collider = m_Parts[i].collider;
        solids.Add(collider->GetMassProperties());
        const size_t before = m_Shape.size();
        collider->AppendShape(m_Shape);
        // For now the first field holds a world position. It can become an offset only after all
        // parts are measured, since the mass centre is not known before.
        for (size_t k = before; k < m_Shape.size(); ++k) m_Samples.push_back({m_Shape[k].center, m_Shape[k].radius, collider});
    }
    _Body.sampleCount = m_Samples.size() - _Body.firstSample;

    const BodyMass mass = MassOf(rigidbody.m_Mass, solids, m_Shape, _Body.position0);
    const Quaternion toBody = Inverse(_Body.rotation0);
    const glm::mat3 turn = glm::mat3_cast(_Body.rotation0);
    _Body.center0 = _Body.center = mass.center;
    _Body.rotation = _Body.rotation0;
    // Where the mass centre lies as seen from the transform's origin; WriteBack uses it to get
    // from the moved centre back to a position.
    _Body.localCenter = toBody * (mass.center - _Body.position0);
    _Body.inverseMass = 1.0f / mass.mass;
    // In the body's own frame, transpose(R) * I * R, the inertia stays the same however the body
    // turns. It is inverted once here, and each sub-step only turns the inverse back into the
    // world.
    _Body.inverseInertiaLocal = glm::inverse(glm::transpose(turn) * mass.inertia * turn);
    _Body.inverseInertia = turn * _Body.inverseInertiaLocal * glm::transpose(turn);
    _Body.reach = 0.0f;
    for (size_t i = _Body.firstSample; i < _Body.firstSample + _Body.sampleCount; ++i) {
        Sample& sample = m_Samples[i];
        sample.local = toBody * (sample.local - mass.center);
        // The farthest that the surface of a sample lies from the mass centre. Angular speed times
        // this bounds how fast the spin can move a point of the shape.
        _Body.reach = std::max(_Body.reach, glm::length(sample.local) + sample.radius);
    }

    _Body.velocity = rigidbody.m_Velocity;
    _Body.angularVelocity = rigidbody.m_AngularVelocity;
    _Body.acceleration = (rigidbody.m_UseGravity ? m_Gravity : VectorZero) + rigidbody.m_PendingAcceleration;
    // The pending acceleration acts through all sub-steps of this step and is then used up; left
    // in place, it would act again in the next one.
    rigidbody.m_PendingAcceleration = VectorZero;
    _Body.sleeping = rigidbody.m_Sleeping;
    _Body.moved = false;
}

// Finds which obstacles and bodies each body could reach in this step, joins bodies that could
// meet into islands and simulates each island that has an awake member. The order matters: all
// sweeps must exist before HasSupport compares them, and unsupported sleepers must wake before
// pairing, which drops pairs of sleepers.
void PhysicsWorld::BuildIslands(float _DeltaTime)
{
    const int count = static_cast<int>(m_Solver.size());
    m_Near.clear();
    for (Body& body : m_Solver) {
        const float speed = body.sleeping ? 0.0f : glm::length(body.velocity) + glm::length(body.angularVelocity) * body.reach;
        // An upper estimate of how far a point of the body can go: its speed, the spin at full
        // reach and what the acceleration adds.
        body.travel = speed * _DeltaTime + glm::length(body.acceleration) * _DeltaTime * _DeltaTime;
        // Starts as a point at the mass centre, so a body without colliders gets a box too.
        Bounds box{body.center0, Vector3(0.0f)};
        for (size_t i = body.firstPart; i < body.firstPart + body.partCount; ++i) box.Encapsulate(m_Parts[i].bounds);
        body.sweep = {box.center, box.extents + Vector3(body.travel + c_SweepMargin)};
        // The obstacles near a body form one run of indices in m_Near, and its sub-steps look at
        // no others.
        body.firstNear = m_Near.size();
        for (size_t i = 0; i < m_Obstacles.size(); ++i) {
            if (m_Obstacles[i].bounds.Intersects(body.sweep)) m_Near.push_back(i);
        }
        body.nearCount = m_Near.size() - body.firstNear;
    }

    // A sleeping body wakes once nothing holds it up any more.
    for (int i = 0; i < count; ++i) {
        Body& body = m_Solver[static_cast<size_t>(i)];
        if (body.sleeping && !HasSupport(i)) {
            // The sleeping state is held both in the Rigidbody and in the solver's copy. They
            // change together, as the pairing below reads only the copy.
            body.rigidbody->WakeUp();
            body.sleeping = false;
        }
    }

    // Bodies whose sweeps meet, found along x; pairs of sleeping bodies stay apart.
    m_Order.resize(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) m_Order[static_cast<size_t>(i)] = i;
    // With the lower x edges in rising order, the inner loop below can stop at the first body that
    // begins beyond the end of the current one. Equal edges fall back to the index, which keeps
    // the order repeatable.
    std::sort(m_Order.begin(), m_Order.end(), [this](int _A, int _B) {
        const float a = m_Solver[static_cast<size_t>(_A)].sweep.Min().x, b = m_Solver[static_cast<size_t>(_B)].sweep.Min().x;
        return a != b ? a < b : _A < _B;
    });
    m_Pairs.clear();
    for (size_t i = 0; i < m_Order.size(); ++i) {
        const Body& a = m_Solver[static_cast<size_t>(m_Order[i])];
        const float end = a.sweep.Max().x;
        for (size_t j = i + 1; j < m_Order.size(); ++j) {
            const Body& b = m_Solver[static_cast<size_t>(m_Order[j])];
            if (b.sweep.Min().x > end) break;
            if ((a.sleeping && b.sleeping) || !a.sweep.Intersects(b.sweep)) continue;
            // The lower index goes first, so a pair looks the same whichever body came first along
            // x.
            m_Pairs.emplace_back(std::min(m_Order[i], m_Order[j]), std::max(m_Order[i], m_Order[j]));
        }
    }

    // Islands: bodies that may touch within the step, through any chain of pairs.
    m_Islands.resize(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) m_Islands[static_cast<size_t>(i)] = i;
    for (const auto& [a, b] : m_Pairs) {
        const int ra = FindRoot(m_Islands, a), rb = FindRoot(m_Islands, b);
        // The lower root wins, so a parent's index is never above its child's. The flattening loop
        // below relies on that.
        if (ra != rb) m_Islands[static_cast<size_t>(std::max(ra, rb))] = std::min(ra, rb);
    }
    // Leaves each entry pointing straight at its root. One call is enough because the parent has a
    // lower index and is already flattened when its child is reached; in falling order, a deep
    // entry could be left pointing at its grandparent.
    for (int i = 0; i < count; ++i) FindRoot(m_Islands, i);
    m_Members.resize(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) m_Members[static_cast<size_t>(i)] = i;
    auto island = [this](int _Body) { return m_Islands[static_cast<size_t>(_Body)]; };
    // Members and pairs are both ordered by root, so the loop below can walk the two lists side by
    // side. Both ends of a pair share a root, so looking at the first is enough.
    std::sort(m_Members.begin(), m_Members.end(), [&](int _A, int _B) { return island(_A) != island(_B) ? island(_A) < island(_B) : _A < _B; });
    std::sort(m_Pairs.begin(), m_Pairs.end(), [&](const auto& _A, const auto& _B) {
        if (island(_A.first) != island(_B.first)) return island(_A.first) < island(_B.first);
        return _A < _B;
    });

    size_t pair = 0;
    for (size_t start = 0; start < m_Members.size();) {
        const int root = island(m_Members[start]);
        size_t end = start;
        bool awake = false;
        for (; end < m_Members.size() && island(m_Members[end]) == root; ++end) {
            if (!m_Solver[static_cast<size_t>(m_Members[end])].sleeping) awake = true;
        }
        const size_t firstPair = pair;
        while (pair < m_Pairs.size() && island(m_Pairs[pair].first) == root) ++pair;
        // An island with nobody awake is a single body, because a pair needs at least one awake
        // partner; it is skipped and not marked as moved. Otherwise one awake member wakes the
        // rest, as SimulateIsland expects all of them awake.
        if (awake) {
            for (size_t k = start; k < end; ++k) {
                Body& body = m_Solver[static_cast<size_t>(m_Members[k])];
                if (body.sleeping) {
                    body.rigidbody->WakeUp();
                    body.sleeping = false;
                }
            }
            SimulateIsland(start, end - start, firstPair, pair - firstPair, _DeltaTime);
        }
        start = end;
    }
}

// Any touch counts as support, whatever its direction and whether or not the other body sleeps.
// The samples are enlarged by c_SupportGap so that a tiny gap does not wake the body. The findings
// stay in m_Contacts, which SimulateIsland clears before it collects its own.
bool PhysicsWorld::HasSupport(int _Body)
{
    m_Contacts.clear();
    CollideWithObstacles(_Body, c_SupportGap, c_SupportGap);
    if (!m_Contacts.empty()) return true;
    const Body& body = m_Solver[static_cast<size_t>(_Body)];
    for (int other = 0; other < static_cast<int>(m_Solver.size()); ++other) {
        if (other == _Body || !m_Solver[static_cast<size_t>(other)].sweep.Intersects(body.sweep)) continue;
        // Either may be the one whose points sink into the other (a wide box on a small one).
        CollideWithBody(_Body, other, c_SupportGap);
        CollideWithBody(other, _Body, c_SupportGap);
        if (!m_Contacts.empty()) return true;
    }
    return false;
}

// Tests each sample of the body against the obstacles in its m_Near run and records one contact
// per touching pair. _Inflate enlarges the sphere itself, while _Probe widens only the box test
// and is passed on to SphereContact.
void PhysicsWorld::CollideWithObstacles(int _A, float _Probe, float _Inflate)
{
    Body& body = m_Solver[static_cast<size_t>(_A)];
    for (size_t s = body.firstSample; s < body.firstSample + body.sampleCount; ++s) {
        const Sample& sample = m_Samples[s];
        const Vector3 center = body.center + body.rotation * sample.local;
        const float radius = sample.radius + _Inflate;
        for (size_t k = body.firstNear; k < body.firstNear + body.nearCount; ++k) {
            const Obstacle& obstacle = m_Obstacles[m_Near[k]];
            if (!TouchesSphere(obstacle.bounds, center, radius + _Probe)) continue;
            ContactPoint touch;
            if (obstacle.collider->SphereContact(center, radius, _Probe, touch)) AddContact(_A, -1, s, obstacle.collider, touch);
        }
    }
}

// Records a touch with the mean of both colliders' surface values: friction 0.6 on 0.2 gives 0.4.
// _B is -1 for an obstacle, which the solver treats as having no second body.
void PhysicsWorld::AddContact(int _A, int _B, size_t _Sample, const Collider* _Other, const ContactPoint& _Touch)
{
    const Sample& sample = m_Samples[_Sample];
    Contact contact{};
    contact.a = _A;
    contact.b = _B;
    contact.contact = _Touch;
    // The sample is numbered within its body, not within m_Samples, so the key still matches in
    // the next step when other bodies have come or gone and shifted that list.
    contact.key = {sample.owner, _Other, _Sample - m_Solver[static_cast<size_t>(_A)].firstSample};
    contact.friction = 0.5f * (sample.owner->GetFriction() + _Other->GetFriction());
    contact.bounce = 0.5f * (sample.owner->GetBounciness() + _Other->GetBounciness());
    // Works as a lever arm: times the normal impulse, it gives the largest angular impulse that
    // may oppose the rolling.
    contact.rollingLever = 0.5f * (sample.owner->GetRollingFriction() + _Other->GetRollingFriction()) * sample.radius;
    m_Contacts.push_back(contact);
}

// Body _B's parts stay where they were at the start of the step; _A's samples are taken into
// that frame and the contacts brought back.
void PhysicsWorld::CollideWithBody(int _A, int _B, float _Inflate)
{
    const Body& a = m_Solver[static_cast<size_t>(_A)];
    const Body& b = m_Solver[static_cast<size_t>(_B)];
    // toStart undoes the turn _B has made since the step began and fromStart repeats it; the two
    // mass centres account for the shift. If _B has risen by 0.3 without turning, a sample at
    // height 1.3 is tested at 1.0 and its touch point is raised by 0.3 again.
    const Quaternion toStart = b.rotation0 * Inverse(b.rotation);
    const Quaternion fromStart = b.rotation * Inverse(b.rotation0);
    for (size_t s = a.firstSample; s < a.firstSample + a.sampleCount; ++s) {
        const Sample& sample = m_Samples[s];
        const Vector3 center = b.center0 + toStart * (a.center + a.rotation * sample.local - b.center);
        const float radius = sample.radius + _Inflate;
        for (size_t p = b.firstPart; p < b.firstPart + b.partCount; ++p) {
            const Part& part = m_Parts[p];
            if (!TouchesSphere(part.bounds, center, radius)) continue;
            ContactPoint touch;
            if (!part.collider->SolidContact(center, radius, touch)) continue;
            touch.point = b.center + fromStart * (touch.point - b.center0);
            touch.normal = fromStart * touch.normal;
            AddContact(_A, _B, s, part.collider, touch);
        }
    }
}

// Takes one island through the step in equal sub-steps: forces on the speeds, contacts, impulses,
// positions, push-out. Positions move only after the impulses have corrected the speeds, so
// gravity does not first drive a resting body into its support.
void PhysicsWorld::SimulateIsland(size_t _FirstMember, size_t _MemberCount, size_t _FirstPair, size_t _PairCount, float _DeltaTime)
{
    auto member = [&](size_t _K) -> Body& { return m_Solver[static_cast<size_t>(m_Members[_FirstMember + _K])]; };
    float travel = 0.0f;
    for (size_t k = 0; k < _MemberCount; ++k) travel = std::max(travel, member(k).travel);
    // The fastest member decides for the whole island. At 10 units per second under 9.81 gravity,
    // a step of 0.02 s gives a travel of about 0.204 and so 3 sub-steps.
    const int subSteps = std::clamp(static_cast<int>(std::ceil(travel / c_MaxTravelPerSubStep)), 1, c_MaxSubSteps);
    const float h = _DeltaTime / static_cast<float>(subSteps);

    auto bodyOf = [this](int _Index) -> Body* { return _Index >= 0 ? &m_Solver[static_cast<size_t>(_Index)] : nullptr; };
    // Speed of the contact point on a relative to the one on b, with an obstacle counted as still.
    // Positive along the normal means that the two are parting.
    auto velocityAt = [&](const Contact& _Contact) {
        const Body& a = m_Solver[static_cast<size_t>(_Contact.a)];
        Vector3 velocity = a.velocity + glm::cross(a.angularVelocity, _Contact.armA);
        if (const Body* b = bodyOf(_Contact.b)) velocity -= b->velocity + glm::cross(b->angularVelocity, _Contact.armB);
        return velocity;
    };
    // The impulse that changes the relative speed along the direction by 1, including how readily
    // each side turns about its arm. For a push through the centre of a 2 kg body against an
    // obstacle, k is 0.5 and the result is 2.
    auto massAlong = [&](const Contact& _Contact, const Vector3& _Direction) {
        const Body& a = m_Solver[static_cast<size_t>(_Contact.a)];
        const Vector3 turnA = glm::cross(_Contact.armA, _Direction);
        float k = a.inverseMass + glm::dot(turnA, a.inverseInertia * turnA);
        if (const Body* b = bodyOf(_Contact.b)) {
            const Vector3 turnB = glm::cross(_Contact.armB, _Direction);
            k += b->inverseMass + glm::dot(turnB, b->inverseInertia * turnB);
        }
        return k > 0.0f ? 1.0f / k : 0.0f;
    };
    auto spinOf = [&](const Contact& _Contact) {
        const Vector3& spin = m_Solver[static_cast<size_t>(_Contact.a)].angularVelocity;
        const Body* b = bodyOf(_Contact.b);
        return b ? spin - b->angularVelocity : spin;
    };
    auto turn = [&](const Contact& _Contact, const Vector3& _AngularImpulse) {
        Body& a = m_Solver[static_cast<size_t>(_Contact.a)];
        a.angularVelocity += a.inverseInertia * _AngularImpulse;
        if (Body* b = bodyOf(_Contact.b)) b->angularVelocity -= b->inverseInertia * _AngularImpulse;
    };
    // Both sides get the same impulse with opposite signs. The speeds change at once, so the next
    // contact in the loop already works with the result.
    auto apply = [&](const Contact& _Contact, const Vector3& _Impulse) {
        Body& a = m_Solver[static_cast<size_t>(_Contact.a)];
        a.velocity += _Impulse * a.inverseMass;
        a.angularVelocity += a.inverseInertia * glm::cross(_Contact.armA, _Impulse);
        if (Body* b = bodyOf(_Contact.b)) {
            b->velocity -= _Impulse * b->inverseMass;
            b->angularVelocity -= b->inverseInertia * glm::cross(_Contact.armB, _Impulse);
        }
    };

    for (int step = 0; step < subSteps; ++step) {
        m_Contacts.clear();
        for (size_t k = 0; k < _MemberCount; ++k) {
            Body& body = member(k);
            Rigidbody& rigidbody = *body.rigidbody;
            body.velocity += body.acceleration * h;
            // Dividing keeps the speed from reversing however strong the drag is: a drag of 2 with
            // h = 0.01 gives a factor of 1 / 1.02.
            body.velocity *= 1.0f / (1.0f + std::max(rigidbody.m_Drag, 0.0f) * h);
            body.angularVelocity *= 1.0f / (1.0f + std::max(rigidbody.m_AngularDrag, 0.0f) * h);
            body.touched = false;
            body.push = VectorZero;
            const float probe = (glm::length(body.velocity) + glm::length(body.angularVelocity) * body.reach) * h + 0.05f;
            CollideWithObstacles(m_Members[_FirstMember + k], probe, 0.0f);
        }
        for (size_t p = _FirstPair; p < _FirstPair + _PairCount; ++p) {
            CollideWithBody(m_Pairs[p].first, m_Pairs[p].second, 0.0f);
            CollideWithBody(m_Pairs[p].second, m_Pairs[p].first, 0.0f);
        }

        // Sequential impulses: friction within the cone of the normal impulse found so far,
        // normal impulses that only push.
        for (Contact& contact : m_Contacts) {
            Body& a = m_Solver[static_cast<size_t>(contact.a)];
            a.touched = true;
            // The arms must be set before massAlong and velocityAt are called, since both read
            // them. They then stay fixed for the rest of the sub-step.
            contact.armA = contact.contact.point - a.center;
            if (Body* b = bodyOf(contact.b)) {
                b->touched = true;
                contact.armB = contact.contact.point - b->center;
            }
            const Vector3& normal = contact.contact.normal;
            contact.normalMass = massAlong(contact, normal);
            const Vector3 relative = velocityAt(contact);
            const float approach = glm::dot(relative, normal);
            // An approach of -4 with a bounce of 0.5 asks for a speed of 2 away from the surface;
            // an approach of -0.8 is too slow and asks for 0.
            contact.targetSpeed = approach < -c_BounceThreshold ? -contact.bounce * approach : 0.0f;
            const Vector3 slide = relative - normal * approach;
            // The first tangent follows the slide, so friction opposes it directly. Without a
            // slide any perpendicular will do; the up axis steps in when the normal lies almost
            // along x, where the product with the right axis would shrink towards zero.
            const Vector3 side = glm::length(slide) > 1e-6f ? slide : (std::abs(normal.x) < 0.9f ? glm::cross(normal, VectorRight) : glm::cross(normal, VectorUp));
            contact.tangents[0] = glm::normalize(side - normal * glm::dot(side, normal));
            contact.tangents[1] = glm::cross(normal, contact.tangents[0]);
            for (int t = 0; t < 2; ++t) contact.tangentMass[t] = massAlong(contact, contact.tangents[t]);
            // Rolling friction works against the spin of one side on the other.
            const Vector3 spin = spinOf(contact);
            const float spinSpeed = glm::length(spin);
            contact.rollingMass = 0.0f;
            if (contact.rollingLever > 0.0f && spinSpeed > 1e-6f) {
                contact.rollingAxis = spin / spinSpeed;
                float k = glm::dot(contact.rollingAxis, a.inverseInertia * contact.rollingAxis);
                if (const Body* b = bodyOf(contact.b)) k += glm::dot(contact.rollingAxis, b->inverseInertia * contact.rollingAxis);
                contact.rollingMass = k > 0.0f ? 1.0f / k : 0.0f;
            }
            // Warm start from what the same touch needed last time: stacks settle instead of
            // trembling.
            if (const Memory* memory = Recall(step == 0 ? m_Memory : m_SubStepMemory, contact.key);
                memory && glm::dot(memory->normal, normal) > 0.95f) {
                // Reached only if the normal has turned by less than about 18 degrees (cosine
                // 0.95); along a very different normal the old impulse would push the wrong way.
                contact.normalImpulse = memory->normalImpulse;
                const float limit = contact.friction * contact.normalImpulse;
                // Friction is remembered as a world vector because the tangents change with the
                // slide. It is projected onto the new ones and cut to what the present friction
                // allows.
                for (int t = 0; t < 2; ++t) contact.tangentImpulse[t] = std::clamp(glm::dot(memory->friction, contact.tangents[t]), -limit, limit);
                if (contact.rollingMass > 0.0f) {
                    const float rollingLimit = contact.rollingLever * contact.normalImpulse;
                    contact.rollingImpulse = std::clamp(glm::dot(memory->rolling, contact.rollingAxis), -rollingLimit, rollingLimit);
                }
                // The bodies must receive the remembered totals here, because the iterations below
                // apply only changes to them.
                apply(contact, normal * contact.normalImpulse + contact.tangents[0] * contact.tangentImpulse[0] + contact.tangents[1] * contact.tangentImpulse[1]);
                if (contact.rollingMass > 0.0f) turn(contact, contact.rollingAxis * contact.rollingImpulse);
            }
        }
        for (int iteration = 0; iteration < c_SolverIterations; ++iteration) {
            for (Contact& contact : m_Contacts) {
                // Friction is solved before the normal, so the rule against sinking in has the
                // last word in each pass. A contact without a warm start has a normal impulse of 0
                // in the first pass, hence a limit of 0, and its friction sets in with the second.
                for (int t = 0; t < 2; ++t) {
                    const float along = glm::dot(velocityAt(contact), contact.tangents[t]);
                    const float limit = contact.friction * contact.normalImpulse;
                    const float before = contact.tangentImpulse[t];
                    // The limit applies to the running total, not to this change, so a later pass
                    // can take back what an earlier one gave too much of.
                    contact.tangentImpulse[t] = std::clamp(before - along * contact.tangentMass[t], -limit, limit);
                    apply(contact, contact.tangents[t] * (contact.tangentImpulse[t] - before));
                }
                if (contact.rollingMass > 0.0f) {
                    const float limit = contact.rollingLever * contact.normalImpulse;
                    const float before = contact.rollingImpulse;
                    contact.rollingImpulse = std::clamp(before - glm::dot(spinOf(contact), contact.rollingAxis) * contact.rollingMass, -limit, limit);
                    turn(contact, contact.rollingAxis * (contact.rollingImpulse - before));
                }
                const float along = glm::dot(velocityAt(contact), contact.contact.normal);
                const float before = contact.normalImpulse;
                // A total of 3 with a correction of -5 ends at 0, so the bodies receive -3: a
                // contact can give back its push but never pulls.
                contact.normalImpulse = std::max(before + (contact.targetSpeed - along) * contact.normalMass, 0.0f);
                apply(contact, contact.contact.normal * (contact.normalImpulse - before));
            }
        }

        // Replaced in each sub-step, so the next one warm-starts from these results; m_Memory
        // serves only the first.
        m_SubStepMemory.clear();
        for (const Contact& contact : m_Contacts) {
            m_SubStepMemory.push_back({contact.key, contact.contact.normal, contact.normalImpulse,
                                       contact.tangents[0] * contact.tangentImpulse[0] + contact.tangents[1] * contact.tangentImpulse[1],
                                       contact.rollingMass > 0.0f ? contact.rollingAxis * contact.rollingImpulse : VectorZero});
        }
        std::sort(m_SubStepMemory.begin(), m_SubStepMemory.end());

        for (size_t k = 0; k < _MemberCount; ++k) {
            Body& body = member(k);
            const float spin = glm::length(body.angularVelocity), maxSpin = std::max(body.rigidbody->m_MaxAngularVelocity, 0.0f);
            // Scaling keeps the axis of the spin. The comparison also rules out a division by
            // zero, as maxSpin is never negative.
            if (spin > maxSpin) body.angularVelocity *= maxSpin / spin;
            body.center += body.velocity * h;
            const Vector3& w = body.angularVelocity;
            // A first-order step of the rotation, q + 0.5 * h * w * q. Normalizing takes away the
            // length that the sum adds.
            body.rotation = NormalizeQuat(body.rotation + (Quaternion(0.0f, w.x, w.y, w.z) * body.rotation) * (0.5f * h));
            const glm::mat3 turn = glm::mat3_cast(body.rotation);
            // Must follow the new rotation, or the next sub-step would turn the body as if it
            // still had its old orientation.
            body.inverseInertia = turn * body.inverseInertiaLocal * glm::transpose(turn);
        }

        // Push out of what is left of each depth, shared by the inverse masses, no faster than
        // each body allows.
        for (const Contact& contact : m_Contacts) {
            Body& a = m_Solver[static_cast<size_t>(contact.a)];
            Body* b = bodyOf(contact.b);
            const Vector3& normal = contact.contact.normal;
            // The movement along the normal that the solved speeds have made in this sub-step,
            // which the depth measured beforehand does not contain.
            const float closing = glm::dot(velocityAt(contact), normal) * h;
            const Vector3 pushed = b ? a.push - b->push : a.push;
            // Pushes already given by earlier contacts are subtracted, so the four corners of a
            // box do not each lift it by the full depth. At rest, a depth of 0.025 leaves 0.02:
            // against an obstacle the push is 0.016, between equal masses 0.008 each.
            const float remaining = contact.contact.depth - closing - c_Slop - glm::dot(pushed, normal);
            if (remaining <= 0.0f) continue;
            const float shareA = b ? a.inverseMass / (a.inverseMass + b->inverseMass) : 1.0f;
            a.push += normal * (remaining * c_PushShare * shareA);
            if (b) b->push -= normal * (remaining * c_PushShare * (1.0f - shareA));
        }
        bool allResting = true;
        for (size_t k = 0; k < _MemberCount; ++k) {
            Body& body = member(k);
            // The push moves positions and leaves the speeds alone, so getting out of an overlap
            // does not throw bodies apart. A limit of 10 with h = 0.01 allows 0.1 per sub-step.
            const float limit = std::max(body.rigidbody->m_MaxDepenetrationVelocity, 0.0f) * h;
            const float pushLength = glm::length(body.push);
            if (pushLength > limit) body.push *= limit / pushLength;
            body.center += body.push;
            // Resting: held by something, barely moving, and not being pushed out any more.
            const bool resting = body.touched && glm::length(body.velocity) < c_SleepSpeed && glm::length(body.angularVelocity) < c_SleepAngularSpeed && pushLength < 1e-4f;
            float& restTime = body.rigidbody->m_RestTime;
            // Kept in the Rigidbody so that the count runs on from step to step; one restless
            // sub-step sets it back to 0. A body at the top of its flight is slow too, but touches
            // nothing and so does not count as resting.
            restTime = resting ? restTime + h : 0.0f;
            allResting = allResting && restTime >= c_SleepDelay;
        }
        // The island sleeps as a whole, because a sleeper beside an awake neighbour would be woken
        // again by the next BuildIslands. The sub-steps that remain are dropped.
        if (allResting) {
            for (size_t k = 0; k < _MemberCount; ++k) {
                Body& body = member(k);
                body.sleeping = true;
                body.velocity = VectorZero;
                body.angularVelocity = VectorZero;
            }
            break;
        }
    }

    // A sleeping island starts afresh when it wakes.
    if (!member(0).sleeping) m_NextMemory.insert(m_NextMemory.end(), m_SubStepMemory.begin(), m_SubStepMemory.end());
    for (size_t k = 0; k < _MemberCount; ++k) {
        Body& body = member(k);
        Rigidbody& rigidbody = *body.rigidbody;
        rigidbody.m_Velocity = body.velocity;
        rigidbody.m_AngularVelocity = body.angularVelocity;
        rigidbody.m_Sleeping = body.sleeping;
        // Set for an island that has just fallen asleep as well, since its last movement still has
        // to reach the transforms.
        body.moved = true;
    }
}

// Parents first, so that a body below another keeps the placement it was given instead of
// being carried along (a sleeping one is put back where it lay).
void PhysicsWorld::WriteBack()
{
    // Depths are worked out once per body, so the sort need not climb the hierarchy for each
    // comparison. Depths of 2, 0 and 1 give the order 1, 2, 0.
    m_Order.resize(m_Solver.size());
    m_Depths.resize(m_Solver.size());
    for (size_t i = 0; i < m_Solver.size(); ++i) {
        m_Order[i] = static_cast<int>(i);
        m_Depths[i] = Depth(m_Solver[i].transform);
    }
    std::sort(m_Order.begin(), m_Order.end(), [this](int _A, int _B) {
        const int a = m_Depths[static_cast<size_t>(_A)], b = m_Depths[static_cast<size_t>(_B)];
        return a != b ? a < b : _A < _B;
    });
    for (int index : m_Order) {
        Body& body = m_Solver[static_cast<size_t>(index)];
        if (body.moved) {
            // The solver moves the mass centre, while the transform wants its origin, so the
            // turned offset is taken off: a centre at height 2 with an offset of 0.5 and no
            // rotation puts the origin at 1.5.
            body.transform->SetPositionAndRotation(body.center - body.rotation * body.localCenter, body.rotation);
        } else if (body.transform->GetPosition() != body.position0 || body.transform->GetRotation() != body.rotation0) {
            body.transform->SetPositionAndRotation(body.position0, body.rotation0);
        }
    }
}

} // namespace Engine
