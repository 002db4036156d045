/*
 * Runs particle systems frame by frame and checks their counts, motion, colours and the quads
 * built from them. A test makes a system on an inactive object, sets its fields and then switches
 * the object on, so playback begins with the settings in place. Frames are 1/60 s long, so the
 * number of frames run gives the simulated time from which the expected values follow. Where the
 * timing of emission does not matter, a test calls Emit and reads the particles directly or
 * through a ParticleSystemRenderer.
 */
#include "platform/core/GameObject.h"
#include "platform/assets/Instantiate.h"
#include "platform/core/ObjectFunctions.h"
#include "platform/math/Mathf.h"
#include "platform/render/Mesh.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/ParticleSystemRenderer.h"
#include "platform/render/Primitives.h"
#include "tests/support/RuntimeFixture.h"

using namespace Engine;

namespace {

class ParticleSystemTest : public TestSupport::RuntimeFixture {
protected:
    // A system that emits nothing by itself until the test says how.
    ParticleSystem* MakeSystem(const std::string& _Name = "Sparks")
    {
        GameObject* object = GameObject::Create(_Name);
        // Switched off before the component is added, so play on awake cannot start the system
        // with its default settings. The lifetime of 10 s set below outlasts these short runs, so
        // particles do not die of age unless a test shortens it.
        object->SetActive(false);
        auto* system = object->AddComponent<ParticleSystem>();
        system->m_RateOverTime = 0.0f;
        system->m_StartSpeed = 0.0f;
        system->m_StartLifetime = 10.0f;
        return system;
    }
    // Settings that matter from the first frame on have to be made before this call, because
    // activation starts a system that plays on awake.
    void Start(ParticleSystem* _System) { _System->GetGameObject()->SetActive(true); }
};

TEST_F(ParticleSystemTest, NeverMoreThanItsBudgetAndNoNewMemoryWhilePlaying)
{
    ParticleSystem* system = MakeSystem();
    system->m_MaxParticles = 50;
    // 10000 per second is about 166 per frame, so a single frame already asks for more than the 50
    // allowed.
    system->m_RateOverTime = 10000.0f;
    system->m_Trails = true;
    system->m_StartSpeed = MinMaxFloat(1.0f, 3.0f);
    Start(system);
    RunFrames(1);
    // Addresses taken after one frame and compared after 30 more: if they are equal, neither the
    // particle nor the trail storage moved while the system ran full.
    const Particle* storage = system->GetParticles();
    const ParticleTrailPoint* trails = system->GetTrailPoints(0);
    for (int i = 0; i < 30; ++i) {
        RunFrames(1);
        ASSERT_LE(system->GetParticleCount(), 50);
    }
    EXPECT_EQ(system->GetParticleCount(), 50);
    EXPECT_EQ(system->GetParticles(), storage);
    EXPECT_EQ(system->GetTrailPoints(0), trails);
}

TEST_F(ParticleSystemTest, BurstsEmitTheirCountEachCycle)
{
    ParticleSystem* system = MakeSystem();
    ParticleBurst burst;
    burst.m_Time = 0.05f;
    burst.m_Count = 30.0f;
    burst.m_Cycles = 3;
    burst.m_Interval = 0.1f;
    system->m_Bursts = {burst};
    system->m_Emission = false;
    Start(system);
    RunFrames(1); // the system's first simulated frame starts at 0 and is 1/60 s long
    EXPECT_EQ(system->GetParticleCount(), 0);
    // Four frames in total reach 0.067 s, past the burst time of 0.05 s. Ten reach 0.167 s, past
    // the second cycle at 0.05 + 0.1 = 0.15 s, and thirty reach 0.5 s, past the third at 0.25 s.
    RunFrames(3);
    EXPECT_EQ(system->GetParticleCount(), 30);
    RunFrames(6);
    EXPECT_EQ(system->GetParticleCount(), 60);
    RunFrames(20);
    EXPECT_EQ(system->GetParticleCount(), 90) << "three cycles, then no more";
}

TEST_F(ParticleSystemTest, AOneShotStopsEmittingAtItsEndAndPlaysOnUntilItsParticlesDie)
{
    ParticleSystem* system = MakeSystem();
    system->m_Looping = false;
    system->m_Duration = 0.5f;
    system->m_RateOverTime = 60.0f;
    system->m_StartLifetime = 0.3f;
    Start(system);
    // 20 frames are 0.33 s, inside the duration. 12 more reach 0.53 s, when particles born just
    // before 0.5 s still have most of their 0.3 s left. The last 20 reach 0.87 s, after those have
    // died at about 0.8 s.
    RunFrames(20);
    EXPECT_TRUE(system->IsEmitting());
    RunFrames(12);
    EXPECT_FALSE(system->IsEmitting()) << "past its 0.5 s";
    EXPECT_TRUE(system->IsPlaying()) << "its last particles still live";
    EXPECT_GT(system->GetParticleCount(), 0);
    RunFrames(20);
    EXPECT_FALSE(system->IsPlaying());
    EXPECT_EQ(system->GetParticleCount(), 0);

    system->Play();
    EXPECT_TRUE(system->IsEmitting()) << "Play starts it over";
}

TEST_F(ParticleSystemTest, StoppingKeepsOrClearsTheParticlesAsAsked)
{
    ParticleSystem* system = MakeSystem();
    system->m_RateOverTime = 120.0f;
    system->m_StartLifetime = 0.5f;
    Start(system);
    RunFrames(10);
    // About 20 particles after 10 frames at 120 per second. The oldest is around 0.17 s old, so
    // the one frame after Stop cannot empty the system by age.
    const int alive = system->GetParticleCount();
    ASSERT_GT(alive, 0);
    system->Stop();
    EXPECT_FALSE(system->IsEmitting());
    RunFrames(1);
    EXPECT_LE(system->GetParticleCount(), alive) << "no new ones";
    EXPECT_GT(system->GetParticleCount(), 0) << "the old ones live on";
    // Clearing takes effect within the call: no frame runs before the checks.
    system->Stop(true, ParticleStopBehavior::STOP_EMITTING_AND_CLEAR);
    EXPECT_EQ(system->GetParticleCount(), 0);
    EXPECT_FALSE(system->IsPlaying());

    system->Play();
    RunFrames(5);
    system->Clear();
    EXPECT_EQ(system->GetParticleCount(), 0);
    EXPECT_TRUE(system->IsEmitting()) << "clearing does not stop it";
}

TEST_F(ParticleSystemTest, PlayAndStopReachTheSystemsBelowAndSwitchingOffClears)
{
    ParticleSystem* parent = MakeSystem("Parent");
    ParticleSystem* child = MakeSystem("Child");
    child->GetTransform()->SetParent(parent->GetTransform());
    // Start(parent) switches on just the parent's object, so the child's own switch has to be on
    // already. Parenting comes first: under the inactive parent the child stays off, and
    // m_PlayOnAwake can still be changed before it matters.
    child->GetGameObject()->SetActive(true);
    parent->m_PlayOnAwake = false;
    child->m_PlayOnAwake = false;
    child->m_RateOverTime = 60.0f;
    Start(parent);
    RunFrames(2);
    EXPECT_FALSE(child->IsPlaying());
    parent->Play();
    EXPECT_TRUE(child->IsPlaying());
    RunFrames(5);
    EXPECT_GT(child->GetParticleCount(), 0);
    parent->Stop();
    EXPECT_FALSE(child->IsEmitting());

    // Started again so that switching the parent off meets a playing child.
    child->Play(false);
    RunFrames(2);
    parent->GetGameObject()->SetActive(false);
    EXPECT_EQ(child->GetParticleCount(), 0);
    EXPECT_FALSE(child->IsPlaying());
    // Set while the child is off, so the next activation finds it.
    child->m_PlayOnAwake = true;
    parent->GetGameObject()->SetActive(true);
    EXPECT_TRUE(child->IsPlaying()) << "switched on again, it plays on awake";
}

TEST_F(ParticleSystemTest, WorldParticlesStayWhereTheyWereEmittedAndLocalOnesMoveAlong)
{
    for (auto space : {ParticleSimulationSpace::WORLD, ParticleSimulationSpace::LOCAL}) {
        ParticleSystem* system = MakeSystem();
        system->m_SimulationSpace = space;
        system->m_Shape = ParticleShape::NONE;
        system->m_Emission = false;
        system->GetTransform()->SetPosition({1.0f, 0.0f, 0.0f});
        Start(system);
        system->Emit(1);
        // Moved after the emit, which separates the two spaces: the world particle stays at (1, 0,
        // 0), the local one goes along to (5, 2, 0).
        system->GetTransform()->SetPosition({5.0f, 2.0f, 0.0f});
        RunFrames(1);
        auto* renderer = system->GetGameObject()->AddComponent<ParticleSystemRenderer>();
        DynamicMesh quads, trails;
        renderer->BuildGeometry(ViewInfo{{0.0f, 0.0f, -10.0f}}, quads, trails);
        ASSERT_EQ(quads.vertices.size(), 4u);
        Vector3 centre(0.0f);
        // One particle is drawn as four corners, so their average is its centre.
        for (const DynamicVertex& vertex : quads.vertices) centre += vertex.position / 4.0f;
        const Vector3 expected = space == ParticleSimulationSpace::WORLD ? Vector3(1.0f, 0.0f, 0.0f) : Vector3(5.0f, 2.0f, 0.0f);
        EXPECT_TRUE(AreEqual(centre, expected)) << EnumName(space) << ": " << centre.x << ", " << centre.y;
    }
}

// A splash copied from a template to where it happens bursts there, not along a line from
// the template's own place.
TEST_F(ParticleSystemTest, ACopyPlacedFromATemplateBurstsWhereItIsPlaced)
{
    ParticleSystem* original = MakeSystem("Splash");
    original->m_SimulationSpace = ParticleSimulationSpace::WORLD;
    original->m_Shape = ParticleShape::NONE;
    original->m_Bursts = {ParticleBurst{}};
    original->m_Bursts[0].m_Count = 12.0f;
    Start(original); // playing where it stands, at the origin
    const Vector3 at(8.0f, -1.0f, 3.0f);
    // Cloned while the original is playing, so the copy must not take over the place the original
    // last emitted from. With speed 0 and no shape, the 12 particles have to sit at the given
    // point itself.
    ParticleSystem* copy = Instantiate(*original, at, QuaternionIdentity);
    RunFrames(1);
    ASSERT_EQ(copy->GetParticleCount(), 12);
    for (int i = 0; i < copy->GetParticleCount(); ++i) EXPECT_TRUE(AreEqual(copy->GetParticles()[i].position, at)) << i;
}

TEST_F(ParticleSystemTest, GravityAndDragShapeTheFlight)
{
    ParticleSystem* system = MakeSystem();
    system->m_GravityModifier = 1.0f;
    system->m_Emission = false;
    Start(system);
    system->Emit(1);
    // 60 frames make 1 s, so a modifier of 1 gives a fall speed of 9.81.
    RunFrames(60);
    EXPECT_NEAR(system->GetParticles()[0].velocity.y, -9.81f, 0.01f);

    // Emptied first so that index 0 is the newly emitted particle in both readings below.
    system->Clear();
    system->m_GravityModifier = 0.0f;
    system->m_Drag = 1.0f;
    system->m_StartSpeed = 10.0f;
    system->Emit(1);
    const float before = Magnitude(system->GetParticles()[0].velocity);
    RunFrames(30);
    EXPECT_LT(Magnitude(system->GetParticles()[0].velocity), before * 0.7f);
}

TEST_F(ParticleSystemTest, AMeshShapeEmitsFromItsSurfaceAlongItsNormals)
{
    ParticleSystem* system = MakeSystem();
    system->m_Shape = ParticleShape::MESH;
    system->SetShapeMesh(BuildPrimitive({PrimitiveShape::PLANE, {2.0f, 0.0f, 4.0f}}));
    system->m_StartSpeed = 1.0f;
    system->m_Emission = false;
    system->m_MaxParticles = 200;
    Start(system);
    system->Emit(200);
    // No frame has run since Emit, so these are still the points of birth: a 2 by 4 plane allows x
    // up to 1 and z up to 2 either way. The plane's normal is up, and at speed 1 the velocity
    // equals it.
    for (int i = 0; i < system->GetParticleCount(); ++i) {
        const Particle& particle = system->GetParticles()[i];
        ASSERT_LE(std::abs(particle.position.x), 1.0f + 1e-5f);
        ASSERT_LE(std::abs(particle.position.z), 2.0f + 1e-5f);
        ASSERT_NEAR(particle.position.y, 0.0f, 1e-5f);
        ASSERT_TRUE(AreEqual(particle.velocity, VectorUp));
    }
}

TEST_F(ParticleSystemTest, ColourAndSizeFollowTheirLifetimeCurvesAndTheGradientCanChange)
{
    ParticleSystem* system = MakeSystem();
    system->m_StartLifetime = 1.0f;
    system->m_StartColor = MinMaxColor(ColorWhite);
    system->m_SizeOverLifetimeEnabled = true;
    system->m_SizeOverLifetime = AnimationCurve::Linear(0.0f, 1.0f, 1.0f, 0.0f);
    system->m_Emission = false;
    Start(system);
    system->Emit(1);
    // Set after the emit, so the gradient has to reach living particles too. Halfway through the 1
    // s lifetime, red to black gives r = 0.5 and the size curve from 1 to 0 gives 0.5.
    system->SetColorOverLifetime(Gradient::TwoColors(ColorRed, ColorBlack));
    RunFrames(30);
    const Particle& particle = system->GetParticles()[0];
    EXPECT_NEAR(system->GetParticleSize(particle), 0.5f, 1e-3f);
    EXPECT_NEAR(system->GetParticleColor(particle).r, 0.5f, 1e-3f);
    // No frame runs before the next check, so the colour has to be worked out from the current
    // gradient when asked, not stored at the last update.
    system->SetColorOverLifetime(Gradient::TwoColors(ColorWhite, ColorWhite));
    EXPECT_EQ(system->GetParticleColor(particle), ColorWhite);
}

TEST_F(ParticleSystemTest, TheSameSeedGivesTheSameParticles)
{
    auto run = [&](uint32_t _Seed) {
        // Restarting with the seed makes runs comparable. The positions are copied out because the
        // next run restarts the runtime that the particles belong to.
        StartRuntime(FORGE_ASSETS_DIR, _Seed);
        ParticleSystem* system = MakeSystem();
        system->m_RateOverTime = 50.0f;
        system->m_StartSpeed = MinMaxFloat(1.0f, 4.0f);
        system->m_StartLifetime = MinMaxFloat(0.5f, 2.0f);
        system->m_Shape = ParticleShape::SPHERE;
        Start(system);
        RunFrames(40);
        std::vector<Vector3> positions;
        for (int i = 0; i < system->GetParticleCount(); ++i) positions.push_back(system->GetParticles()[i].position);
        return positions;
    };
    const auto first = run(7), second = run(7), other = run(8);
    EXPECT_EQ(first, second);
    EXPECT_NE(first, other);
}

TEST_F(ParticleSystemTest, StretchedParticlesLieAlongTheirFlight)
{
    ParticleSystem* system = MakeSystem();
    system->m_Shape = ParticleShape::NONE; // along +z
    system->m_StartSpeed = 4.0f;
    system->m_StartSize = 0.1f;
    system->m_Emission = false;
    Start(system);
    system->Emit(1);
    auto* renderer = system->GetGameObject()->AddComponent<ParticleSystemRenderer>();
    renderer->m_RenderMode = ParticleRenderMode::STRETCHED_BILLBOARD;
    renderer->m_LengthScale = 2.0f;
    renderer->m_VelocityScale = 0.5f;
    DynamicMesh quads, trails;
    renderer->BuildGeometry(ViewInfo{{0.0f, 10.0f, 0.0f}}, quads, trails);
    ASSERT_EQ(quads.vertices.size(), 4u);
    const float length = Distance(quads.vertices[0].position, quads.vertices[3].position);
    // Size times length scale plus speed times velocity scale: 0.1 * 2 + 4 * 0.5 = 2.2. Corners 0
    // and 3 are the two ends of a long edge.
    EXPECT_NEAR(length, 0.1f * 2.0f + 4.0f * 0.5f, 1e-4f);
    EXPECT_NEAR(std::abs(quads.vertices[3].position.z - quads.vertices[0].position.z), length, 1e-4f) << "along z, the flight";
}

} // namespace
