// The game scene's effect pools and what each kind of effect does with a play's arguments.

#include "game/flow/MetalData.h"
#include "game/fx/FXManager.h"
#include "game/fx/FX_PouringSplash.h"
#include "game/fx/FX_Spark.h"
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
        FXManager::FXPack& pack = *Pool().m_PackDic.at(_Key);
        return *pack.m_Instances[static_cast<size_t>(pack.m_CurrentIndex)];
    }
};

TEST_F(EffectKinds, EveryKeyTheGameUsesHasAPool)
{
    for (const char* key : {"PouringSplash", "ForgingSpark", "ForgingChip", "CuttingSpark", "BorderingSpark"}) {
        SCOPED_TRACE(key);
        ASSERT_EQ(Pool().m_PackDic.count(key), 1u);
        const FXManager::FXPack& pack = *Pool().m_PackDic.at(key);
        EXPECT_GE(pack.m_MaxCount, 1);
        for (const Ref<FX>& instance : pack.m_Instances) EXPECT_FALSE(instance->GetGameObject()->IsActiveSelf());
    }
}

TEST_F(EffectKinds, ASparkTakesItsColoursAndPlaysThenGoesBackToThePool)
{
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
    RunFrames(static_cast<int>(spark.m_Delay * 60.0f) + 2);
    EXPECT_FALSE(spark.GetGameObject()->IsActiveSelf());
}

TEST_F(EffectKinds, TheSplashIsDrawnInThePouredMetalAndSpraysUpwards)
{
    auto metal = Resources::Load<MetalData>("Metals/Gold");
    auto& splash = dynamic_cast<FX_PouringSplash&>(Next("PouringSplash"));
    Pool().PlayFX("PouringSplash", Vector3(0, 0, 0), QuaternionIdentity, metal->m_Material, {});
    EXPECT_EQ(splash.m_Renderer->GetSharedMaterial(), metal->m_Material);
    RunFrames(10);
    const auto* drops = splash.GetComponentInChildren<ParticleSystem>();
    ASSERT_GT(drops->GetParticleCount(), 0);
    float highest = 0.0f;
    for (int i = 0; i < drops->GetParticleCount(); ++i) highest = std::max(highest, drops->GetParticles()[i].position.y);
    EXPECT_GT(highest, 0.1f);
}
