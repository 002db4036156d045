// The key challenge in the game scene: the chest of key levels, the drag along z, tries inside
// and outside the winning band, the penalty, and the one success that opens the chest.

#include "game/camera/MainCamera.h"
#include "game/data/MetalData.h"
#include "game/end/Chest.h"
#include "game/end/EndKeyManager.h"
#include "game/flow/GameManager.h"
#include "game/forging/MetalObject_Mesh.h"
#include "game/fsm/FSMManager.h"
#include "game/object/MetalObject.h"
#include "game/object/MetalObject_Container.h"
#include "game/object/PassiveManager.h"
#include "game/save/SaveManager.h"
#include "platform/animation/Animator.h"
#include "platform/assets/AssetDatabase.h"
#include "platform/core/Layers.h"
#include "platform/core/Time.h"
#include "platform/math/Mathf.h"
#include "platform/render/Camera.h"
#include "tests/support/GameSceneFixture.h"

#include <gmock/gmock.h>

using namespace Game;

// Drives the challenge by calling the manager's touch handlers directly and stepping frames.
// m_Successes counts the changes to SUCCESS, so a test can tell one win from two.
class EndKey : public TestSupport::GameSceneFixture {
protected:
    // Stops before the challenge phase, so tests can look at the scene as it is loaded. A failed
    // ASSERT_TRUE here leaves only this helper, not the calling test.
    void Load(int _Level)
    {
        LoadGameScene(_Level);
        m_Key = EndKeyManager::Instance().Get();
        ASSERT_TRUE(m_Game && m_Key);
        m_PhaseSubscription = FSMManager::onGamePhaseChanged().SubscribeScoped([this](GamePhase, GamePhase _New) {
            if (_New == GamePhase::SUCCESS) ++m_Successes;
        });
    }
    // Enters the challenge without playing the forging: the metals are filled in, the object is
    // built and its container is put at the level's end position, all before the phase changes to
    // END_KEY. The one frame afterwards lets the scene update before a test acts.
    void Start()
    {
        Load(3); // the chest key
        m_Game->m_Metals.assign(m_Game->m_Metals.size(), Resources::Load<MetalData>("Metals/Iron"));
        PassiveManager::Instance()->BuildObject();
        PassiveManager::Instance()->m_Container->GetTransform()->SetPosition(m_Game->GetCurrentLevel().m_EndObjPos);
        FSMManager::Instance()->ChangePhase(GamePhase::END_KEY);
        RunFrames(1);
    }
    Transform& KeyTransform() { return *m_Key->m_Transform; }
    // Changes z alone, so the key keeps the x and y that the challenge gave it.
    void PlaceKey(float _Z)
    {
        Vector3 position = KeyTransform().GetPosition();
        position.z = _Z;
        KeyTransform().SetPosition(position);
    }
    // Releases with the key at _Z and plays the try out.
    void TryAt(float _Z)
    {
        PlaceKey(_Z);
        m_Key->OnEndMove(VectorZero);
        // The limit of 600 frames, 10 s at 60 frames a second, keeps a try that never ends from
        // hanging the test.
        for (int frame = 0; frame < 600 && m_Key->m_TryRunning; ++frame) RunFrames(1);
    }
    EndKeyManager* m_Key = nullptr;
    EventSubscription m_PhaseSubscription;
    int m_Successes = 0;
};

TEST_F(EndKey, TheChestStandsInTheWorkshopFromTheMenuOfKeyLevelsOnly)
{
    Load(3);
    ASSERT_TRUE(m_Key->m_Chest);
    EXPECT_TRUE(AreEqual(m_Key->m_Chest->GetTransform()->GetPosition(), m_Key->m_ChestPosition));
    // Only Load has run, not Start: the mould is absent until the challenge begins.
    EXPECT_FALSE(m_Key->m_Chest->m_KeyMould);
    EXPECT_EQ(FindObjectsOfType<Chest>().size(), 1u);
}

