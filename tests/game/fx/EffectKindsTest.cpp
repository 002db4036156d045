// The game scene's effect pools and what each kind of effect does with a play's arguments.

#include "game/data/MetalData.h"
#include "game/fx/FXManager.h"
#include "game/fx/ParticleFX.h"
#include "platform/assets/AssetDatabase.h"
#include "platform/math/Mathf.h"
#include "platform/math/Rotation.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/ParticleSystemRenderer.h"
#include "platform/render/Shader.h"
#include "tests/support/RuntimeFixture.h"

#include <gmock/gmock.h>

using namespace Game;

class EffectKinds : public TestSupport::RuntimeFixture {
protected:
    void SetUp() override
    {
        RuntimeFixture::SetUp();
        GetRuntime().LoadScene("Game");
        RunFrames(2);
    }
    FXManager& Pool() { return *FXManager::Instance(); }
    // The instance the next play of _Key will use.
    FX& Next(const std::string& _Key)
    {
        // The index names the instance to be used next, not the last one used, so Next has to be
        // called before PlayFX moves it on.
        FXManager::FXPack& pack = *Pool().m_PackDic.at(_Key);
        return *pack.m_Instances[static_cast<size_t>(pack.m_CurrentIndex)];
    }
};

TEST_F(EffectKinds, EveryKeyTheGameUsesHasAPool)
{
    for (const char* key : {"PouringSplash", "ForgingSpark", "ForgingChip", "CuttingSpark", "BorderingSpark"}) {
        SCOPED_TRACE(key);
        // An assertion that ends the test, because at() below would throw for a key that is
        // absent.
        ASSERT_EQ(Pool().m_PackDic.count(key), 1u);
        const FXManager::FXPack& pack = *Pool().m_PackDic.at(key);
        EXPECT_GE(pack.m_MaxCount, 1);
        for (const Ref<FX>& instance : pack.m_Instances) EXPECT_FALSE(instance->GetGameObject()->IsActiveSelf());
    }
}

TEST_F(EffectKinds, ASparkTakesItsColoursAndPlaysThenGoesBackToThePool)
{
    // Fetched before the play, while the index still points at it. Casting to a reference throws
    // if the scene's pool holds another kind of effect.
    auto& spark = dynamic_cast<FX_Spark&>(Next("ForgingSpark"));
    const Color head(1.0f, 0.8f, 0.3f, 1.0f), trail(1.0f, 0.4f, 0.1f, 1.0f);
    Pool().PlayFX("ForgingSpark", Vector3(1, 2, 3), LookRotation(VectorLeft), nullptr, {head, trail});
    EXPECT_TRUE(spark.GetGameObject()->IsActiveSelf());
    EXPECT_TRUE(AreEqual(spark.GetTransform()->GetPosition(), Vector3(1, 2, 3)));
    EXPECT_EQ(spark.m_Renderer->GetMaterial()->GetColor("_Color"), head);
    EXPECT_EQ(spark.m_Renderer->GetTrailMaterial()->GetColor("_TintColor"), trail);
    // The colours are this instance's own: the material the pool shares is untouched.
    EXPECT_EQ(Resources::Load<Material>("Materials/FX/Spark")->GetColor("_Color"), ColorWhite);
    RunFrames(1);
    EXPECT_GT(spark.m_ParticleSystem->GetParticleCount(), 0);
    // The delay in frames at 60 a second; the cast cuts off a fraction, and the two extra frames
    // cover that and the frame on which the time runs out.
    RunFrames(static_cast<int>(spark.m_Delay * 60.0f) + 2);
    EXPECT_FALSE(spark.GetGameObject()->IsActiveSelf());
}

TEST_F(EffectKinds, TheSplashIsDrawnInThePouredMetalAndSpraysUpwards)
{
    auto metal = Resources::Load<MetalData>("Metals/Gold");
    auto& splash = dynamic_cast<FX_PouringSplash&>(Next("PouringSplash"));
    Pool().PlayFX("PouringSplash", Vector3(0, 0, 0), QuaternionIdentity, metal->m_Material, {});
    // Compares pointers: the renderer shares the metal's material itself, not a copy of it.
    EXPECT_EQ(splash.m_Renderer->GetSharedMaterial(), metal->m_Material);
    RunFrames(10);
    const auto* drops = splash.GetComponentInChildren<ParticleSystem>();
    ASSERT_GT(drops->GetParticleCount(), 0);
    // The splash is played at height zero, so drops that only fell would leave this at zero.
    float highest = 0.0f;
    for (int i = 0; i < drops->GetParticleCount(); ++i) highest = std::max(highest, drops->GetParticles()[i].position.y);
    EXPECT_GT(highest, 0.1f);
}

