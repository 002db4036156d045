/*
 * Exercises the effect pool with an effect that writes its plays and stops into a journal.
 * MakeManager builds a manager with one pack from an inactive template; plays then go round the
 * instances by index, each stopping, placing and replaying the one it picks, and an instance whose
 * delay has run out stops and switches itself off. The journal is static and outlives a test, so
 * each test starts from MakeManager, which empties it.
 */
#include "game/fx/FX.h"
#include "game/fx/FXManager.h"
#include "platform/assets/Fields.h"
#include "platform/math/Mathf.h"
#include "tests/support/RuntimeFixture.h"

#include <gmock/gmock.h>

using namespace Game;

namespace {

// An effect that notes its plays and stops.
class CountingFX : public FX {
    FORGE_OBJECT_TYPE(CountingFX, FX)
public:
    static std::vector<std::string>& Journal()
    {
        static std::vector<std::string> journal;
        return journal;
    }
    void Play(const std::shared_ptr<Material>& _Material, const std::vector<Color>& _Colors) override
    {
        // The base still runs, so the journal is an addition to a normal play and not a
        // replacement for it.
        FX::Play(_Material, _Colors);
        Journal().push_back("play " + GetName() + std::to_string(GetInstanceId() % 1000));
    }
    void Stop() override { Journal().push_back("stop"); }
};

FORGE_DEFINE_TYPE(CountingFX)
void CountingFX::DeclareFields(Fields<CountingFX>&) {}

} // namespace

class EffectPool : public TestSupport::RuntimeFixture {
protected:
    FXManager* MakeManager(int _MaxCount)
    {
        GameObject* effect = GameObject::Create("spark");
        // Half a second is 30 frames; the lifetime tests below count their frames against this.
        effect->AddComponent<CountingFX>()->m_Delay = 0.5f;
        effect->SetActive(false); // the template stays out of play
        GameObject* object = GameObject::Create("FX");
        // The manager makes its instances from m_Packs when it wakes, so the pack has to be added
        // while the object is inactive.
        object->SetActive(false);
        FXManager* manager = object->AddComponent<FXManager>();
        FXManager::FXPack pack;
        pack.m_Key = "Spark";
        pack.m_Prefab = effect->GetComponent<CountingFX>();
        pack.m_MaxCount = _MaxCount;
        manager->m_Packs.push_back(pack);
        object->SetActive(true);
        // Emptied after the manager has woken, so the tests count only what their own plays cause.
        CountingFX::Journal().clear();
        return manager;
    }
    // Lists the instances in ring order; in a fresh pool the first play uses element 0.
    std::vector<FX*> Instances(FXManager& _Manager)
    {
        std::vector<FX*> instances;
        for (auto& instance : _Manager.m_Packs[0].m_Instances) instances.push_back(instance.Get());
        return instances;
    }
};

TEST_F(EffectPool, CreatesItsInstancesOnceInactiveUnderANamedContainer)
{
    FXManager* manager = MakeManager(3);
    const auto instances = Instances(*manager);
    ASSERT_EQ(instances.size(), 3u);
    for (FX* instance : instances) {
        EXPECT_FALSE(instance->GetGameObject()->IsActiveSelf());
        EXPECT_EQ(instance->GetTransform()->GetParent()->GetName(), "FX_Spark");
    }
}

TEST_F(EffectPool, PlaysGoRoundTheRingStoppingTheOldestFirst)
{
    FXManager* manager = MakeManager(2);
    const auto instances = Instances(*manager);
    // With two instances the plays land on 0, 1 and 0 again, and the x position records which play
    // came last to each.
    for (int i = 0; i < 3; ++i) manager->PlayFX("Spark", Vector3(static_cast<float>(i), 0, 0), QuaternionIdentity, nullptr, {});
    // The third play reuses the first instance, cut short, at the new place.
    EXPECT_EQ(CountingFX::Journal().size(), 6u);
    // Each play notes a stop and then a play, even on an instance not used before. Three plays
    // make six entries, and entry 4 is the stop of the third.
    EXPECT_EQ(CountingFX::Journal()[4], "stop");
    EXPECT_TRUE(AreEqual(instances[0]->GetTransform()->GetPosition(), Vector3(2, 0, 0)));
    EXPECT_TRUE(AreEqual(instances[1]->GetTransform()->GetPosition(), Vector3(1, 0, 0)));
    EXPECT_EQ(manager->m_Packs[0].m_CurrentIndex, 1);
}

TEST_F(EffectPool, ASingleInstanceRestartsAtEachPlay)
{
    FXManager* manager = MakeManager(1);
    FX* only = Instances(*manager)[0];
    manager->PlayFX("Spark", Vector3(1, 0, 0), QuaternionIdentity, nullptr, {});
    // 20 frames use up 0.33 s of the 0.5 s. With the 24 frames after the second play that makes
    // 0.73 s, so without a restart the instance would be off by the last check.
    RunFrames(20);
    manager->PlayFX("Spark", Vector3(5, 0, 0), QuaternionIdentity, nullptr, {});
    EXPECT_TRUE(AreEqual(only->GetTransform()->GetPosition(), Vector3(5, 0, 0)));
    // Replaying restarted its lifetime: still alive 0.4 s after the second play.
    RunFrames(24);
    EXPECT_TRUE(only->GetGameObject()->IsActiveSelf());
}

TEST_F(EffectPool, AnInstanceSwitchesItselfOffWhenItsTimeIsUp)
{
    FXManager* manager = MakeManager(1);
    FX* only = Instances(*manager)[0];
    manager->PlayFX("Spark", VectorZero, QuaternionIdentity, nullptr, {});
    // At 30 frames, the full half second, the instance is still on; it goes off within the next
    // two.
    RunFrames(30);
    EXPECT_TRUE(only->GetGameObject()->IsActiveSelf());
    RunFrames(2);
    EXPECT_FALSE(only->GetGameObject()->IsActiveSelf());
    EXPECT_EQ(CountingFX::Journal().back(), "stop");
}

TEST_F(EffectPool, AnUnknownKeyPlaysNothing)
{
    FXManager* manager = MakeManager(1);
    // The key is refused before an instance is touched: the journal below holds not even a stop.
    EXPECT_THROW(manager->PlayFX("Smoke", VectorZero, QuaternionIdentity, nullptr, {}), EngineError);
    EXPECT_TRUE(CountingFX::Journal().empty());
}