TEST_F(EndKey, ASwordLevelHasNoChest)
{
    Load(1);
    EXPECT_FALSE(m_Key->m_Chest);
    EXPECT_TRUE(FindObjectsOfType<Chest>().empty());
}

TEST_F(EndKey, TheKeyComesToTheFrontInItsExactShapeWithTheMouldInTheLock)
{
    Start();
    const MetalObject& plate = *m_Key->m_Key->GetMetalObject();
    EXPECT_EQ(plate.m_Mesh->GetMeshFilter().GetSharedMesh(), m_Game->GetCurrentLevel().m_PerfectMesh);
    const int front = LayerMask::NameToLayer("Front");
    for (const Transform* part : m_Key->m_Key->GetComponentsInChildren<Transform>(true)) EXPECT_EQ(part->GetGameObject()->GetLayer(), front);
    ASSERT_TRUE(m_Key->m_Chest->m_KeyMould);
    EXPECT_TRUE(AreEqual(m_Key->m_Chest->m_KeyMould->GetTransform()->GetPosition(), m_Key->m_Chest->m_KeyMouldContainer->GetPosition()));
    EXPECT_TRUE(MainCamera::Instance()->m_FrontCamera->IsEnabled());
}

TEST_F(EndKey, ADragMovesTheKeyAShareOfTheWayToTheClampedPointAlongZOnly)
{
    Start();
    const Vector3 before = KeyTransform().GetPosition();
    // One drag covers this fraction of the distance to its target. With a share of 0.1, a drag of
    // 0.5 would move the key by 0.05; the x and y of the drag are dropped.
    const float share = m_Key->m_Speed * Time::DeltaTime();
    m_Key->OnMove(Vector3(3.0f, 2.0f, 0.5f));
    Vector3 after = KeyTransform().GetPosition();
    EXPECT_FLOAT_EQ(after.x, before.x);
    EXPECT_FLOAT_EQ(after.y, before.y);
    EXPECT_NEAR(after.z, before.z + 0.5f * share, 1e-5f);
    // A drag far past the end stops at it: the share of the way to the bound.
    m_Key->OnMove(Vector3(0.0f, 0.0f, 100.0f));
    // The target is clamped before the share is taken. With the key at 0, the bound at 2 and a
    // share of 0.1, the key would move 0.2, not 10.
    const float expected = after.z + (m_Key->m_KeyZRange.y - after.z) * share;
    after = KeyTransform().GetPosition();
    EXPECT_NEAR(after.z, expected, 1e-4f);
    EXPECT_LE(after.z, m_Key->m_KeyZRange.y);
}

TEST_F(EndKey, TenFailedTriesBringTheScoreToZeroAndItStaysThere)
{
    Start();
    // A failed try costs 0.1, so the third leaves 0.7 and the tenth 0. Tries 11 and 12 show that
    // the score does not go below zero.
    for (int i = 1; i <= 12; ++i) {
        TryAt(m_Key->m_KeyZRange.x);
        EXPECT_NEAR(m_Key->GetScore(), std::max(0.0f, 1.0f - 0.1f * static_cast<float>(i)), 1e-5f) << "after try " << i;
        // Each failed try ends with the key pulled back to the start of its way.
        EXPECT_FLOAT_EQ(KeyTransform().GetPosition().z, m_Key->m_KeyZRange.x);
    }
    // Reads the stored field too: clamping in GetScore() alone would leave it near -0.2 and fail
    // here.
    EXPECT_GE(m_Key->m_Score, 0.0f);
    EXPECT_EQ(m_Successes, 0);
}

