/*
 * Answers ray and sphere queries over the registered colliders and moves the bodies by impulses.
 * Step copies the moving bodies into m_Solver, sorts the solid colliders into their parts and into
 * obstacles, gathers the joints, splits the bodies into islands that may touch, simulates the
 * awake islands in sub-steps and at last writes the transforms. Transforms stay as they were until
 * that end, because contact tests between bodies count on colliders lying where the step found
 * them. The solver works on m_Motion, indexed like m_Solver. Impulses kept in m_Memory and in the
 * joints start the next solve.
 */
#include "platform/physics/PhysicsWorld.h"
#include "platform/core/CreationOrder.h"
#include "platform/core/GameObject.h"
#include "platform/core/Layers.h"
#include "platform/math/Elementary.h"
#include "platform/math/Mathf.h"
#include "platform/math/Rotation.h"
#include "platform/physics/Joint.h"
#include "platform/physics/Rigidbody.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <span>

namespace Engine {

namespace {

// Bodies rest this far inside what carries them, so that their contacts hold from step to step.
constexpr float c_Slop = 0.005f;
// Of the remaining depth, the share pushed out in one sub-step.
constexpr float c_PushShare = 0.8f;
// Slower impacts do not bounce.
constexpr float c_BounceThreshold = 1.0f;
constexpr int c_SolverIterations = 8;
constexpr int c_MaxSubSteps = 16;
constexpr float c_MaxTravelPerSubStep = 0.1f;
// A long frame (a stall) is not simulated in full.
constexpr float c_MaxDeltaTime = 1.0f / 3.0f;
// Both speeds must stay below their limits for c_SleepDelay seconds before a body counts towards
// putting its island to sleep.
constexpr float c_SleepSpeed = 0.08f;
constexpr float c_SleepAngularSpeed = 0.12f;
constexpr float c_SleepDelay = 0.5f;
// How much of a sleeping body's shape may be lifted off before it notices the loss of support.
constexpr float c_SupportGap = 0.02f;
// Bodies whose boxes come this close may touch within a step.
constexpr float c_SweepMargin = 0.05f;
// Touches this alike (normals, and depth against the one in line between them) count as one.
constexpr float c_SameNormal = 0.9999f;
constexpr float c_SameDepth = 1e-4f;
// Of a joint's gap (or of how far it is past a limit), the share closed in one sub-step, and the
// fastest it is closed.
constexpr float c_JointStiffness = 0.2f;
constexpr float c_MaxJointCorrection = 5.0f;
// Rounds of moving joined bodies back together after each sub-step's move.
constexpr int c_JointRounds = 2;
// Limits are watched from this near (radians).
constexpr float c_LimitMargin = 0.1f;

// Null is accepted and gives false. A kinematic body gets no solver entry, which makes its
// colliders obstacles.
bool IsMoving(const Rigidbody* _Body) { return _Body && _Body->IsActiveAndEnabled() && !_Body->IsKinematic(); }

// A cheap first test that compares axis by axis, so it lets some misses near corners through but
// loses no touch. With extents of 1 and a radius of 1, a centre at (1.9, 1.9, 0) passes with gaps
// of 0.9, although the edge is about 1.27 away.
inline bool TouchesSphere(const Bounds& _Box, const Vector3& _Center, float _Radius)
{
    const Vector3 gap = glm::abs(_Center - _Box.center) - _Box.extents;
    return gap.x <= _Radius && gap.y <= _Radius && gap.z <= _Radius;
}

// Finds the smallest index of a set by following parents until an entry names itself, shortening
// the path on the way.
int FindRoot(std::vector<int>& _Parents, int _Index)
{
    while (_Parents[static_cast<size_t>(_Index)] != _Index) {
        int& parent = _Parents[static_cast<size_t>(_Index)];
        // Each visited entry is hung on its grandparent. With parents 3 to 2 to 1 to 0, a call for
        // 3 makes 3 point to 1, goes on from 1 and returns 0.
        parent = _Parents[static_cast<size_t>(parent)];
        _Index = parent;
    }
    return _Index;
}

// Counts the ancestors, so a transform without a parent has depth 0; WriteBack sorts by it.
int Depth(const Transform* _Transform)
{
    int depth = 0;
    for (const Transform* at = _Transform->GetParent(); at; at = at->GetParent()) ++depth;
    return depth;
}

} // namespace

// The order kept here decides the order of overlap results, which of two equally near ray hits
// wins and the order of parts and obstacles in the solver.
void PhysicsWorld::Add(Collider& _Collider) { InsertInCreationOrder(m_Colliders, _Collider); }

// Contact memory and the remembered supports outlive a step and would keep a dangling pointer. A
// sleeping body that rested on this collider looks for another support in the next step and wakes
// if it finds none.
void PhysicsWorld::Remove(Collider& _Collider)
{
    std::erase(m_Colliders, &_Collider);
    m_Memory.Forget(_Collider);
    for (Rigidbody* body : m_Bodies) {
        if (body->m_Support == &_Collider) body->m_Support = nullptr;
    }
}

void PhysicsWorld::Add(Rigidbody& _Body) { InsertInCreationOrder(m_Bodies, _Body); }

void PhysicsWorld::Remove(Rigidbody& _Body) { std::erase(m_Bodies, &_Body); }

void PhysicsWorld::Add(Joint& _Joint) { InsertInCreationOrder(m_Joints, _Joint); }

void PhysicsWorld::Remove(Joint& _Joint) { std::erase(m_Joints, &_Joint); }

// Returns the nearest hit in the mask; _Hit is left untouched when nothing is hit.
bool PhysicsWorld::Raycast(const Vector3& _Origin, const Vector3& _Direction, RaycastHit& _Hit, float _MaxDistance, uint32_t _LayerMask) const
{
    const Vector3 direction = Normalize(_Direction);
    // Written as a negation so that a NaN distance is refused as well.
    if (direction == VectorZero || !(_MaxDistance > 0.0f)) return false;
    bool found = false;
    float nearest = _MaxDistance;
    RaycastHit candidate;
    for (const Collider* collider : m_Colliders) {
        if (!LayerMask::Contains(_LayerMask, collider->GetGameObject()->GetLayer())) continue;
        // The best distance so far is handed on as the limit, so later colliders can give up
        // early. A later hit must be strictly nearer, which lets the earliest collider win a tie;
        // the first hit is taken even when it lies exactly at the limit.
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

// Finds the enabled body on the object itself or on its nearest ancestor that has one. It asks the
// components directly, so it also works outside a step, when m_Owners may be out of date.
Rigidbody* PhysicsWorld::BodyOf(const GameObject& _Object)
{
    for (const Transform* at = _Object.GetTransform(); at; at = at->GetParent()) {
        Rigidbody* body = at->GetGameObject()->GetComponent<Rigidbody>();
        if (body && body->IsActiveAndEnabled()) return body;
    }
    return nullptr;
}

// Gathers the body's solid colliders afresh through BodyOf, since the part lists hold only what
// the last step found. Triggers add no mass.
PhysicsWorld::BodyMass PhysicsWorld::MeasureBody(const Rigidbody& _Body) const
{
    std::vector<Collider*> colliders;
    for (Collider* collider : m_Colliders) {
        if (!collider->IsTrigger() && BodyOf(*collider->GetGameObject()) == &_Body) colliders.push_back(collider);
    }
    return BodyShape::Measure(colliders, _Body.GetTransform()->GetPosition(), _Body.m_Mass);
}

// The same search as BodyOf, but by binary search in m_Owners instead of asking for components. It
// is valid only after Step has filled and sorted that list.
Rigidbody* PhysicsWorld::OwnerOf(const GameObject& _Object) const
{
    for (const Transform* at = _Object.GetTransform(); at; at = at->GetParent()) {
        const GameObject* object = at->GetGameObject();
        // The comparison must match the one Step sorts with. Finding the first of equal entries,
        // together with the stable sort, picks the earlier body of two on one object.
        const auto found = std::lower_bound(m_Owners.begin(), m_Owners.end(), object,
                                            [](const auto& _Entry, const GameObject* _Wanted) { return std::less<const GameObject*>()(_Entry.first, _Wanted); });
        if (found != m_Owners.end() && found->first == object) return found->second;
    }
    return nullptr;
}

void PhysicsWorld::Step(float _DeltaTime)
{
    // The negated test also turns away a NaN time.
    if (!(_DeltaTime > 0.0f) || m_Bodies.empty()) return;
    const float deltaTime = std::min(_DeltaTime, c_MaxDeltaTime);

    // Who moves is settled once per step; bodies only move transforms, which changes none of it.
    m_Solver.clear();
    m_Owners.clear();
    for (Rigidbody* body : m_Bodies) {
        // Reset for bodies that do not move too, because an index below zero is how the rest of
        // the step tells them from solver entries.
        body->m_SolverIndex = -1;
        // Kinematic bodies are listed as owners as well. Without them the search would climb past
        // a kinematic body and give its colliders to a moving body further up.
        if (body->IsActiveAndEnabled()) m_Owners.emplace_back(body->GetGameObject(), body);
        if (!IsMoving(body)) continue;
        body->m_SolverIndex = static_cast<int>(m_Solver.size());
        Body entry{};
        entry.rigidbody = body;
        entry.transform = body->GetTransform();
        m_Solver.push_back(entry);
    }
    if (m_Solver.empty()) return;
    // By object; of two bodies on one object the first made counts, as BodyOf finds it.
    std::stable_sort(m_Owners.begin(), m_Owners.end(), [](const auto& _A, const auto& _B) { return std::less<const GameObject*>()(_A.first, _B.first); });

    // Colliders of moving bodies are their shapes, grouped by body; every other one (static, or
    // a kinematic body's) is an obstacle.
    m_Obstacles.clear();
    m_Parts.clear();
    for (Collider* collider : m_Colliders) {
        if (collider->IsTrigger()) continue;
        const Rigidbody* owner = OwnerOf(*collider->GetGameObject());
        if (owner && owner->m_SolverIndex >= 0) {
            m_Parts.push_back({collider, collider->GetBounds(), owner->m_SolverIndex});
            // Here partCount is a plain count; the loops below turn the counts into start
            // positions and then use the field as a fill cursor.
            ++m_Solver[static_cast<size_t>(owner->m_SolverIndex)].partCount;
        } else {
            m_Obstacles.push_back({collider, collider->GetBounds()});
        }
    }
    // A counting sort. Counts of 2, 0 and 3 give the starts 0, 2 and 2, and the counts go back to
    // zero so that the next loop can count up again while it places the parts.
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

    // PrepareBody appends each body's samples to m_Placed, so it has to start empty.
    m_Placed.clear();
    for (Body& body : m_Solver) PrepareBody(body);
    m_Motion.resize(m_Solver.size() + 1);
    // The entry after the last body stands for obstacles and fixed points. It is at rest with no
    // inverse mass, and the rows against it have zero spin on that side, so the solver can update
    // both sides without a branch.
    m_Motion.back() = {VectorZero, 0.0f, VectorZero};

    // Joints need the centres of mass PrepareBody has set, and BuildIslands needs the joint rows
    // to connect bodies and to pass support along.
    GatherJoints();
    m_NextMemory.Clear();
    BuildIslands(deltaTime);
    // During the islands m_Memory is read as last step's impulses while m_NextMemory collects the
    // new ones, so they trade places only now. Index comes after the swap and before the next
    // lookups.
    std::swap(m_Memory, m_NextMemory);
    m_Memory.Index();
    WriteBack();
}

// Fills a solver entry from the body and its transform. Its parts must already be grouped, since
// firstPart and partCount select the colliders that make up the shape.
void PhysicsWorld::PrepareBody(Body& _Body)
{
    Rigidbody& rigidbody = *_Body.rigidbody;
    _Body.position0 = _Body.transform->GetPosition();
    _Body.rotation0 = _Body.transform->GetRotation();

    m_BodyColliders.clear();
    for (size_t i = _Body.firstPart; i < _Body.firstPart + _Body.partCount; ++i) m_BodyColliders.push_back(m_Parts[i].collider);
    if (!rigidbody.m_Shape) rigidbody.m_Shape = std::make_unique<BodyShape>();
    BodyShape& shape = *rigidbody.m_Shape;
    // This comes before m_Sleeping is read further down, so that a body woken here enters the
    // solver awake. A first build does not wake the body, as nothing has changed for it.
    if (!shape.IsCurrent(m_BodyColliders, _Body.position0, _Body.rotation0, rigidbody.m_Mass)) {
        // A sleeping body whose shape changed (grown, given another mesh, a collider moved or
        // added) moves again.
        if (shape.IsBuilt()) rigidbody.WakeUp();
        shape.Build(m_BodyColliders, _Body.position0, _Body.rotation0, rigidbody.m_Mass);
    }

    const glm::mat3 turn = glm::mat3_cast(_Body.rotation0);
    // The solver moves the centre of mass, not the transform's position; WriteBack turns one back
    // into the other.
    _Body.center0 = _Body.center = _Body.position0 + turn * shape.GetLocalCenter();
    _Body.rotation = _Body.rotation0;
    _Body.turn = turn;
    _Body.localCenter = shape.GetLocalCenter();
    _Body.inverseMass = shape.GetInverseMass();
    _Body.inverseInertiaLocal = shape.GetInverseInertia();
    // Takes the inverse inertia from the body's axes into world axes. It holds for this rotation
    // only, so whatever turns the body must work it out again.
    _Body.inverseInertia = turn * _Body.inverseInertiaLocal * glm::transpose(turn);
    _Body.reach = shape.GetReach();
    // Points into the shape's own storage, which must stay as it is until the step ends.
    _Body.samples = shape.GetSamples().data();
    _Body.sampleCount = shape.GetSamples().size();
    // Samples of all bodies share one array. A sample index used by the touch tests counts from
    // its start, so firstSample has to be taken off to reach the body's own samples.
    _Body.firstSample = m_Placed.size();
    m_Placed.resize(m_Placed.size() + _Body.sampleCount);

    _Body.velocity = rigidbody.m_Velocity;
    _Body.angularVelocity = rigidbody.m_AngularVelocity;
    _Body.acceleration = rigidbody.m_UseGravity ? m_Gravity : VectorZero;
    _Body.sleeping = rigidbody.m_Sleeping;
    _Body.jointed = false;
    _Body.moved = false;
    // Most of a sleeping body's samples are never asked for: they are worked out where needed.
    _Body.placed = false;
    if (!_Body.sleeping) PlaceSamples(_Body);
}

// Takes an index into the shared array and gives the same position either from the stored list or,
// for a body not placed yet, worked out on the spot.
Vector3 PhysicsWorld::SamplePosition(const Body& _Body, size_t _Sample) const
{
    return _Body.placed ? m_Placed[_Sample] : _Body.center + _Body.turn * _Body.samples[_Sample - _Body.firstSample].local;
}

// The placed flag stays set while the body moves on, so the positions grow stale and
// SimulateIsland calls this again for each later sub-step.
void PhysicsWorld::PlaceSamples(Body& _Body)
{
    for (size_t i = 0; i < _Body.sampleCount; ++i) m_Placed[_Body.firstSample + i] = _Body.center + _Body.turn * _Body.samples[i].local;
    _Body.placed = true;
}

// Works out how far each body may get, lists the obstacles near it, links bodies that may meet
// into islands and simulates those with an awake member.
void PhysicsWorld::BuildIslands(float _DeltaTime)
{
    const int count = static_cast<int>(m_Solver.size());
    m_Near.clear();
    for (Body& body : m_Solver) {
        // No point of the body moves faster than its centre's speed plus its spin times the reach.
        const float speed = body.sleeping ? 0.0f : glm::length(body.velocity) + glm::length(body.angularVelocity) * body.reach;
        // Acceleration is added to the velocity before the move, so with a single sub-step it
        // contributes its full product with the squared time: 10 over 0.02 seconds adds 0.004.
        // More sub-steps add less, so this is an upper bound.
        body.travel = speed * _DeltaTime + glm::length(body.acceleration) * _DeltaTime * _DeltaTime;
        Bounds box{body.center0, Vector3(0.0f)};
        for (size_t i = body.firstPart; i < body.firstPart + body.partCount; ++i) box.Encapsulate(m_Parts[i].bounds);
        body.partBox = box;
        body.sweep = {box.center, box.extents + Vector3(body.travel + c_SweepMargin)};
        // Each body owns a slice of m_Near, holding indices into m_Obstacles; the touch tests look
        // at nothing outside it.
        body.firstNear = m_Near.size();
        for (size_t i = 0; i < m_Obstacles.size(); ++i) {
            if (m_Obstacles[i].bounds.Intersects(body.sweep)) m_Near.push_back(i);
        }
        body.nearCount = m_Near.size() - body.firstNear;
    }

    // Has to follow the sweeps and near lists it searches, and to precede the pairs, since a pair
    // is skipped while both bodies sleep.
    WakeUnsupported();

    // Bodies whose sweeps meet, found along x; pairs of sleeping bodies stay apart.
    m_Order.resize(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) m_Order[static_cast<size_t>(i)] = i;
    std::sort(m_Order.begin(), m_Order.end(), [this](int _A, int _B) {
        const float a = m_Solver[static_cast<size_t>(_A)].sweep.Min().x, b = m_Solver[static_cast<size_t>(_B)].sweep.Min().x;
        // The index breaks ties, so that equal positions give the same order on every run.
        return a != b ? a < b : _A < _B;
    });
    m_Pairs.clear();
    for (size_t i = 0; i < m_Order.size(); ++i) {
        const Body& a = m_Solver[static_cast<size_t>(m_Order[i])];
        const float end = a.sweep.Max().x;
        for (size_t j = i + 1; j < m_Order.size(); ++j) {
            const Body& b = m_Solver[static_cast<size_t>(m_Order[j])];
            // Bodies come in order of their lower x, so the first one that starts beyond this end
            // rules out the rest. If a spans 0 to 2, a body starting at 2.5 ends the search.
            if (b.sweep.Min().x > end) break;
            if ((a.sleeping && b.sleeping) || !a.sweep.Intersects(b.sweep)) continue;
            // Stored with the smaller index first, so the order in which two bodies are tested
            // does not depend on which lies further left.
            m_Pairs.emplace_back(std::min(m_Order[i], m_Order[j]), std::max(m_Order[i], m_Order[j]));
        }
    }

    // Islands: bodies that may touch within the step, through any chain of pairs.
    m_Islands.resize(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) m_Islands[static_cast<size_t>(i)] = i;
    auto join = [this](int _A, int _B) {
        const int ra = FindRoot(m_Islands, _A), rb = FindRoot(m_Islands, _B);
        // The smaller root stays the root, so a parent's index is never larger than its child's;
        // the flattening below depends on it.
        if (ra != rb) m_Islands[static_cast<size_t>(std::max(ra, rb))] = std::min(ra, rb);
    };
    for (const auto& [a, b] : m_Pairs) join(a, b);
    // Joined bodies move together, asleep or not.
    for (const JointRows& rows : m_JointRows) {
        // A joint to a fixed point or a kinematic body links nothing, or everything hung on the
        // same wall would become one island.
        if (rows.b >= 0) join(rows.a, rows.b);
    }
    // Makes each entry name its root directly, as the island lookup reads it only once. Going
    // upwards works because a parent has a smaller index and has already been flattened.
    for (int i = 0; i < count; ++i) FindRoot(m_Islands, i);
    m_Members.resize(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) m_Members[static_cast<size_t>(i)] = i;
    auto island = [this](int _Body) { return m_Islands[static_cast<size_t>(_Body)]; };
    // Members, pairs and joints are all sorted by the same island number, so the loop below can
    // cut out an island's three ranges in one walk. Ties keep a fixed order.
    std::sort(m_Members.begin(), m_Members.end(), [&](int _A, int _B) { return island(_A) != island(_B) ? island(_A) < island(_B) : _A < _B; });
    std::sort(m_Pairs.begin(), m_Pairs.end(), [&](const auto& _A, const auto& _B) {
        if (island(_A.first) != island(_B.first)) return island(_A.first) < island(_B.first);
        return _A < _B;
    });
    std::stable_sort(m_JointRows.begin(), m_JointRows.end(), [&](const JointRows& _A, const JointRows& _B) { return island(_A.a) < island(_B.a); });

    size_t pair = 0, joint = 0;
    for (size_t start = 0; start < m_Members.size();) {
        const int root = island(m_Members[start]);
        size_t end = start;
        bool awake = false;
        for (; end < m_Members.size() && island(m_Members[end]) == root; ++end) {
            if (!m_Solver[static_cast<size_t>(m_Members[end])].sleeping) awake = true;
        }
        const size_t firstPair = pair, firstJoint = joint;
        while (pair < m_Pairs.size() && island(m_Pairs[pair].first) == root) ++pair;
        while (joint < m_JointRows.size() && island(m_JointRows[joint].a) == root) ++joint;
        // One awake member wakes the whole island. An island that is wholly asleep is skipped, its
        // bodies stay unmoved and its contact impulses are not carried over.
        if (awake) {
            for (size_t k = start; k < end; ++k) {
                Body& body = m_Solver[static_cast<size_t>(m_Members[k])];
                if (body.sleeping) {
                    body.rigidbody->WakeUp();
                    body.sleeping = false;
                }
            }
            SimulateIsland({start, end - start, firstPair, pair - firstPair, firstJoint, joint - firstJoint}, _DeltaTime);
        }
        start = end;
    }
}

// A sleeping body wakes once nothing holds it up any more: nothing within a small gap of its
// shape, an obstacle or another body (either may be the one whose points sink into the other, as
// a wide box on a small one), and no joint to something that is held. What held it last time is
// asked first.
void PhysicsWorld::WakeUnsupported()
{
    m_Supported.assign(m_Solver.size(), 0);
    for (size_t i = 0; i < m_Solver.size(); ++i) {
        const Body& body = m_Solver[i];
        if (body.sleeping) m_Supported[i] = FindSupport(static_cast<int>(i));
    }
    // Held through joints: by a fixed point or by a body that is held.
    for (bool changed = true; changed;) {
        changed = false;
        for (const JointRows& rows : m_JointRows) {
            const size_t a = static_cast<size_t>(rows.a);
            if (rows.b < 0) {
                changed = changed || !m_Supported[a];
                m_Supported[a] = 1;
                continue;
            }
            const size_t b = static_cast<size_t>(rows.b);
            if (m_Supported[a] != m_Supported[b] && (m_Supported[a] || !m_Solver[a].sleeping || m_Supported[b] || !m_Solver[b].sleeping)) {
                m_Supported[a] = m_Supported[b] = 1;
                changed = true;
            }
        }
    }
    // Waking waits until the marks are final, so that a body held through a long chain is not
    // woken too early.
    for (size_t i = 0; i < m_Solver.size(); ++i) {
        Body& body = m_Solver[i];
        if (body.sleeping && !m_Supported[i]) {
            body.rigidbody->WakeUp();
            body.sleeping = false;
        }
    }
}

// Tells whether anything lies within the support gap of the body, and remembers the collider
// found.
bool PhysicsWorld::FindSupport(int _Body)
{
    const Body& body = m_Solver[static_cast<size_t>(_Body)];
    // A reference into the Rigidbody, so that what is assigned below is still known in the next
    // step.
    const Collider*& support = body.rigidbody->m_Support;
    const auto any = [](size_t, const Collider*, const ContactPoint&) { return true; };
    // Tests both ways round, because only the samples of the first body are tried against the
    // parts of the second.
    const auto touchBoth = [&](int _Other) { return TouchBody(_Body, _Other, c_SupportGap, any) || TouchBody(_Other, _Body, c_SupportGap, any); };
    if (support) {
        const Rigidbody* owner = OwnerOf(*support->GetGameObject());
        const int other = owner ? owner->m_SolverIndex : -1;
        // The remembered collider may by now belong to a moving body or be an obstacle, and each
        // needs its own test. For an obstacle the search is limited to that one collider.
        if (other >= 0 ? other != _Body && touchBoth(other) : TouchObstacles(_Body, c_SupportGap, c_SupportGap, any, support)) return true;
    }
    // The old support no longer holds, so obstacles are tried first and then the other bodies. The
    // reference must be cleared, as the loop over bodies runs only while it is null.
    support = nullptr;
    TouchObstacles(_Body, c_SupportGap, c_SupportGap, [&](size_t, const Collider* _Other, const ContactPoint&) {
        support = _Other;
        return true;
    });
    for (int other = 0; !support && other < static_cast<int>(m_Solver.size()); ++other) {
        if (other == _Body || !m_Solver[static_cast<size_t>(other)].sweep.Intersects(body.sweep) || !touchBoth(other)) continue;
        support = m_Parts[m_Solver[static_cast<size_t>(other)].firstPart].collider; // any of its parts names it
    }
    return support != nullptr;
}

// Tries each sample sphere of the body against its near obstacles and hands the touches to the
// visitor. A visitor that returns true ends the search, and the result says whether that happened.
// _Inflate enlarges the spheres themselves, while _Probe is passed on to SphereContact as a
// separate distance; a given _Only leaves out the other colliders.
template <class Visit>
bool PhysicsWorld::TouchObstacles(int _A, float _Probe, float _Inflate, Visit&& _Visit, const Collider* _Only)
{
    const Body& body = m_Solver[static_cast<size_t>(_A)];
    for (size_t s = body.firstSample; s < body.firstSample + body.sampleCount; ++s) {
        const Vector3 center = SamplePosition(body, s);
        const float radius = body.samples[s - body.firstSample].radius + _Inflate;
        for (size_t k = body.firstNear; k < body.firstNear + body.nearCount; ++k) {
            const Obstacle& obstacle = m_Obstacles[m_Near[k]];
            if (_Only && obstacle.collider != _Only) continue;
            // The box test has to include the probe, or contacts that are near but not yet
            // touching would be lost here.
            if (!TouchesSphere(obstacle.bounds, center, radius + _Probe)) continue;
            ContactPoint touch;
            if (obstacle.collider->SphereContact(center, radius, _Probe, touch) && _Visit(s, obstacle.collider, touch)) return true;
        }
    }
    return false;
}

// Body _B's parts stay where they were at the start of the step; _A's samples are taken into
// that frame and the contacts brought back.
template <class Visit>
bool PhysicsWorld::TouchBody(int _A, int _B, float _Inflate, Visit&& _Visit)
{
    // Callers that need contacts from both shapes call this twice with the bodies swapped, as it
    // uses the samples of _A and the parts of _B.
    const Body& a = m_Solver[static_cast<size_t>(_A)];
    const Body& b = m_Solver[static_cast<size_t>(_B)];
    // Every point of a shape lies within its reach of its centre of mass.
    const float apart = a.reach + b.reach + _Inflate;
    if (glm::dot(a.center - b.center, a.center - b.center) > apart * apart) return false;
    // Undoes the turn b has made since the start of the step. If b has only risen by 1, a sample
    // at height 3 is tested at height 2 against the collider's old place.
    const glm::mat3 toStart = glm::mat3_cast(b.rotation0) * glm::transpose(b.turn);
    const glm::mat3 fromStart = glm::transpose(toStart);
    for (size_t s = a.firstSample; s < a.firstSample + a.sampleCount; ++s) {
        const float radius = a.samples[s - a.firstSample].radius + _Inflate;
        const Vector3 offset = SamplePosition(a, s) - b.center;
        const float within = b.reach + radius;
        // A sample farther from b's centre than b's reach plus its own radius cannot touch any
        // part.
        if (glm::dot(offset, offset) > within * within) continue;
        const Vector3 center = b.center0 + toStart * offset;
        if (!TouchesSphere(b.partBox, center, radius)) continue;
        for (size_t p = b.firstPart; p < b.firstPart + b.partCount; ++p) {
            const Part& part = m_Parts[p];
            if (!TouchesSphere(part.bounds, center, radius)) continue;
            ContactPoint touch;
            if (!part.collider->SolidContact(center, radius, touch)) continue;
            // Points are turned about b's centre and moved along with it, while normals are only
            // turned. The depth needs no change, because the move is rigid.
            touch.point = b.center + fromStart * (touch.point - b.center0);
            touch.normal = fromStart * touch.normal;
            if (_Visit(s, part.collider, touch)) return true;
        }
    }
    return false;
}

// Records a touch of a sample of _A on a collider of _B, where a negative _B means an obstacle.
// Surface values are the mean of both colliders, so frictions of 0.2 and 0.6 give 0.4.
void PhysicsWorld::AddContact(int _A, int _B, size_t _Sample, const Collider* _Other, const ContactPoint& _Touch)
{
    const Body& body = m_Solver[static_cast<size_t>(_A)];
    const ShapeSample& sample = body.samples[_Sample - body.firstSample];
    Contact contact{};
    contact.a = _A;
    contact.b = _B;
    // Points to the motionless extra entry of m_Motion when there is no second body.
    contact.motionB = _B >= 0 ? _B : static_cast<int>(m_Solver.size());
    contact.contact = _Touch;
    // The sample is numbered within its body, not within the shared array, so the key still
    // matches in the next step when other bodies have come or gone.
    contact.key = {sample.owner, _Other, _Sample - body.firstSample};
    contact.friction = 0.5f * (sample.owner->GetFriction() + _Other->GetFriction());
    contact.bounce = 0.5f * (sample.owner->GetBounciness() + _Other->GetBounciness());
    // Rolling friction grows with the radius of the sample, so a sample without a radius gets
    // none.
    contact.rollingLever = 0.5f * (sample.owner->GetRollingFriction() + _Other->GetRollingFriction()) * sample.radius;
    m_Contacts.push_back(contact);
}

// Removes contacts that lie on a line between two others and add nothing to them. The contacts
// from _First on must come from one touch call, because samples are looked up by number alone,
// without the body.
void PhysicsWorld::DropInBetween(size_t _First)
{
    const size_t end = m_Contacts.size();
    // A contact between two others takes at least three.
    if (end - _First < 3) return;
    auto find = [&](const Contact& _Of, int _Sample) -> const Contact* {
        for (size_t i = _First; i < end; ++i) {
            const Contact& other = m_Contacts[i];
            if (other.key.sample == static_cast<size_t>(_Sample) && other.key.other == _Of.key.other) return &other;
        }
        return nullptr;
    };
    size_t kept = _First;
    for (size_t i = _First; i < end; ++i) {
        const Contact& contact = m_Contacts[i];
        const ShapeSample& sample = m_Solver[static_cast<size_t>(contact.a)].samples[contact.key.sample];
        bool redundant = false;
        if (sample.between[0] >= 0) {
            const Contact* low = find(contact, sample.between[0]);
            const Contact* high = low ? find(contact, sample.between[1]) : nullptr;
            if (high) {
                const Vector3& normal = contact.contact.normal;
                // The depth expected here if the surface is flat between both ends. With 0.010 and
                // 0.020 at a share of 0.5 that is 0.015: a contact of 0.01505 is dropped, one of
                // 0.0152 stays.
                const float depth = low->contact.depth + (high->contact.depth - low->contact.depth) * sample.share;
                redundant = glm::dot(low->contact.normal, normal) >= c_SameNormal && glm::dot(high->contact.normal, normal) >= c_SameNormal &&
                            std::abs(contact.contact.depth - depth) <= c_SameDepth;
            }
        }
        if (!redundant) {
            // Kept contacts slide down in place. The write position never passes i, so contacts
            // still to be looked at are intact.
            if (kept != i) m_Contacts[kept] = contact;
            ++kept;
        }
    }
    m_Contacts.resize(kept);
}

namespace {

// The speed of a's contact point relative to b's along the direction. Each turn vector is the arm
// crossed with the direction, so its product with the spin gives the share that turning adds at
// that point.
float Along(const Vector3& _VelocityA, const Vector3& _SpinA, const Vector3& _VelocityB, const Vector3& _SpinB, const Vector3& _Direction, const Vector3& _TurnA,
            const Vector3& _TurnB)
{
    return glm::dot(_VelocityA - _VelocityB, _Direction) + glm::dot(_SpinA, _TurnA) - glm::dot(_SpinB, _TurnB);
}

} // namespace

// The rows of a fresh contact, its bounce and its warm start.
void PhysicsWorld::PrepareContact(Contact& _Contact, const ContactMemory& _Memory)
{
    Body& a = m_Solver[static_cast<size_t>(_Contact.a)];
    Body* b = _Contact.b >= 0 ? &m_Solver[static_cast<size_t>(_Contact.b)] : nullptr;
    Motion& ma = m_Motion[static_cast<size_t>(_Contact.a)];
    Motion& mb = m_Motion[static_cast<size_t>(_Contact.motionB)];
    a.touched = true;
    // Arms run from the centres of mass to the contact point, since that is what the inertias
    // refer to.
    const Vector3 armA = _Contact.contact.point - a.center;
    Vector3 armB(0.0f);
    if (b) {
        b->touched = true;
        armB = _Contact.contact.point - b->center;
    }
    auto row = [&](Row& _Row, const Vector3& _Direction) {
        _Row.direction = _Direction;
        _Row.turnA = glm::cross(armA, _Direction);
        _Row.spinA = a.inverseInertia * _Row.turnA;
        // Sums how much a unit impulse changes the speed along the direction; the row's mass is
        // the inverse. With an inverse mass of 0.5 and an arm parallel to the direction nothing
        // turns, the mass is 2, and a change of speed of 3 takes an impulse of 6.
        float k = a.inverseMass + glm::dot(_Row.turnA, _Row.spinA);
        if (b) {
            _Row.turnB = glm::cross(armB, _Direction);
            _Row.spinB = b->inverseInertia * _Row.turnB;
            k += b->inverseMass + glm::dot(_Row.turnB, _Row.spinB);
        } else {
            _Row.turnB = _Row.spinB = VectorZero;
        }
        // A row that nothing can move gets mass 0 and then changes nothing in the solver.
        _Row.mass = k > 0.0f ? 1.0f / k : 0.0f;
        _Row.impulse = 0.0f;
    };
    const Vector3& normal = _Contact.contact.normal;
    row(_Contact.normal, normal);
    // Read from m_Motion, which already holds the warm starts of the joints and of the contacts
    // prepared before this one.
    const Vector3 relative = ma.velocity + glm::cross(ma.angularVelocity, armA) - (mb.velocity + glm::cross(mb.angularVelocity, armB));
    const float approach = glm::dot(relative, normal);
    // The bounce is fixed before solving, from the speed of approach. An approach of -4 with a
    // bounce of 0.5 asks for 2 outwards, while one of -0.8 is below the threshold and asks for 0.
    _Contact.targetSpeed = approach < -c_BounceThreshold ? -_Contact.bounce * approach : 0.0f;
    const Vector3 slide = relative - normal * approach;
    // The first friction direction follows the sliding. Without sliding a coordinate axis is taken
    // that is not nearly parallel to the normal, so that the normalization below has something to
    // work on.
    const Vector3 side = glm::length(slide) > 1e-6f ? slide : (std::abs(normal.x) < 0.9f ? glm::cross(normal, VectorRight) : glm::cross(normal, VectorUp));
    const Vector3 tangent = glm::normalize(side - normal * glm::dot(side, normal));
    row(_Contact.tangents[0], tangent);
    row(_Contact.tangents[1], glm::cross(normal, tangent));
    // Rolling friction works against the spin of one side on the other.
    const Vector3 spin = ma.angularVelocity - mb.angularVelocity;
    const float spinSpeed = glm::length(spin);
    Row& rolling = _Contact.rolling;
    rolling.mass = rolling.impulse = 0.0f;
    // The rolling row turns but does not shift the bodies. Below this spin its axis is undefined,
    // so its mass stays 0 and the solver leaves it out.
    if (_Contact.rollingLever > 0.0f && spinSpeed > 1e-6f) {
        rolling.direction = spin / spinSpeed;
        rolling.spinA = a.inverseInertia * rolling.direction;
        float k = glm::dot(rolling.direction, rolling.spinA);
        rolling.spinB = VectorZero;
        if (b) {
            rolling.spinB = b->inverseInertia * rolling.direction;
            k += glm::dot(rolling.direction, rolling.spinB);
        }
        rolling.mass = k > 0.0f ? 1.0f / k : 0.0f;
    }
    // Warm start from what the same touch needed last time: stacks settle instead of trembling.
    const ContactImpulses* memory = _Memory.Find(_Contact.key);
    // Old impulses are used only if the normal has turned by less than about 18 degrees; otherwise
    // they would push the wrong way.
    if (!memory || glm::dot(memory->normal, normal) <= 0.95f) return;
    _Contact.normal.impulse = memory->normalImpulse;
    const float limit = _Contact.friction * _Contact.normal.impulse;
    // Friction is remembered as a world vector, because the tangents may point elsewhere this
    // time. It is projected onto the new ones and held to the limit of the normal impulse.
    for (Row& t : _Contact.tangents) t.impulse = std::clamp(glm::dot(memory->friction, t.direction), -limit, limit);
    if (rolling.mass > 0.0f) {
        const float rollingLimit = _Contact.rollingLever * _Contact.normal.impulse;
        rolling.impulse = std::clamp(glm::dot(memory->rolling, rolling.direction), -rollingLimit, rollingLimit);
    }
    const Vector3 impulse = normal * _Contact.normal.impulse + _Contact.tangents[0].direction * _Contact.tangents[0].impulse + _Contact.tangents[1].direction * _Contact.tangents[1].impulse;
    // The impulses a row starts with must already be in the velocities, as the solver applies only
    // the change from them. The normal points towards a, so b receives the opposite.
    ma.velocity += impulse * ma.inverseMass;
    ma.angularVelocity += a.inverseInertia * glm::cross(armA, impulse);
    if (b) {
        mb.velocity -= impulse * mb.inverseMass;
        mb.angularVelocity -= b->inverseInertia * glm::cross(armB, impulse);
    }
    if (rolling.mass > 0.0f) {
        ma.angularVelocity += rolling.spinA * rolling.impulse;
        mb.angularVelocity -= rolling.spinB * rolling.impulse;
    }
}

namespace {

// The matrix whose product with a vector u is the cross product of _V and u. The constructor takes
// its values column by column.
glm::mat3 Skew(const Vector3& _V) { return glm::mat3(0.0f, _V.z, -_V.y, -_V.z, 0.0f, _V.x, _V.y, -_V.x, 0.0f); }

// The target of a limit row, for the room _Room left to the limit (radians; negative: past it):
// close at most the room within the sub-step, and come back from past it gradually.
float LimitTarget(float _Room, float _SubStep) { return _Room > 0.0f ? -_Room / _SubStep : -c_JointStiffness * _Room / _SubStep; }

// The turn of _Rotation about _Axis (of unit length), in -pi..pi: the twist of its swing-twist
// decomposition.
float TwistAngle(Quaternion _Rotation, const Vector3& _Axis)
{
    // A quaternion and its negative are the same rotation, and a positive w keeps the angle within
    // half a turn. A quarter turn stored with w and axis part both at -0.707 becomes 0.707 in
    // both, and twice the arc tangent of pi / 4 gives pi / 2.
    if (_Rotation.w < 0.0f) _Rotation = -_Rotation;
    return 2.0f * Mathf::Atan2(glm::dot(Vector3(_Rotation.x, _Rotation.y, _Rotation.z), _Axis), _Rotation.w);
}

} // namespace

// False for two bodies whose joint switches off their collision. The binary search needs the
// sorting at the end of GatherJoints and the same order, smaller index first.
bool PhysicsWorld::Collide(int _A, int _B) const
{
    return m_Unpaired.empty() || !std::binary_search(m_Unpaired.begin(), m_Unpaired.end(), std::pair(std::min(_A, _B), std::max(_A, _B)));
}

// The joints that hold a moving body this step, with their points on the bodies as they are at
// the step's start.
void PhysicsWorld::GatherJoints()
{
    m_JointRows.clear();
    m_Unpaired.clear();
    for (Joint* joint : m_Joints) {
        if (joint->m_AutoConfigure) joint->Configure();
        if (!joint->IsHolding()) continue;
        const Rigidbody* own = joint->GetBody();
        const Rigidbody* connected = joint->GetConnected();
        const int a = own->m_SolverIndex;
        const int b = connected ? connected->m_SolverIndex : -1;
        // A joint needs a moving body on its own side and two different ends to have anything to
        // solve.
        if (a < 0 || a == b) continue;
        JointRows rows{};
        rows.joint = joint;
        rows.a = a;
        rows.b = b;
        rows.motionB = b >= 0 ? b : static_cast<int>(m_Solver.size());
        Body& bodyA = m_Solver[static_cast<size_t>(a)];
        bodyA.jointed = true;
        // The anchor is taken into the body's axes relative to its centre of mass, so that later
        // sub-steps can place it from the solver's centre and turn without asking the transform.
        rows.localA = Inverse(bodyA.rotation0) * (joint->GetTransform()->TransformPoint(joint->m_Anchor) - bodyA.center0);
        const Transform* other = connected ? connected->GetTransform() : nullptr;
        // Without a connected body the connected anchor is already a point in the world.
        const Vector3 point = other ? other->TransformPoint(joint->m_ConnectedAnchor) : joint->m_ConnectedAnchor;
        if (b >= 0) {
            Body& bodyB = m_Solver[static_cast<size_t>(b)];
            bodyB.jointed = true;
            rows.localB = Inverse(bodyB.rotation0) * (point - bodyB.center0);
            if (!joint->m_EnableCollision) m_Unpaired.emplace_back(std::min(a, b), std::max(a, b));
        } else {
            // Against something that does not move, localB holds a world point instead of a body
            // arm, and the rotation is frozen for the step. Code using it has to ask whether b is
            // present.
            rows.localB = point;
            rows.still = other ? other->GetRotation() : QuaternionIdentity;
        }
        rows.axis = Normalize(joint->m_Axis);
        if (rows.axis == VectorZero) rows.axis = VectorRight;
        rows.rest = NormalizeQuat(joint->m_RestRotation);
        const Joint::Limits limits = joint->GetLimits();
        rows.hinge = limits.hinge;
        rows.swing = limits.swing;
        rows.twistMin = limits.twistMin;
        rows.twistMax = limits.twistMax;
        m_JointRows.push_back(rows);
    }
    std::sort(m_Unpaired.begin(), m_Unpaired.end());
}

// The inverse of the mass matrix of a point on both bodies: the impulse that changes their
// points' relative velocity by a given vector.
glm::mat3 PhysicsWorld::PointMass(const Body& _A, const Body* _B, const Vector3& _ArmA, const Vector3& _ArmB)
{
    // A unit impulse shifts a body by its inverse mass and also turns it, which moves the point by
    // the arm crossed with that turn; the product of both skew matrices gives this second part. An
    // anchor at the centre of mass of a body with inverse mass 0.5 gives 0.5 on the diagonal and 2
    // after inverting.
    const glm::mat3 skewA = Skew(_ArmA);
    glm::mat3 mass = glm::mat3(_A.inverseMass) - skewA * _A.inverseInertia * skewA;
    if (_B) {
        const glm::mat3 skewB = Skew(_ArmB);
        mass += glm::mat3(_B->inverseMass) - skewB * _B->inverseInertia * skewB;
    }
    return glm::inverse(mass);
}

// Sets up a joint for one sub-step from the bodies as they now stand and applies its old impulses
// to m_Motion. It must run after the velocities are copied there and before SolveJoint.
void PhysicsWorld::PrepareJoint(JointRows& _Rows, float _SubStep)
{
    const Body& a = m_Solver[static_cast<size_t>(_Rows.a)];
    const Body* b = _Rows.b >= 0 ? &m_Solver[static_cast<size_t>(_Rows.b)] : nullptr;
    Motion& ma = m_Motion[static_cast<size_t>(_Rows.a)];
    Motion& mb = m_Motion[static_cast<size_t>(_Rows.motionB)];

    // The point: one block of three rows.
    _Rows.armA = a.turn * _Rows.localA;
    _Rows.armB = b ? b->turn * _Rows.localB : VectorZero;
    // Runs from a's anchor to b's. Point impulses are added to b and taken from a.
    const Vector3 gap = (b ? b->center + _Rows.armB : _Rows.localB) - (a.center + _Rows.armA);
    _Rows.spinA = a.inverseInertia * Skew(_Rows.armA);
    _Rows.spinB = b ? b->inverseInertia * Skew(_Rows.armB) : glm::mat3(0.0f);
    _Rows.pointMass = PointMass(a, b, _Rows.armA, _Rows.armB);
    // The wanted velocity of b's point relative to a's, against the gap. A gap of 0.01 with a
    // sub-step of 0.02 asks for 0.1; the cap below keeps a joint that is torn far apart from
    // snapping shut.
    _Rows.pointTarget = gap * (-c_JointStiffness / _SubStep);
    const float correction = glm::length(_Rows.pointTarget);
    if (correction > c_MaxJointCorrection) _Rows.pointTarget *= c_MaxJointCorrection / correction;

    // The turning rows.
    const Quaternion restB = (b ? b->rotation : _Rows.still) * _Rows.rest;
    const Vector3 axisA = a.rotation * _Rows.axis, axisB = restB * _Rows.axis;
    // Rows are chosen anew in each sub-step, at most four: two for a hinge or one for swing, and
    // one for each twist limit.
    _Rows.turnCount = 0;
    auto turn = [&](const Vector3& _Axis, float _Target, float _Low, float _High) {
        JointRows::Turn& row = _Rows.turns[_Rows.turnCount++];
        row.axis = _Axis;
        row.spinA = a.inverseInertia * _Axis;
        row.spinB = b ? b->inverseInertia * _Axis : VectorZero;
        const float k = glm::dot(_Axis, row.spinA) + glm::dot(_Axis, row.spinB);
        row.mass = k > 0.0f ? 1.0f / k : 0.0f;
        row.target = _Target;
        row.low = _Low;
        row.high = _High;
        // The stored turning impulse is a single world vector, since the set of rows may differ
        // from last time. Each row takes its share along its own axis, within its bounds.
        row.impulse = std::clamp(glm::dot(_Rows.joint->m_TurnImpulse, _Axis), _Low, _High);
    };
    if (_Rows.hinge) {
        // Both axes kept in line: no turning across the hinge's axis.
        const Vector3 across = glm::cross(axisB, axisA);
        const Vector3 first = glm::normalize(std::abs(axisA.x) < 0.9f ? glm::cross(axisA, VectorRight) : glm::cross(axisA, VectorUp));
        const Vector3 second = glm::cross(axisA, first);
        // The cross product is the turn by which a's axis has left b's. Each direction takes out
        // its part of it, and no bound is set because a hinge resists both ways.
        for (const Vector3& direction : {first, second}) turn(direction, -c_JointStiffness / _SubStep * glm::dot(across, direction), -INFINITY, INFINITY);
    } else if (_Rows.swing >= 0.0f) {
        const Vector3 side = glm::cross(axisB, axisA);
        const float length = glm::length(side);
        // The arc tangent of sine and cosine covers angles from 0 to pi; a negative swing limit
        // skips this branch.
        const float swing = Mathf::Atan2(length, glm::dot(axisA, axisB));
        // The row turns a back towards b's axis and cannot pull it outwards, as its impulse starts
        // at 0. With 0.05 of room and a sub-step of 0.02 the target is -2.5, so slower approaches
        // are left alone; at 0.05 past the limit it is 0.5 back inwards.
        if (length > 1e-6f && swing > _Rows.swing - c_LimitMargin) turn(-side / length, LimitTarget(_Rows.swing - swing, _SubStep), 0.0f, INFINITY);
    }
    // A minimum above the maximum means no twist limit. In a range narrower than the margins both
    // rows can be active together.
    if (_Rows.twistMin <= _Rows.twistMax) {
        const float twist = TwistAngle(Inverse(restB) * a.rotation, _Rows.axis);
        if (twist < _Rows.twistMin + c_LimitMargin) turn(axisA, LimitTarget(twist - _Rows.twistMin, _SubStep), 0.0f, INFINITY);
        if (twist > _Rows.twistMax - c_LimitMargin) turn(-axisA, LimitTarget(_Rows.twistMax - twist, _SubStep), 0.0f, INFINITY);
    }

    // Warm start from the last solve.
    _Rows.pointImpulse = _Rows.joint->m_PointImpulse;
    // As with contacts, the starting impulse must be in the velocities before solving.
    ma.velocity -= _Rows.pointImpulse * ma.inverseMass;
    ma.angularVelocity -= _Rows.spinA * _Rows.pointImpulse;
    mb.velocity += _Rows.pointImpulse * mb.inverseMass;
    mb.angularVelocity += _Rows.spinB * _Rows.pointImpulse;
    for (int i = 0; i < _Rows.turnCount; ++i) {
        const JointRows::Turn& row = _Rows.turns[i];
        ma.angularVelocity += row.spinA * row.impulse;
        mb.angularVelocity -= row.spinB * row.impulse;
    }
}

// One pass over the joint. The turning rows come first and the point last, so that the anchors'
// relative velocity fits its target when this returns, which the turning rows would otherwise
// disturb.
void PhysicsWorld::SolveJoint(JointRows& _Rows)
{
    Motion& a = m_Motion[static_cast<size_t>(_Rows.a)];
    Motion& b = m_Motion[static_cast<size_t>(_Rows.motionB)];
    for (int i = 0; i < _Rows.turnCount; ++i) {
        JointRows::Turn& row = _Rows.turns[i];
        const float along = glm::dot(a.angularVelocity - b.angularVelocity, row.axis);
        const float before = row.impulse;
        // The running total is clamped, not the change, so a later pass can take back what an
        // earlier one gave too much.
        row.impulse = std::clamp(before + (row.target - along) * row.mass, row.low, row.high);
        a.angularVelocity += row.spinA * (row.impulse - before);
        b.angularVelocity -= row.spinB * (row.impulse - before);
    }
    // The point's velocity on b's side less a's.
    const Vector3 apart = b.velocity + glm::cross(b.angularVelocity, _Rows.armB) - a.velocity - glm::cross(a.angularVelocity, _Rows.armA);
    // Solves the three directions of the point at once. A point may be pulled as well as pushed,
    // so there is no clamp.
    const Vector3 impulse = _Rows.pointMass * (_Rows.pointTarget - apart);
    _Rows.pointImpulse += impulse;
    a.velocity -= impulse * a.inverseMass;
    a.angularVelocity -= _Rows.spinA * impulse;
    b.velocity += impulse * b.inverseMass;
    b.angularVelocity += _Rows.spinB * impulse;
}

// Turns the body by a small world-space rotation vector in radians. This is a first-order step,
// which normalizing keeps a rotation. The matrix and the world inertia follow the quaternion and
// must be renewed with it.
void PhysicsWorld::TurnBy(Body& _Body, const Vector3& _By)
{
    _Body.rotation = NormalizeQuat(_Body.rotation + (Quaternion(0.0f, _By.x, _By.y, _By.z) * _Body.rotation) * 0.5f);
    _Body.turn = glm::mat3_cast(_Body.rotation);
    _Body.inverseInertia = _Body.turn * _Body.inverseInertiaLocal * glm::transpose(_Body.turn);
}

// What is left of the joints' gaps after the sub-step's move is closed by moving the bodies as an
// impulse would (shared by their masses and inertias), a few rounds so that chains settle.
void PhysicsWorld::ProjectJoints(std::span<JointRows> _Joints)
{
    for (int round = 0; round < c_JointRounds; ++round) {
        for (const JointRows& rows : _Joints) {
            Body& a = m_Solver[static_cast<size_t>(rows.a)];
            Body* b = rows.b >= 0 ? &m_Solver[static_cast<size_t>(rows.b)] : nullptr;
            // The arms are worked out again for each joint and round, since the joints before may
            // have moved the same bodies.
            const Vector3 armA = a.turn * rows.localA, armB = b ? b->turn * rows.localB : VectorZero;
            const Vector3 gap = (b ? b->center + armB : rows.localB) - (a.center + armA);
            if (glm::dot(gap, gap) < 1e-12f) continue;
            // Uses the gap where SolveJoint uses a velocity, so positions change and velocities do
            // not. With two inverse masses of 1 and both anchors at the centres, a gap of 0.02
            // gives a shift of 0.01 to each body.
            const Vector3 shift = PointMass(a, b, armA, armB) * gap;
            a.center += shift * a.inverseMass;
            TurnBy(a, a.inverseInertia * glm::cross(armA, shift));
            if (b) {
                b->center -= shift * b->inverseMass;
                TurnBy(*b, -(b->inverseInertia * glm::cross(armB, shift)));
            }
        }
    }
}

// Adds the turning rows up into one vector, from which PrepareJoint takes its shares in the next
// sub-step or step.
void PhysicsWorld::StoreJoint(const JointRows& _Rows)
{
    Vector3 turn(0.0f);
    for (int i = 0; i < _Rows.turnCount; ++i) turn += _Rows.turns[i].axis * _Rows.turns[i].impulse;
    _Rows.joint->m_PointImpulse = _Rows.pointImpulse;
    _Rows.joint->m_TurnImpulse = turn;
}

// Runs an island through the step: forces, contacts, solving, moving, then pushing out of what
// depth is left. Results go to the Rigidbody at the end, but the transforms are left to WriteBack.
void PhysicsWorld::SimulateIsland(const IslandRange& _Island, float _DeltaTime)
{
    const std::span<JointRows> joints(m_JointRows.data() + _Island.firstJoint, _Island.jointCount);
    auto member = [&](size_t _K) -> Body& { return m_Solver[static_cast<size_t>(m_Members[_Island.firstMember + _K])]; };
    float travel = 0.0f;
    for (size_t k = 0; k < _Island.memberCount; ++k) travel = std::max(travel, member(k).travel);
    // The fastest member decides for the whole island, because contacts and joints tie the bodies
    // to the same sub-step.
    const int subSteps = std::clamp(static_cast<int>(std::ceil(travel / c_MaxTravelPerSubStep)), 1, c_MaxSubSteps);
    const float h = _DeltaTime / static_cast<float>(subSteps);

    auto bodyOf = [this](int _Index) -> Body* { return _Index >= 0 ? &m_Solver[static_cast<size_t>(_Index)] : nullptr; };
    auto solve = [](Row& _Row, Motion& _A, Motion& _B, float _Target, float _Low, float _High) {
        const float along = Along(_A.velocity, _A.angularVelocity, _B.velocity, _B.angularVelocity, _Row.direction, _Row.turnA, _Row.turnB);
        const float before = _Row.impulse;
        // Clamping the sum of the impulses instead of the single change lets later iterations
        // correct earlier ones while the total keeps its bounds.
        _Row.impulse = std::clamp(before + (_Target - along) * _Row.mass, _Low, _High);
        const float change = _Row.impulse - before;
        _A.velocity += _Row.direction * (change * _A.inverseMass);
        _A.angularVelocity += _Row.spinA * change;
        _B.velocity -= _Row.direction * (change * _B.inverseMass);
        _B.angularVelocity -= _Row.spinB * change;
    };
    const auto add = [this](size_t _Sample, const Collider* _Other, const ContactPoint& _Touch, int _A, int _B) {
        AddContact(_A, _B, _Sample, _Other, _Touch);
        // False keeps the touch search going, so that all contacts are collected.
        return false;
    };

    for (int step = 0; step < subSteps; ++step) {
        m_Contacts.clear();
        for (size_t k = 0; k < _Island.memberCount; ++k) {
            Body& body = member(k);
            Rigidbody& rigidbody = *body.rigidbody;
            body.velocity += body.acceleration * h;
            // Dividing instead of subtracting keeps large drags from reversing the motion. A drag
            // of 5 with a sub-step of 0.02 leaves 1 / 1.1 of the speed, and a negative drag counts
            // as 0.
            body.velocity *= 1.0f / (1.0f + std::max(rigidbody.m_Drag, 0.0f) * h);
            body.angularVelocity *= 1.0f / (1.0f + std::max(rigidbody.m_AngularDrag, 0.0f) * h);
            body.touched = false;
            body.push = VectorZero;
            // In the first sub-step the samples still stand where PrepareBody put them; only
            // bodies that were asleep then have none yet.
            if (step > 0 || !body.placed) PlaceSamples(body);
            // Looks as far ahead as the body's farthest point can move in this sub-step, plus a
            // small margin, so that an obstacle is found before it is entered.
            const float probe = (glm::length(body.velocity) + glm::length(body.angularVelocity) * body.reach) * h + 0.05f;
            const int index = m_Members[_Island.firstMember + k];
            const size_t from = m_Contacts.size();
            TouchObstacles(index, probe, 0.0f, [&](size_t _Sample, const Collider* _Other, const ContactPoint& _Touch) { return add(_Sample, _Other, _Touch, index, -1); });
            DropInBetween(from);
        }
        for (size_t p = _Island.firstPair; p < _Island.firstPair + _Island.pairCount; ++p) {
            const int first = m_Pairs[p].first, second = m_Pairs[p].second;
            if (!Collide(first, second)) continue;
            // Each direction is thinned out by itself, because the two bodies number their samples
            // independently and equal numbers would be confused.
            size_t from = m_Contacts.size();
            TouchBody(first, second, 0.0f, [&](size_t _Sample, const Collider* _Other, const ContactPoint& _Touch) { return add(_Sample, _Other, _Touch, first, second); });
            DropInBetween(from);
            from = m_Contacts.size();
            TouchBody(second, first, 0.0f, [&](size_t _Sample, const Collider* _Other, const ContactPoint& _Touch) { return add(_Sample, _Other, _Touch, second, first); });
            DropInBetween(from);
        }

        // Sequential impulses: friction within the cone of the normal impulse found so far,
        // normal impulses that only push.
        for (size_t k = 0; k < _Island.memberCount; ++k) {
            const Body& body = member(k);
            // Copied after gravity and drag, so the solver sees the velocities the bodies would
            // move with if nothing held them.
            m_Motion[static_cast<size_t>(m_Members[_Island.firstMember + k])] = {body.velocity, body.inverseMass, body.angularVelocity};
        }
        // The first sub-step starts from the impulses of the last step, later ones from the
        // sub-step just before.
        const ContactMemory& memory = step == 0 ? m_Memory : m_SubStepMemory;
        for (JointRows& rows : joints) PrepareJoint(rows, h);
        for (Contact& contact : m_Contacts) PrepareContact(contact, memory);
        for (int iteration = 0; iteration < c_SolverIterations; ++iteration) {
            for (JointRows& rows : joints) SolveJoint(rows);
            for (Contact& contact : m_Contacts) {
                Motion& a = m_Motion[static_cast<size_t>(contact.a)];
                Motion& b = m_Motion[static_cast<size_t>(contact.motionB)];
                // Friction is solved before the normal and is bounded by the normal impulse found
                // so far. A new contact therefore gets no friction in its first iteration, and the
                // normal row has the last word on sinking in.
                const float limit = contact.friction * contact.normal.impulse;
                for (Row& tangent : contact.tangents) solve(tangent, a, b, 0.0f, -limit, limit);
                if (contact.rolling.mass > 0.0f) {
                    Row& rolling = contact.rolling;
                    const float rollingLimit = contact.rollingLever * contact.normal.impulse;
                    const float along = glm::dot(a.angularVelocity - b.angularVelocity, rolling.direction);
                    const float before = rolling.impulse;
                    rolling.impulse = std::clamp(before - along * rolling.mass, -rollingLimit, rollingLimit);
                    a.angularVelocity += rolling.spinA * (rolling.impulse - before);
                    b.angularVelocity -= rolling.spinB * (rolling.impulse - before);
                }
                solve(contact.normal, a, b, contact.targetSpeed, 0.0f, INFINITY);
            }
        }
        for (size_t k = 0; k < _Island.memberCount; ++k) {
            Body& body = member(k);
            const Motion& motion = m_Motion[static_cast<size_t>(m_Members[_Island.firstMember + k])];
            body.velocity = motion.velocity;
            body.angularVelocity = motion.angularVelocity;
        }

        for (const JointRows& rows : joints) StoreJoint(rows);
        m_SubStepMemory.Clear();
        for (const Contact& contact : m_Contacts) {
            // Friction and rolling are kept as world vectors, since their directions are chosen
            // anew for the next contact.
            m_SubStepMemory.Add({contact.key, contact.contact.normal, contact.normal.impulse,
                                 contact.tangents[0].direction * contact.tangents[0].impulse + contact.tangents[1].direction * contact.tangents[1].impulse,
                                 contact.rolling.mass > 0.0f ? contact.rolling.direction * contact.rolling.impulse : VectorZero});
        }
        m_SubStepMemory.Index();

        for (size_t k = 0; k < _Island.memberCount; ++k) {
            Body& body = member(k);
            const float spin = glm::length(body.angularVelocity), maxSpin = std::max(body.rigidbody->m_MaxAngularVelocity, 0.0f);
            // A faster spin is scaled down before the body is turned, keeping its axis; a negative
            // maximum counts as 0 and stops the spin.
            if (spin > maxSpin) body.angularVelocity *= maxSpin / spin;
            // Moves with the solved velocity, not the one from before, so contacts and joints
            // already shape this move.
            body.center += body.velocity * h;
            const Vector3& w = body.angularVelocity;
            body.rotation = NormalizeQuat(body.rotation + (Quaternion(0.0f, w.x, w.y, w.z) * body.rotation) * (0.5f * h));
            body.turn = glm::mat3_cast(body.rotation);
            body.inverseInertia = body.turn * body.inverseInertiaLocal * glm::transpose(body.turn);
        }
        // Comes after all members have moved, because a joint's gap depends on both of its bodies.
        ProjectJoints(joints);

        // Push out of what is left of each depth, shared by the inverse masses, no faster than
        // each body allows.
        for (const Contact& contact : m_Contacts) {
            Body& a = m_Solver[static_cast<size_t>(contact.a)];
            Body* b = bodyOf(contact.b);
            const Vector3& normal = contact.contact.normal;
            // How far the velocities have already carried the bodies apart along the normal in
            // this sub-step, which need not be pushed again.
            const float closing = (b ? Along(a.velocity, a.angularVelocity, b->velocity, b->angularVelocity, normal, contact.normal.turnA, contact.normal.turnB)
                                     : Along(a.velocity, a.angularVelocity, VectorZero, VectorZero, normal, contact.normal.turnA, VectorZero)) * h;
            const Vector3 pushed = b ? a.push - b->push : a.push;
            // A depth of 0.02 with 0.003 already gained and nothing pushed leaves 0.012 beyond the
            // slop, of which 0.0096 is pushed now. Taking off earlier pushes keeps several
            // contacts on one face from each pushing the full depth.
            const float remaining = contact.contact.depth - closing - c_Slop - glm::dot(pushed, normal);
            if (remaining <= 0.0f) continue;
            // The lighter body gives way more: inverse masses of 3 and 1 split the push into 0.75
            // and 0.25. An obstacle leaves all of it to a.
            const float shareA = b ? a.inverseMass / (a.inverseMass + b->inverseMass) : 1.0f;
            a.push += normal * (remaining * c_PushShare * shareA);
            if (b) b->push -= normal * (remaining * c_PushShare * (1.0f - shareA));
        }
        bool allResting = true;
        for (size_t k = 0; k < _Island.memberCount; ++k) {
            Body& body = member(k);
            const float limit = std::max(body.rigidbody->m_MaxDepenetrationVelocity, 0.0f) * h;
            const float pushLength = glm::length(body.push);
            // The push moves the centre without touching the velocity, so overlap does not fling
            // bodies apart; this limit spreads a deep one over several sub-steps.
            if (pushLength > limit) body.push *= limit / pushLength;
            body.center += body.push;
            // Resting: held by something, barely moving, and not being pushed out any more.
            const bool resting = (body.touched || body.jointed) && glm::length(body.velocity) < c_SleepSpeed && glm::length(body.angularVelocity) < c_SleepAngularSpeed && pushLength < 1e-4f;
            float& restTime = body.rigidbody->m_RestTime;
            // The time is kept in the Rigidbody and so adds up over steps; a single restless
            // sub-step sets it back to 0.
            restTime = resting ? restTime + h : 0.0f;
            allResting = allResting && restTime >= c_SleepDelay;
        }
        // The island falls asleep as a whole or not at all, since one awake member would wake the
        // others in the next step. The sub-steps left are skipped.
        if (allResting) {
            for (size_t k = 0; k < _Island.memberCount; ++k) {
                Body& body = member(k);
                body.sleeping = true;
                body.velocity = VectorZero;
                body.angularVelocity = VectorZero;
            }
            break;
        }
    }

    // A sleeping island starts afresh when it wakes.
    if (member(0).sleeping) {
        // The members sleep or wake together, so the first one speaks for all of them.
        for (JointRows& rows : joints) rows.joint->m_PointImpulse = rows.joint->m_TurnImpulse = VectorZero;
    } else {
        // Holds the contacts of the last sub-step; each awake island adds its own, and Step
        // indexes them together once all are done.
        for (const ContactImpulses& impulses : m_SubStepMemory.GetAll()) m_NextMemory.Add(impulses);
    }
    for (size_t k = 0; k < _Island.memberCount; ++k) {
        Body& body = member(k);
        Rigidbody& rigidbody = *body.rigidbody;
        rigidbody.m_Velocity = body.velocity;
        rigidbody.m_AngularVelocity = body.angularVelocity;
        rigidbody.m_Sleeping = body.sleeping;
        // Tells WriteBack to take the solver's placement; bodies of skipped islands keep the one
        // from the start of the step.
        body.moved = true;
    }
}

// Parents first, so that a body below another keeps the placement it was given instead of
// being carried along (a sleeping one is put back where it lay).
void PhysicsWorld::WriteBack()
{
    // m_Order has served its purpose in BuildIslands and is filled anew here.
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
            // Goes back from the centre of mass to the transform's position. A centre at height 2
            // with a local centre 0.5 above the origin and no turn gives height 1.5.
            body.transform->SetPositionAndRotation(body.center - body.rotation * body.localCenter, body.rotation);
        } else if (body.transform->GetPosition() != body.position0 || body.transform->GetRotation() != body.rotation0) {
            body.transform->SetPositionAndRotation(body.position0, body.rotation0);
        }
    }
}

} // namespace Engine
