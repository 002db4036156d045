#pragma once
// ParticleSystem: sparks, smoke, steam, splashes, simulated on the CPU after LateUpdate in
// every run mode (headless ones too, from the program's one random source, so runs repeat).
// Everything is preallocated for m_MaxParticles: playing never allocates. A
// ParticleSystemRenderer on the same object draws the particles (and their trails).
//
// A system plays for m_Duration seconds (again and again when m_Looping), emitting m_RateOverTime
// particles a second (plus m_RateOverDistance per metre the emitter moves) and its bursts,
// from its shape (local +z is "forward"):
//   CONE        from a disc of m_ShapeRadius at the origin, directions spread by m_ShapeAngle
//   SPHERE      from inside a ball of m_ShapeRadius, outwards; HEMISPHERE the +z half
//   BOX         from inside a box of m_ShapeBoxSize, along +z
//   MESH        from the surface of m_ShapeMesh (in the system's space), along its normals
//   NONE        from the origin along +z
// Start values are constants or random ranges; colour and size change over each particle's
// life when their modules are on. Particles live in the system's space (LOCAL: they move with
// it) or in the world (WORLD: they stay where they were emitted).

#include "platform/core/Component.h"
#include "platform/math/AnimationCurve.h"
#include "platform/math/Gradient.h"
#include "platform/math/MathTypes.h"
#include "platform/render/MinMax.h"

#include <memory>
#include <vector>

namespace Engine {

class Mesh;

enum class ParticleShape { NONE, CONE, SPHERE, HEMISPHERE, BOX, MESH };
FORGE_ENUM_NAMES(ParticleShape, NONE, CONE, SPHERE, HEMISPHERE, BOX, MESH)
enum class ParticleSimulationSpace { LOCAL, WORLD };
FORGE_ENUM_NAMES(ParticleSimulationSpace, LOCAL, WORLD)
enum class ParticleStopBehavior { STOP_EMITTING, STOP_EMITTING_AND_CLEAR };

// Particles emitted at once, m_Time seconds into each cycle, m_Cycles times m_Interval apart.
class ParticleBurst {
    FORGE_RECORD_TYPE(ParticleBurst)
public:
    float m_Time = 0.0f;
    MinMaxFloat m_Count{30.0f};
    int m_Cycles = 1;
    float m_Interval = 0.01f;
};

struct Particle {
    Vector3 position;
    Vector3 velocity;
    Color startColor;
    float startSize;
    float rotation; // degrees
    float angularVelocity;
    float lifetime;
    float age;
    int trailCount; // trail points stored for this particle
};

struct ParticleTrailPoint {
    Vector3 position;
    float age; // the particle's age when the point was left
};

class ParticleSystem : public Component {
    FORGE_OBJECT_TYPE(ParticleSystem, Component)
public:
    // Main
    float m_Duration = 5.0f;
    bool m_Looping = true;
    bool m_PlayOnAwake = true;
    MinMaxFloat m_StartDelay{0.0f};
    int m_MaxParticles = 100;
    MinMaxFloat m_StartLifetime{5.0f};
    MinMaxFloat m_StartSpeed{5.0f};
    MinMaxFloat m_StartSize{1.0f};
    MinMaxFloat m_StartRotation{0.0f}; // degrees
    MinMaxFloat m_AngularVelocity{0.0f}; // degrees per second
    MinMaxColor m_StartColor;
    float m_GravityModifier = 0.0f; // times 9.81 m/s^2 downwards
    // Share of the speed lost per second (air drag): 0 none, 1 all of it within about a second.
    float m_Drag = 0.0f;
    ParticleSimulationSpace m_SimulationSpace = ParticleSimulationSpace::LOCAL;
    // Emission
    bool m_Emission = true;
    float m_RateOverTime = 10.0f;
    float m_RateOverDistance = 0.0f;
    std::vector<ParticleBurst> m_Bursts;
    // Shape
    ParticleShape m_Shape = ParticleShape::CONE;
    float m_ShapeAngle = 25.0f;
    float m_ShapeRadius = 1.0f;
    Vector3 m_ShapeBoxSize{1.0f};
    std::shared_ptr<Mesh> m_ShapeMesh;
    // 0 keeps the shape's directions, 1 makes them entirely random.
    float m_ShapeRandomDirection = 0.0f;
    // Over lifetime
    bool m_ColorOverLifetimeEnabled = false;
    Gradient m_ColorOverLifetime;
    bool m_SizeOverLifetimeEnabled = false;
    AnimationCurve m_SizeOverLifetime;
    // Trails: a ribbon behind each particle, drawn with the renderer's trail material.
    bool m_Trails = false;
    float m_TrailLifetime = 0.3f; // share of the particle's lifetime a trail point lasts
    float m_TrailWidth = 1.0f;    // share of the particle's size
    float m_TrailMinVertexDistance = 0.1f;
    int m_TrailMaxPoints = 8;     // per particle
    bool m_TrailInheritColor = true;
    Gradient m_TrailColor;        // over the trail, head (0) to tail (1)

    ParticleSystem();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

    // Starts (or restarts, once stopped) from the beginning; _WithChildren: systems below too.
    void Play(bool _WithChildren = true);
    void Stop(bool _WithChildren = true, ParticleStopBehavior _Behavior = ParticleStopBehavior::STOP_EMITTING);
    // Removes every particle at once.
    void Clear(bool _WithChildren = true);
    // Emits particles now, playing or not.
    void Emit(int _Count);
    // Advances the simulation (LateUpdate does this with the frame time).
    void Simulate(float _DeltaTime);

    // Playing: emitting, or stopped with particles still alive.
    bool IsPlaying() const { return m_Playing; }
    bool IsEmitting() const { return m_Emitting; }
    int GetParticleCount() const { return m_Count; }
    // Seconds into the current cycle.
    float GetTime() const { return m_Time; }
    const Particle* GetParticles() const { return m_Particles.data(); }
    // The trail points of particle _Index, newest first.
    const ParticleTrailPoint* GetTrailPoints(int _Index) const;

    void SetShapeMesh(std::shared_ptr<Mesh> _Mesh);
    // Sets and switches on the colour over lifetime.
    void SetColorOverLifetime(const Gradient& _Gradient);
    // The particle's colour and size now (start values through the lifetime modules).
    Color GetParticleColor(const Particle& _Particle) const;
    float GetParticleSize(const Particle& _Particle) const;
    // Particles and trail points are in the world (WORLD) or this object's space (LOCAL).
    bool IsWorldSpace() const { return m_SimulationSpace == ParticleSimulationSpace::WORLD; }

private:
    void EnsureCapacity();
    void EmitOne(float _Age, const Vector3& _Shift);
    void ShapePoint(Vector3& _Position, Vector3& _Direction);
    void PrepareMeshShape();
    template <class F>
    void ForEachChild(F&& _Function);

    std::vector<Particle> m_Particles;
    std::vector<ParticleTrailPoint> m_TrailPoints;
    int m_Count = 0;
    int m_Capacity = 0;
    int m_TrailCapacity = 0;
    bool m_Playing = false;
    bool m_Emitting = false;
    float m_Time = 0.0f;
    float m_DelayLeft = 0.0f;
    float m_EmitDebt = 0.0f;
    std::vector<int> m_BurstCycles; // cycles fired per burst in this loop
    Vector3 m_LastPosition{0.0f};
    bool m_HasLastPosition = false;
    // Area-weighted triangle picking for the mesh shape.
    std::vector<float> m_MeshAreas;
    const Mesh* m_AreasMesh = nullptr;
    uint64_t m_AreasVersion = 0;
};

} // namespace Engine