TEST_F(EndKey, ReleasesAndDragsDuringAFailedTryAreIgnored)
{
    Start();
    PlaceKey(m_Key->m_KeyZRange.x);
    m_Key->OnEndMove(VectorZero);
    RunFrames(3);
    // Read after the three frames, so that movement made by the try itself is not taken for the
    // drag's.
    const float z = KeyTransform().GetPosition().z;
    m_Key->OnMove(Vector3(0, 0, 1.0f));
    EXPECT_FLOAT_EQ(KeyTransform().GetPosition().z, z);
    // Even in the winning band: the try under way is played out first.
    PlaceKey((m_Key->m_KeyZWinRange.x + m_Key->m_KeyZWinRange.y) * 0.5f);
    m_Key->OnEndMove(VectorZero);
    for (int frame = 0; frame < 600 && m_Key->m_TryRunning; ++frame) RunFrames(1);
    // Only the first release counted: a second failure would give 0.8, and a success would have
    // set m_Unlocked.
    EXPECT_NEAR(m_Key->GetScore(), 0.9f, 1e-5f);
    EXPECT_FALSE(m_Key->m_Unlocked);
}

struct BandCase {
    const char* name;
    // A function rather than a number, because the band is known only once the scene is loaded,
    // after the cases are built.
    float (*z)(const Vector2&);
    bool unlocks;
};

class EndKeyBand : public EndKey, public ::testing::WithParamInterface<BandCase> {};

TEST_P(EndKeyBand, AReleaseOnEitherBoundOfTheWinningBandUnlocks)
{
    Start();
    PlaceKey(GetParam().z(m_Key->m_KeyZWinRange));
    // Asks about the key's present position, with no release and no frames run. Both bounds belong
    // to the band; 0.01 beyond either one does not.
    EXPECT_EQ(m_Key->IsChestUnlocked(), GetParam().unlocks);
}

INSTANTIATE_TEST_SUITE_P(Cases, EndKeyBand,
                         ::testing::Values(BandCase{"Low", [](const Vector2& _B) { return _B.x; }, true},
                                           BandCase{"High", [](const Vector2& _B) { return _B.y; }, true},
                                           BandCase{"BelowLow", [](const Vector2& _B) { return _B.x - 0.01f; }, false},
                                           BandCase{"AboveHigh", [](const Vector2& _B) { return _B.y + 0.01f; }, false}),
                         [](const auto& _Info) { return std::string(_Info.param.name); });

TEST_F(EndKey, ASuccessTurnsTheKeyOpensTheChestAndGlidesTheCameraBeforeOneWin)
{
    Start();
    // Taken before the win, so the check below measures the reward alone.
    const int currency = SaveManager::Instance()->GetCurrency();
    PlaceKey(m_Key->m_KeyZWinRange.y);
    m_Key->OnEndMove(VectorZero);
    const int64_t released = Time::FrameCount();
    int64_t unlockedAt = -1;
    for (int frame = 0; frame < 600 && m_Successes == 0; ++frame) {
        RunFrames(1);
        // The mould disappearing from the chest marks the end of the turn. Only the first frame
        // without it is kept; if it never goes, -1 stays and the timing check fails.
        if (unlockedAt < 0 && !m_Key->m_Chest->m_KeyMould) unlockedAt = Time::FrameCount();
        // More releases once the chest is won run nothing again.
        m_Key->OnEndMove(VectorZero);
    }
    ASSERT_EQ(m_Successes, 1);
    // Two more seconds, in which a repeated win would raise the count or pay the reward again.
    RunFrames(120);
    EXPECT_EQ(m_Successes, 1);
    EXPECT_EQ(SaveManager::Instance()->GetCurrency(), currency + GameManager::c_LevelReward);
    EXPECT_EQ(SaveManager::Instance()->GetLevel(), 4);
    // The turn, then the glide to the closing view.
    EXPECT_NEAR(static_cast<double>(unlockedAt - released), m_Key->m_RotateKeyDuration * 60.0, 2.0);
    EXPECT_TRUE(m_Key->m_Chest->m_Animator->GetBool("Open"));
    EXPECT_FALSE(MainCamera::Instance()->m_FrontCamera->IsEnabled());
    const Transform& camera = *MainCamera::Instance()->GetTransform();
    EXPECT_TRUE(AreEqual(camera.GetPosition(), m_Key->m_EndCameraPos));
    // No try failed on the way, so nothing was taken off the full score.
    EXPECT_FLOAT_EQ(m_Key->GetScore(), 1.0f);
}