namespace {

// What a play of each kind does with its arguments, and whether stopping it stops the particles.
struct KindCase {
    const char* name;
    // Creates the effect on the given object; a plain function pointer lets each row of the table
    // carry its own type.
    FX* (*make)(GameObject*);
    // Whether Play puts the material it is given on the renderer.
    bool takesMaterial;
    int colorsRead; // 0, 1 (_Color) or 2 (and the trail's _TintColor)
    // Whether the particle system is playing right after Play.
    bool plays;
    // Whether Stop ends the emission of a system that is already running.
    bool stops;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// KindCase; without it a failing case would be printed as raw bytes.
void PrintTo(const KindCase& _Case, std::ostream* _Out) { *_Out << _Case.name; }

// Gives AddComponent the same signature for each kind, with the result converted to FX*, so that
// it fits KindCase::make.
template <class T>
FX* Make(GameObject* _Object)
{
    return _Object->AddComponent<T>();
}

// After the factory the columns are takesMaterial, colorsRead, plays and stops. ForgeChip, for
// one, takes the material, reads no colour, and neither starts nor stops the particles.
const KindCase c_Kinds[] = {
    {"Spark", Make<FX_Spark>, false, 2, true, true},
    {"CutSpark", Make<FX_CutSpark>, false, 0, true, true},
    {"ForgeChip", Make<FX_ForgeChip>, true, 0, false, false},
    {"PouringSplash", Make<FX_PouringSplash>, true, 0, false, false},
    {"ArrowImpact", Make<FX_ArrowImpact>, true, 0, false, true},
    {"ChestOpening", Make<FX_ChestOpening>, false, 1, true, true},
    {"SoakingSmoke", Make<FX_SoakingSmoke>, false, 1, true, true},
};

// TEST_P needs a fixture that is both a test and a source of parameters; RuntimeFixture brings the
// first, WithParamInterface the second.
class ParticleKinds : public TestSupport::RuntimeFixture, public ::testing::WithParamInterface<KindCase> {};

} // namespace

TEST_P(ParticleKinds, PlayAndStopDoWhatTheKindSays)
{
    const KindCase& kind = GetParam();
    auto shared = std::make_shared<Material>(Shader::Find("Forge/Particles/Additive"));
    GameObject* object = GameObject::Create("Effect");
    GameObject* child = GameObject::Create("Particles");
    child->GetTransform()->SetParent(object->GetTransform());
    // Inactive until m_PlayOnAwake is off; otherwise the system could start by itself and the
    // check of kind.plays would not show what Play did.
    child->SetActive(false);
    auto* system = child->AddComponent<ParticleSystem>();
    system->m_PlayOnAwake = false;
    child->SetActive(true);
    auto* renderer = child->AddComponent<ParticleSystemRenderer>();
    renderer->SetSharedMaterial(shared);
    renderer->SetTrailMaterial(shared);
    FX* effect = kind.make(object); // wakes now and finds the particles below it

    // A separate object with the same colours as the shared material, so the pointer comparison
    // tells the two apart while _Color stays white unless the effect tints it.
    auto metal = std::make_shared<Material>(*shared);
    const Color head(1.0f, 0.5f, 0.0f, 1.0f), tail(0.0f, 0.5f, 1.0f, 1.0f);
    effect->Play(metal, {head, tail});
    EXPECT_EQ(renderer->GetSharedMaterial() == metal, kind.takesMaterial);
    // Both sides are truth values, so a kind that reads a colour the table denies it fails just
    // like one that ignores a colour it should read.
    EXPECT_EQ(renderer->GetSharedMaterial()->GetColor("_Color") == head, kind.colorsRead >= 1);
    EXPECT_EQ(renderer->GetSharedTrailMaterial()->GetColor("_TintColor") == tail, kind.colorsRead >= 2);
    EXPECT_EQ(shared->GetColor("_Color"), ColorWhite) << "tints go on the instance's own copies";
    EXPECT_EQ(system->IsPlaying(), kind.plays);

    // Started by hand, because some kinds do not start it in Play; for those, finding no emission
    // after Stop would prove nothing.
    system->Play();
    effect->Stop();
    EXPECT_EQ(system->IsEmitting(), !kind.stops);
}

// Uses the row's name as the suffix of the test name, so it must be unique and free of spaces, as
// in Kinds/ParticleKinds.PlayAndStopDoWhatTheKindSays/Spark.
INSTANTIATE_TEST_SUITE_P(Kinds, ParticleKinds, ::testing::ValuesIn(c_Kinds), [](const auto& _Info) { return std::string(_Info.param.name); });
