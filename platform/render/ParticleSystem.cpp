/*
 * Simulates particles on the CPU in fixed arrays whose first m_Count entries are alive. Each
 * LateUpdate hands the frame time to Simulate, which ages, removes and moves the living particles
 * and records their trails, then works out how many new ones the rate, the distance moved and the
 * bursts call for. Each new one goes through EmitOne, which takes a point and direction from
 * ShapePoint and draws the start values. Two flags steer it: m_Emitting says new particles may
 * appear, m_Playing that Simulate has work, and it stays set until the last particle dies.
 * EnsureCapacity has to run before anything touches the arrays, so Play, Emit and Simulate call it
 * themselves.
 */
#include "platform/render/ParticleSystem.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/math/Mathf.h"
#include "platform/math/Random.h"
#include "platform/render/MinMaxFields.h"
#include "platform/render/Mesh.h"

#include <algorithm>
#include <cmath>

namespace Engine {

static constexpr float c_Gravity = 9.81f;
// Never more bursts' worth at once than this, whatever the data says.
static constexpr int c_MaxBurst = 100000;

FORGE_DEFINE_TYPE(ParticleBurst)

void ParticleBurst::DeclareFields(Fields<ParticleBurst>& _Fields)
{
    _Fields.Add("m_Time", &ParticleBurst::m_Time);
    _Fields.Add("m_Count", &ParticleBurst::m_Count);
    _Fields.Add("m_Cycles", &ParticleBurst::m_Cycles);
    _Fields.Add("m_Interval", &ParticleBurst::m_Interval);
}

FORGE_DEFINE_TYPE(ParticleSystem)

void ParticleSystem::DeclareFields(Fields<ParticleSystem>& _Fields)
{
    // The strings are the keys by which data refers to the members, so renaming one breaks files
    // that use it. The MinMax members need the codecs declared in MinMaxFields.h, which is why
    // this file includes it.
    _Fields.Add("m_Duration", &ParticleSystem::m_Duration);
    _Fields.Add("m_Looping", &ParticleSystem::m_Looping);
    _Fields.Add("m_PlayOnAwake", &ParticleSystem::m_PlayOnAwake);
    _Fields.Add("m_StartDelay", &ParticleSystem::m_StartDelay);
    _Fields.Add("m_MaxParticles", &ParticleSystem::m_MaxParticles);
    _Fields.Add("m_StartLifetime", &ParticleSystem::m_StartLifetime);
    _Fields.Add("m_StartSpeed", &ParticleSystem::m_StartSpeed);
    _Fields.Add("m_StartSize", &ParticleSystem::m_StartSize);
    _Fields.Add("m_StartRotation", &ParticleSystem::m_StartRotation);
    _Fields.Add("m_AngularVelocity", &ParticleSystem::m_AngularVelocity);
    _Fields.Add("m_StartColor", &ParticleSystem::m_StartColor);
    _Fields.Add("m_GravityModifier", &ParticleSystem::m_GravityModifier);
    _Fields.Add("m_Drag", &ParticleSystem::m_Drag);
    _Fields.Add("m_SimulationSpace", &ParticleSystem::m_SimulationSpace);
    _Fields.Add("m_Emission", &ParticleSystem::m_Emission);
    _Fields.Add("m_RateOverTime", &ParticleSystem::m_RateOverTime);
    _Fields.Add("m_RateOverDistance", &ParticleSystem::m_RateOverDistance);
    _Fields.Add("m_Bursts", &ParticleSystem::m_Bursts);
    _Fields.Add("m_Shape", &ParticleSystem::m_Shape);
    _Fields.Add("m_ShapeAngle", &ParticleSystem::m_ShapeAngle);
    _Fields.Add("m_ShapeRadius", &ParticleSystem::m_ShapeRadius);
    _Fields.Add("m_ShapeBoxSize", &ParticleSystem::m_ShapeBoxSize);
    _Fields.Add("m_ShapeMesh", &ParticleSystem::m_ShapeMesh);
    _Fields.Add("m_ShapeRandomDirection", &ParticleSystem::m_ShapeRandomDirection);
    _Fields.Add("m_ColorOverLifetimeEnabled", &ParticleSystem::m_ColorOverLifetimeEnabled);
    _Fields.Add("m_ColorOverLifetime", &ParticleSystem::m_ColorOverLifetime);
    _Fields.Add("m_SizeOverLifetimeEnabled", &ParticleSystem::m_SizeOverLifetimeEnabled);
    _Fields.Add("m_SizeOverLifetime", &ParticleSystem::m_SizeOverLifetime);
    _Fields.Add("m_Trails", &ParticleSystem::m_Trails);
    _Fields.Add("m_TrailLifetime", &ParticleSystem::m_TrailLifetime);
    _Fields.Add("m_TrailWidth", &ParticleSystem::m_TrailWidth);
    _Fields.Add("m_TrailMinVertexDistance", &ParticleSystem::m_TrailMinVertexDistance);
    _Fields.Add("m_TrailMaxPoints", &ParticleSystem::m_TrailMaxPoints);
    _Fields.Add("m_TrailInheritColor", &ParticleSystem::m_TrailInheritColor);
    _Fields.Add("m_TrailColor", &ParticleSystem::m_TrailColor);
}

ParticleSystem::ParticleSystem()
{
    // Trails fade out towards their tail unless the designer says otherwise.
    m_TrailColor = Gradient({{ColorWhite, 0.0f}, {ColorWhite, 1.0f}}, {{1.0f, 0.0f}, {0.0f, 1.0f}});
    m_SizeOverLifetime = AnimationCurve::Linear(0.0f, 1.0f, 1.0f, 1.0f);
}

void ParticleSystem::Awake() { EnsureCapacity(); }

void ParticleSystem::OnEnable()
{
    // Only this system starts here; systems further down follow their own m_PlayOnAwake when they
    // are enabled.
    if (m_PlayOnAwake) Play(false);
}

void ParticleSystem::OnDisable()
{
    // A switched-off effect leaves nothing behind; switched on again it starts afresh.
    m_Playing = false;
    // Play returns early while m_Emitting is set, so leaving it on here would keep the effect from
    // restarting.
    m_Emitting = false;
    m_Count = 0;
}

void ParticleSystem::LateUpdate() { Simulate(Time::DeltaTime()); }

void ParticleSystem::EnsureCapacity()
{
    // A negative limit counts as zero, which makes EmitOne drop every particle.
    const int capacity = std::max(0, m_MaxParticles);
    const int trailCapacity = m_Trails ? std::max(1, m_TrailMaxPoints) : 0;
    // This runs on every step, so the usual case is a few comparisons; changed limits, trail
    // settings or burst counts take effect at the next call.
    if (capacity == m_Capacity && trailCapacity == m_TrailCapacity && m_BurstCycles.size() == m_Bursts.size()) return;
    m_Capacity = capacity;
    m_TrailCapacity = trailCapacity;
    m_Particles.resize(static_cast<size_t>(capacity));
    // One flat array holds all trails, and particle i owns the m_TrailCapacity entries from i *
    // m_TrailCapacity. With 100 particles and 8 points that is 800 entries, and particle 3 starts
    // at 24.
    m_TrailPoints.resize(static_cast<size_t>(capacity) * static_cast<size_t>(trailCapacity));
    m_BurstCycles.assign(m_Bursts.size(), 0);
    // When the limit shrinks, the particles beyond the new end are gone, so the count must not
    // reach past the array.
    m_Count = std::min(m_Count, capacity);
}

template <class F>
void ParticleSystem::ForEachChild(F&& _Function)
{
    // A walk of the hierarchy without collecting it, so that Play and Stop never allocate.
    auto visit = [&](auto& _Self, Transform* _Node) -> void {
        // The lambda receives itself as _Self because it cannot name itself. The walk visits every
        // depth below this object but not the object itself, so callers pass false for
        // _WithChildren; passing true would reach deeper systems several times.
        for (Transform* child : _Node->GetChildren()) {
            if (ParticleSystem* system = child->GetGameObject()->GetComponent<ParticleSystem>()) _Function(*system);
            _Self(_Self, child);
        }
    };
    visit(visit, GetTransform());
}

void ParticleSystem::Play(bool _WithChildren)
{
    // Children come before the early return, so stopped systems below are started even when this
    // one is already emitting.
    if (_WithChildren) ForEachChild([](ParticleSystem& _Child) { _Child.Play(false); });
    if (m_Emitting) return;
    EnsureCapacity();
    m_Playing = true;
    // Bursts alone are enough to emit: m_Emission switches off only the two rates, not the bursts.
    m_Emitting = m_Emission || !m_Bursts.empty();
    m_Time = 0.0f;
    m_EmitDebt = 0.0f;
    // Picked once for each Play, so later loops follow one another without a delay.
    m_DelayLeft = m_StartDelay.Pick();
    std::fill(m_BurstCycles.begin(), m_BurstCycles.end(), 0);
    // Starting from the current position keeps a move made while stopped from counting as travel,
    // which m_RateOverDistance would otherwise fill with particles.
    m_LastPosition = GetTransform()->GetPosition();
    m_HasLastPosition = true;
}

void ParticleSystem::Stop(bool _WithChildren, ParticleStopBehavior _Behavior)
{
    if (_WithChildren) ForEachChild([_Behavior](ParticleSystem& _Child) { _Child.Stop(false, _Behavior); });
    m_Emitting = false;
    if (_Behavior == ParticleStopBehavior::STOP_EMITTING_AND_CLEAR) m_Count = 0;
    // Tested after the clear above, so a cleared system stops playing at once, while one with
    // living particles runs on until they die.
    if (m_Count == 0) m_Playing = false;
}

void ParticleSystem::Clear(bool _WithChildren)
{
    if (_WithChildren) ForEachChild([](ParticleSystem& _Child) { _Child.Clear(false); });
    m_Count = 0;
    if (!m_Emitting) m_Playing = false;
}

void ParticleSystem::Emit(int _Count)
{
    EnsureCapacity();
    for (int i = 0; i < _Count; ++i) EmitOne(0.0f, VectorZero);
    // m_Emitting is left alone: a stopped system simulates just these particles and goes idle when
    // the last one dies.
    if (m_Count > 0) m_Playing = true;
}

void ParticleSystem::SetShapeMesh(std::shared_ptr<Mesh> _Mesh)
{
    m_ShapeMesh = std::move(_Mesh);
    m_AreasMesh = nullptr;
}

void ParticleSystem::SetColorOverLifetime(const Gradient& _Gradient)
{
    m_ColorOverLifetime = _Gradient;
    m_ColorOverLifetimeEnabled = true;
}

Color ParticleSystem::GetParticleColor(const Particle& _Particle) const
{
    if (!m_ColorOverLifetimeEnabled) return _Particle.startColor;
    // The gradient is read at the share of life used up: age 1 of lifetime 4 reads it at 0.25. The
    // lower bound keeps the division defined for a Particle with zero lifetime.
    return _Particle.startColor * m_ColorOverLifetime.Evaluate(_Particle.age / std::max(_Particle.lifetime, 1e-6f));
}

float ParticleSystem::GetParticleSize(const Particle& _Particle) const
{
    if (!m_SizeOverLifetimeEnabled) return _Particle.startSize;
    return _Particle.startSize * m_SizeOverLifetime.Evaluate(_Particle.age / std::max(_Particle.lifetime, 1e-6f));
}

const ParticleTrailPoint* ParticleSystem::GetTrailPoints(int _Index) const
{
    // Null means trails are off. Otherwise only the particle's first trailCount entries hold valid
    // points, _Index is not checked, and the pointer lasts only until EnsureCapacity resizes the
    // array.
    if (m_TrailCapacity == 0) return nullptr;
    return m_TrailPoints.data() + static_cast<size_t>(_Index) * static_cast<size_t>(m_TrailCapacity);
}

void ParticleSystem::PrepareMeshShape()
{
    const Mesh* mesh = m_ShapeMesh.get();
    if (mesh == m_AreasMesh && (!mesh || mesh->GetVersion() == m_AreasVersion)) return;
    m_AreasMesh = mesh;
    m_AreasVersion = mesh ? mesh->GetVersion() : 0;
    m_MeshAreas.clear();
    if (!mesh) return;
    // Cumulative triangle areas, so that larger triangles emit more. Rebuilt only when the mesh changes.
    const std::vector<int> triangles = mesh->GetAllTriangles();
    const auto& vertices = mesh->GetVertices();
    float total = 0.0f;
    for (size_t i = 0; i + 2 < triangles.size(); i += 3) {
        total += 0.5f * Magnitude(Cross(vertices[triangles[i + 1]] - vertices[triangles[i]], vertices[triangles[i + 2]] - vertices[triangles[i]]));
        // A triangle without area is still pushed, repeating the previous total, so that an
        // entry's position stays equal to the triangle's number.
        m_MeshAreas.push_back(total);
    }
}

void ParticleSystem::ShapePoint(Vector3& _Position, Vector3& _Direction)
{
    switch (m_Shape) {
    case ParticleShape::NONE:
        _Position = VectorZero;
        _Direction = VectorForward;
        break;
    case ParticleShape::CONE: {
        // The same disc point sets position and direction, so particles at the rim lean out most
        // and those in the centre go straight. At 25 degrees the spread is about 0.466, and a rim
        // direction of (0.466, 0, 1) leans exactly 25 degrees. The clamp to 89 keeps the tangent
        // from exploding near 90.
        const Vector2 disc = Random::InsideUnitCircle();
        _Position = Vector3(disc * m_ShapeRadius, 0.0f);
        const float spread = Mathf::Tan(Mathf::Clamp(m_ShapeAngle, 0.0f, 89.0f) * Mathf::Deg2Rad);
        _Direction = Normalize(Vector3(disc * spread, 1.0f));
        break;
    }
    case ParticleShape::SPHERE:
    case ParticleShape::HEMISPHERE: {
        Vector3 direction = Random::OnUnitSphere();
        // Folding the lower half up keeps the directions evenly spread over the +z half.
        if (m_Shape == ParticleShape::HEMISPHERE) direction.z = std::abs(direction.z);
        // The cube root fills the volume evenly; without it particles would crowd the centre. A
        // draw of 0.125 gives half the radius, and the inner half-radius ball does hold one eighth
        // of the volume.
        _Position = direction * (m_ShapeRadius * Mathf::Cbrt(Random::Value()));
        _Direction = direction;
        break;
    }
    case ParticleShape::BOX:
        _Position = Vector3(Random::Range(-0.5f, 0.5f), Random::Range(-0.5f, 0.5f), Random::Range(-0.5f, 0.5f)) * m_ShapeBoxSize;
        _Direction = VectorForward;
        break;
    case ParticleShape::MESH: {
        PrepareMeshShape();
        // The empty test must come first, because back() on an empty vector is undefined. A mesh
        // whose triangles all lack area has nothing to pick from either.
        if (m_MeshAreas.empty() || m_MeshAreas.back() <= 0.0f) {
            _Position = VectorZero;
            _Direction = VectorForward;
            break;
        }
        const float pick = Random::Range(0.0f, m_MeshAreas.back());
        // Finds the first running total that reaches the pick. Areas 1 and 3 give totals 1 and 4:
        // a pick of 0.5 takes triangle 0, 2.5 takes triangle 1, so the second is chosen three
        // times as often.
        const size_t triangle = static_cast<size_t>(std::lower_bound(m_MeshAreas.begin(), m_MeshAreas.end(), pick) - m_MeshAreas.begin());
        // The i-th triangle of all sub-meshes together.
        size_t index = triangle * 3;
        int a = 0, b = 0, c = 0;
        // Walks the sub-meshes in order, taking off each list's length. With lists of 6 and 9
        // indices, triangle 3 starts at index 9, which becomes index 3 of the second list.
        for (int sub = 0; sub < m_ShapeMesh->GetSubMeshCount(); ++sub) {
            const auto& list = m_ShapeMesh->GetTriangles(sub);
            if (index < list.size()) {
                a = list[index];
                b = list[index + 1];
                c = list[index + 2];
                break;
            }
            index -= list.size();
        }
        float u = Random::Value(), v = Random::Value();
        // Two free draws cover a parallelogram; the half outside the triangle is folded back in,
        // which keeps the points even. For example (0.8, 0.7) becomes (0.2, 0.3).
        if (u + v > 1.0f) {
            u = 1.0f - u;
            v = 1.0f - v;
        }
        const auto& vertices = m_ShapeMesh->GetVertices();
        _Position = vertices[a] + (vertices[b] - vertices[a]) * u + (vertices[c] - vertices[a]) * v;
        const auto& normals = m_ShapeMesh->GetNormals();
        // Vertex normals are blended with the same weights as the position, but only when there is
        // one per vertex; otherwise the face's own normal serves.
        if (normals.size() == vertices.size()) _Direction = Normalize(normals[a] * (1.0f - u - v) + normals[b] * u + normals[c] * v);
        else _Direction = Normalize(Cross(vertices[b] - vertices[a], vertices[c] - vertices[a]));
        if (SqrMagnitude(_Direction) == 0.0f) _Direction = VectorUp;
        break;
    }
    }
    if (m_ShapeRandomDirection > 0.0f) {
        _Direction = Normalize(Lerp(_Direction, Random::OnUnitSphere(), Mathf::Clamp01(m_ShapeRandomDirection)));
        // The shape's direction and an opposite random one can cancel out, and a zero direction
        // would leave the particle standing still whatever its speed.
        if (SqrMagnitude(_Direction) == 0.0f) _Direction = VectorForward;
    }
}

void ParticleSystem::EmitOne(float _Age, const Vector3& _Shift)
{
    // A full system drops the particle quietly, and does so before any random draw, so dropped
    // particles do not advance the random source.
    if (m_Count >= m_Capacity) return;
    Vector3 position, direction;
    ShapePoint(position, direction);
    const float speed = m_StartSpeed.Pick();
    Particle& particle = m_Particles[static_cast<size_t>(m_Count)];
    if (IsWorldSpace()) {
        const Transform* transform = GetTransform();
        // The transform is already at its place for the end of the step; _Shift moves the point
        // back to where the emitter was when the particle was due.
        particle.position = transform->TransformPoint(position) + _Shift;
        particle.velocity = transform->TransformDirection(direction) * speed;
    } else {
        particle.position = position;
        particle.velocity = direction * speed;
    }
    // The floor keeps a zero or negative lifetime from the data out of the divisions by lifetime.
    particle.lifetime = std::max(1e-4f, m_StartLifetime.Pick());
    particle.startSize = m_StartSize.Pick();
    particle.rotation = m_StartRotation.Pick();
    particle.angularVelocity = m_AngularVelocity.Pick();
    particle.startColor = m_StartColor.Pick();
    particle.age = _Age;
    // Catches up the time since birth within the step in a straight line, without gravity or drag.
    particle.position += particle.velocity * _Age;
    particle.trailCount = 0;
    ++m_Count;
}

void ParticleSystem::Simulate(float _DeltaTime)
{
    // A paused frame changes nothing, and the divisions by the step further down rely on it being
    // positive.
    if (!m_Playing || _DeltaTime <= 0.0f) return;
    EnsureCapacity();
    const Transform* transform = GetTransform();

    // Existing particles first: age, die, move.
    Vector3 gravity = VectorDown * (c_Gravity * m_GravityModifier);
    // Local velocities are kept in the system's space, so world down has to be turned into it, or
    // gravity would tilt with the object.
    if (!IsWorldSpace()) gravity = transform->InverseTransformDirection(gravity);
    // With m_Drag 1 and a step of 0.02 a particle keeps 0.98 of its velocity. The floor at zero
    // stops strong drag or a long step from reversing the motion.
    const float keep = std::max(0.0f, 1.0f - m_Drag * _DeltaTime);
    for (int i = 0; i < m_Count;) {
        Particle& particle = m_Particles[static_cast<size_t>(i)];
        particle.age += _DeltaTime;
        if (particle.age >= particle.lifetime) {
            // The last particle takes this one's place, trail included.
            const int last = m_Count - 1;
            if (i != last) {
                particle = m_Particles[static_cast<size_t>(last)];
                if (m_TrailCapacity > 0) {
                    std::copy_n(m_TrailPoints.begin() + static_cast<std::ptrdiff_t>(last * m_TrailCapacity), m_TrailCapacity,
                                m_TrailPoints.begin() + static_cast<std::ptrdiff_t>(i * m_TrailCapacity));
                }
            }
            --m_Count;
            // i stays where it is, because the particle just moved into this slot has not been
            // advanced in this step yet.
            continue;
        }
        particle.velocity = (particle.velocity + gravity * _DeltaTime) * keep;
        particle.position += particle.velocity * _DeltaTime;
        particle.rotation += particle.angularVelocity * _DeltaTime;
        if (m_TrailCapacity > 0) {
            // Points newest first; a new one when the particle has moved far enough from the last.
            ParticleTrailPoint* points = m_TrailPoints.data() + static_cast<size_t>(i) * static_cast<size_t>(m_TrailCapacity);
            // Point ages are on the particle's own clock. A lifetime of 2 with m_TrailLifetime 0.3
            // drops points left more than 0.6 seconds ago, taken from the tail since the oldest
            // are last.
            const float maxAge = m_TrailLifetime * particle.lifetime;
            while (particle.trailCount > 0 && particle.age - points[particle.trailCount - 1].age > maxAge) --particle.trailCount;
            if (particle.trailCount == 0 || Distance(points[0].position, particle.position) >= m_TrailMinVertexDistance) {
                // A full trail gives up its oldest point: with room for 8 and 8 stored, 7 are kept
                // and the new one makes 8 again.
                const int kept = std::min(particle.trailCount, m_TrailCapacity - 1);
                // Source and target overlap one place apart, so the copy has to run from the back
                // or it would overwrite points not yet moved.
                std::copy_backward(points, points + kept, points + kept + 1);
                points[0] = {particle.position, particle.age};
                particle.trailCount = kept + 1;
            }
        }
        ++i;
    }

    const Vector3 position = transform->GetPosition();
    const Vector3 moved = m_HasLastPosition ? position - m_LastPosition : VectorZero;
    m_LastPosition = position;
    m_HasLastPosition = true;
    if (m_Emitting) {
        float step = _DeltaTime;
        if (m_DelayLeft > 0.0f) {
            m_DelayLeft -= step;
            // Only the part of the step after the delay counts for emission. With 0.01 left and a
            // step of 0.016, emission gets 0.006.
            step = m_DelayLeft < 0.0f ? -m_DelayLeft : 0.0f;
            m_DelayLeft = std::max(0.0f, m_DelayLeft);
        }
        // A delay that covers the whole step leaves zero here, and emitAt divides by step.
        if (step > 0.0f) {
            const float start = m_Time, end = m_Time + step;
            // Spread this frame's particles over the frame and the emitter's path, so that a
            // fast emitter leaves a line, not clumps.
            auto emitAt = [&](float _When) {
                const float fraction = Mathf::Clamp01((_When - start) / step);
                // With a step of 0.1 and four particles, the fractions are 0.25, 0.5, 0.75 and 1,
                // so the ages are 0.075, 0.05, 0.025 and 0, and the first is set back by three
                // quarters of the move. Local particles need no shift, since they travel with the
                // system.
                EmitOne((1.0f - fraction) * step, IsWorldSpace() ? -moved * (1.0f - fraction) : VectorZero);
            };
            if (m_Emission) {
                // Fractions carry over between steps. At 10 a second and steps of 0.016 each adds
                // 0.16; the seventh reaches 1.12, emits one particle and keeps 0.12. Without the
                // carry, low rates would never emit.
                m_EmitDebt += m_RateOverTime * step + m_RateOverDistance * Magnitude(moved);
                const int count = static_cast<int>(std::floor(m_EmitDebt));
                m_EmitDebt -= static_cast<float>(count);
                for (int k = 0; k < count; ++k) emitAt(start + step * (static_cast<float>(k) + 1.0f) / static_cast<float>(count));
            }
            for (size_t b = 0; b < m_Bursts.size(); ++b) {
                const ParticleBurst& burst = m_Bursts[b];
                while (m_BurstCycles[b] < std::max(1, burst.m_Cycles)) {
                    // The counter remembers which repeats have fired in this loop. A burst at 0.5
                    // with 3 cycles 0.1 apart is due at 0.5, 0.6 and 0.7, and a long step can fire
                    // several of them.
                    const float when = burst.m_Time + static_cast<float>(m_BurstCycles[b]) * burst.m_Interval;
                    // The end is excluded: a burst due exactly then fires in the next step, which
                    // starts at that time.
                    if (when >= end) break;
                    ++m_BurstCycles[b];
                    const int count = std::clamp(static_cast<int>(std::lround(burst.m_Count.Pick())), 0, c_MaxBurst);
                    // A burst that fell due before this step, such as one in the overshoot after a
                    // loop wraps, is emitted as of the step's start.
                    for (int k = 0; k < count; ++k) emitAt(std::max(when, start));
                }
            }
            m_Time = end;
            if (m_Time >= m_Duration) {
                if (m_Looping && m_Duration > 0.0f) {
                    // Keeps the overshoot so that loops do not drift: 5.01 with a duration of 5
                    // goes on from 0.01. The test for a positive duration guards fmod; a duration
                    // of zero emits for one step and ends.
                    m_Time = std::fmod(m_Time, m_Duration);
                    std::fill(m_BurstCycles.begin(), m_BurstCycles.end(), 0);
                } else {
                    m_Emitting = false;
                }
            }
        }
    }
    // Reached also when the last particle dies after Stop or Emit; from then on Simulate returns
    // at once until Play or Emit sets m_Playing again.
    if (!m_Emitting && m_Count == 0) m_Playing = false;
}

} // namespace Engine
