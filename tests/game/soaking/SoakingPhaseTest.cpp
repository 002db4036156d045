// The soaking phase in the game scene: the cast over the tank, dipped by a held touch.

#include "game/data/MetalData.h"
#include "game/flow/GameManager.h"
#include "game/forging/MetalObject_Mesh.h"
#include "game/fsm/FSMManager.h"
#include "game/fx/SelectiveBloom.h"
#include "game/fx/SelfDestroy.h"
#include "game/object/MetalObject.h"
#include "game/object/MetalObject_Container.h"
#include "game/object/PassiveManager.h"
#include "game/screens/RoundGaugeView.h"
#include "game/soaking/SoakingManager.h"
#include "game/soaking/SoakingView.h"
#include "platform/assets/AssetDatabase.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/math/Mathf.h"
#include "platform/render/ParticleSystem.h"
#include "platform/services/Haptics.h"
#include "platform/services/PreferenceStore.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "tests/support/RuntimeFixture.h"

#include <gtest/gtest.h>

using namespace Game;

// Plays the quench in the real game scene: StartSoaking brings the game to SOAKING, pointer events
// do the dipping, and the tests read the state of SoakingManager and its views. Loading the scene
// anew replaces those objects, so pointers into them must be fetched again after each
// StartSoaking.
class SoakingPhase : public TestSupport::RuntimeFixture {
protected:
    // A saved level of one pour (2 unless said): the menu, then pouring (which brings the tank),
    // then straight on to the soaking spot as if iron had been poured.
    void StartSoaking(const std::function<void()>& _BeforeSoaking = {}, int _Level = 2)
    {
        // Saved before the scene loads, so that the game starts at this level.
        GetRuntime().GetPrefs().SetInt("Level", _Level);
        GetRuntime().LoadScene("Game");
        RunFrames(30);
        FSMManager::Instance()->ChangePhase(GamePhase::POURING);
        RunFrames(2);
        // No pour is played, so the metal it would have recorded is put in slot 0 by hand.
        GameManager::Instance()->SetMetalData(0, Resources::Load<MetalData>("Metals/Iron"));
        // Runs after the tank has come with POURING and before the quench is prepared, so a test
        // can put a finger down early or change the manager's templates.
        if (_BeforeSoaking) _BeforeSoaking();
        FSMManager::Instance()->ChangePhase(GamePhase::SOAKING_TRANSITION);
        ASSERT_LT(RunUntil([] { return Phase() == GamePhase::SOAKING; }), 600);
        // Gives SOAKING a first full frame, in which a finger already held starts the dip.
        RunFrames(1);
    }
    static GamePhase Phase() { return FSMManager::Instance()->CurrentPhase(); }
    static SoakingManager& Manager() { return *SoakingManager::Instance(); }
    static Transform& Container() { return *PassiveManager::Instance()->m_Container->GetTransform(); }
    // Returns the number of frames run, 0 if _Done holds already. A result at the limit counts as
    // a failure, so callers assert that it is below theirs; those asserting under 600 are stricter
    // than the default limit.
    int RunUntil(const std::function<bool()>& _Done, int _Limit = 1200)
    {
        int frames = 0;
        while (!_Done() && frames < _Limit) {
            RunFrames(1);
            ++frames;
        }
        return frames;
    }
    void Press() { GetRuntime().GetInput().PushPointerDown(Vector2(540.0f, 900.0f)); }
    void Release() { GetRuntime().GetInput().PushPointerUp(Vector2(540.0f, 900.0f)); }
    // Holds for _Seconds, lets go, and waits until the phase has moved on.
    void Dip(float _Seconds)
    {
        Press();
        // The cast drops fractions, so at least one frame is forced: 1.5 s is 90 frames, and a
        // sixtieth of a second still gives one.
        RunFrames(std::max(1, static_cast<int>(_Seconds * 60.0f)));
        Release();
        // One frame is enough for the release to be handled and the score to be set. Tests that
        // need the next phase wait for it with RunUntil.
        RunFrames(1);
    }
    int Splashes() const
    {
        int count = 0;
        // Splashes are told from other SelfDestroy objects by carrying the name of the manager's
        // water effect. Only those existing now are counted, so a total of two needs the first to
        // be still there.
        const std::string name = Manager().m_WaterFX->GetGameObject()->GetName();
        for (const SelfDestroy* splash : FindObjectsOfType<SelfDestroy>()) count += splash->GetGameObject()->GetName() == name ? 1 : 0;
        return count;
    }
    // The gauge of the skin this run picked, with one band of the given score.
    static void OneBand(float _Score)
    {
        // Call it after StartSoaking, on the gauge now in use. With one band left, its score is
        // the one reached however long the touch lasts.
        RoundGaugeView& gauge = *Manager().m_GaugeView;
        RoundGaugeView::GaugeStep step;
        step.m_AngleThreshold = 1000.0f;
        step.m_MessageText = "BAND";
        step.m_Score = _Score;
        gauge.m_Steps = {step};
    }
};

TEST_F(SoakingPhase, TheTankComesWithPouringAndGoesWhenForgingOrCuttingStarts)
{
    // Level 1 forges after the passive phase, level 2 goes on to cutting.
    for (const auto& [level, next] : {std::pair{1, GamePhase::FORGE}, {2, GamePhase::CUT}}) {
        StartSoaking({}, level);
        ASSERT_TRUE(Manager().m_Bucket);
        EXPECT_TRUE(AreEqual(Manager().m_Bucket->GetTransform()->GetPosition(), Manager().m_BucketPos));
        ASSERT_TRUE(Manager().m_SmokeFXInstance);
        EXPECT_FALSE(Manager().m_SmokeFXInstance->IsPlaying()) << "the steam over the tank waits for the dip";
        ASSERT_TRUE(Manager().m_ObjectFXInstance);
        EXPECT_EQ(Manager().m_ObjectFXInstance->GetTransform()->GetParent(), &Container());
        const auto plate = PassiveManager::Instance()->m_Container->GetMetalObject();
        EXPECT_EQ(Manager().m_ObjectFXInstance->m_ShapeMesh, plate->m_Mesh->GetMeshFilter().GetSharedMesh()) << "steam off the plate's surface";
        // These Refs are taken while both objects exist. A Ref reads false once its object is
        // destroyed, which is what the checks after the phase change look for.
        const Ref<GameObject> tank = Manager().m_Bucket, smoke = Manager().m_SmokeFXInstance->GetGameObject();
        Dip(1.5f);
        ASSERT_LT(RunUntil([next] { return Phase() == next; }), 1200) << level;
        RunFrames(1);
        EXPECT_FALSE(tank) << level;
        EXPECT_FALSE(smoke) << level;
    }
}

TEST_F(SoakingPhase, AHeldTouchDipsTheCastFillsTheGaugeAndTheReleaseScoresTheBandReached)
{
    StartSoaking();
    const Vector3 start = Container().GetPosition();
    // Drops what was played on the way here, so that the count below holds only this hold's ticks.
    GetRuntime().GetHaptics().ClearPlayed();
    Press();
    RunFrames(90); // a second and a half
    EXPECT_TRUE(AreEqual(Container().GetPosition(), start + VectorUp * GameManager::Instance()->GetSoakingDepth()));
    EXPECT_TRUE(Manager().m_SmokeFXInstance->IsPlaying());
    RoundGaugeView& gauge = *Manager().m_GaugeView;
    // A second and a half brings the needle to the middle of its range, which is why the
    // four-second hold in a later test runs past the end.
    EXPECT_NEAR(gauge.m_CurrentAngle, Mathf::Lerp(gauge.m_AngleRange.x, gauge.m_AngleRange.y, 0.5f), 2.0f);
    EXPECT_EQ(Manager().m_SoakingView->m_HandGroup->m_Alpha, 0.0f);
    EXPECT_EQ(Manager().m_SoakingView->m_GaugeGroup->m_Alpha, 1.0f);
    // A light tick every fifth of a second.
    const auto& ticks = GetRuntime().GetHaptics().GetPlayed();
    // 1.5 s holds seven whole fifths of a second, the seventh ending at 1.4 s; the next tick would
    // be due at 1.6 s.
    EXPECT_EQ(std::count(ticks.begin(), ticks.end(), HapticType::LIGHT_IMPACT), 7);
    for (const auto& plate : PassiveManager::Instance()->m_Container->m_Objects) EXPECT_FALSE(plate->m_Bloom) << "cooled in the water";

    // Taken before the release, while the needle stands where the hold has brought it; the score
    // and the message are then compared with this band.
    const RoundGaugeView::GaugeStep& reached = gauge.GetGaugeStep();
    Release();
    RunFrames(1);
    EXPECT_FLOAT_EQ(Manager().GetScore(), Mathf::Clamp01(reached.m_Score / 25.0f));
    EXPECT_TRUE(gauge.m_MessageText->IsEnabled());
    EXPECT_EQ(gauge.m_MessageText->m_Text, reached.m_MessageText);
    EXPECT_FALSE(Manager().m_ObjectFXInstance);
    ASSERT_LT(RunUntil([] { return Phase() == GamePhase::PASSIVE; }), 600);
    EXPECT_FALSE(gauge.m_MessageText->IsEnabled());
    // The phase takes no more touches.
    const float score = Manager().GetScore();
    // The game is in PASSIVE now, so a further press and release must leave the score as it was.
    Dip(0.5f);
    EXPECT_EQ(Manager().GetScore(), score);
}

TEST_F(SoakingPhase, AFingerHeldFromBeforeTheQuenchBringsTheGaugeUpAtOnceAtTheThumb)
{
    // The pour button held down to the end of the pour: near the bottom of the screen.
    const Vector2 thumb(540.0f, 330.0f);
    // The finger goes down during POURING and stays down, so SOAKING sees a held touch and no
    // fresh press.
    StartSoaking([&] { GetRuntime().GetInput().PushPointerDown(thumb); });
    SoakingView& view = *Manager().m_SoakingView;
    // The first frame of the quench has dipped: everything is up at once, nothing still fading.
    EXPECT_TRUE(Manager().m_IsDipping);
    EXPECT_EQ(view.m_Group->m_Alpha, 1.0f);
    EXPECT_EQ(view.m_GaugeGroup->m_Alpha, 1.0f);
    EXPECT_EQ(view.m_KeepHoldingGroup->m_Alpha, 1.0f);
    EXPECT_EQ(view.m_HandGroup->m_Alpha, 0.0f);
    // Over the thumb, whole on the screen: the hint just above it, the gauge above the hint.
    RunFrames(1);
    const Rect gauge = static_cast<RectTransform*>(view.m_GaugeGroup->GetTransform())->GetScreenRect();
    const Rect hint = static_cast<RectTransform*>(view.m_KeepHoldingGroup->GetTransform())->GetScreenRect();
    const Vector2 screen(static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height()));
    for (const Rect& rect : {gauge, hint}) {
        EXPECT_GE(rect.x, 0.0f);
        EXPECT_LE(rect.x + rect.width, screen.x);
        EXPECT_GE(rect.y, 0.0f);
        // The middle of each rectangle must lie within a pixel of the thumb's x.
        EXPECT_LT(std::abs(rect.x + rect.width / 2.0f - thumb.x), 1.0f);
    }
    EXPECT_GT(hint.y, thumb.y);
    // The hint's lower edge may be at most 15% of the screen height above the thumb: on a screen
    // 1920 high, below 330 + 288 = 618.
    EXPECT_LT(hint.y, thumb.y + screen.y * 0.15f);
    // Compares the gauge's middle, not its lower edge, with the top of the hint, so the gauge's
    // rectangle may reach below that line.
    EXPECT_GT(gauge.y + gauge.height / 2.0f, hint.y + hint.height);
    // Let go: the hint goes, the gauge stays for its message.
    GetRuntime().GetInput().PushPointerUp(thumb);
    RunFrames(1);
    EXPECT_EQ(view.m_KeepHoldingGroup->m_Alpha, 0.0f);
    EXPECT_EQ(view.m_GaugeGroup->m_Alpha, 1.0f);
}

TEST_F(SoakingPhase, AFreshTouchFadesTheGaugeInWhereItAlwaysIs)
{
    StartSoaking();
    SoakingView& view = *Manager().m_SoakingView;
    // Noted before the press, to show at the end that a fresh touch leaves the gauge in place
    // instead of moving it to the finger.
    const Vector2 placed = static_cast<RectTransform*>(view.m_GaugeGroup->GetTransform())->GetAnchoredPosition();
    Press();
    RunFrames(1);
    EXPECT_TRUE(Manager().m_IsDipping);
    // After one frame the gauge is still fading in, unlike with a finger held from before, where
    // it is at 1 straight away.
    EXPECT_LT(view.m_GaugeGroup->m_Alpha, 1.0f);
    EXPECT_EQ(view.m_KeepHoldingGroup->m_Alpha, 0.0f);
    RunFrames(60);
    EXPECT_EQ(view.m_GaugeGroup->m_Alpha, 1.0f);
    EXPECT_TRUE(AreEqual(static_cast<RectTransform*>(view.m_GaugeGroup->GetTransform())->GetAnchoredPosition(), placed));
}

TEST_F(SoakingPhase, TheScoreIsTheBandsScoreOverTwentyFiveAtMostOne)
{
    // 30 / 25 = 1.2 is cut to 1, 12.5 / 25 gives 0.5, and 0 stays 0.
    for (const auto& [band, score] : {std::pair{30.0f, 1.0f}, {12.5f, 0.5f}, {0.0f, 0.0f}}) {
        StartSoaking();
        OneBand(band);
        Dip(1.0f);
        EXPECT_FLOAT_EQ(Manager().GetScore(), score) << band;
    }
}

// Let go at once, the needle has barely moved: the first band; held past the gauge's end, it
// stays full: the last band (the one beyond every threshold).
TEST_F(SoakingPhase, LettingGoAtOnceGivesTheFirstBandAndHoldingOnTheLast)
{
    for (const bool atOnce : {true, false}) {
        StartSoaking();
        const RoundGaugeView& gauge = *Manager().m_GaugeView;
        // Works out the expected score from the ends of m_Steps, so the bands must be listed from
        // the first reached to the last.
        const float expected = Mathf::Clamp01((atOnce ? gauge.m_Steps.front() : gauge.m_Steps.back()).m_Score / 25.0f);
        // One frame of holding against 240.
        Dip(atOnce ? 1.0f / 60.0f : 4.0f);
        EXPECT_FLOAT_EQ(Manager().GetScore(), expected) << (atOnce ? "at once" : "held on");
        ASSERT_LT(RunUntil([] { return Phase() == GamePhase::POURING_TO_PASSIVE; }), 600);
    }
}

TEST_F(SoakingPhase, ATouchUpWithoutADipIsIgnored)
{
    StartSoaking();
    const Vector3 start = Container().GetPosition();
    // Calls the manager directly, with no press before it, so there is no dip to end: the phase
    // must go on, the cast stay put and no score end it.
    Manager().EndDipping();
    RunFrames(120);
    EXPECT_TRUE(Manager().m_IsPlaying);
    EXPECT_TRUE(AreEqual(Container().GetPosition(), start));
    EXPECT_EQ(Phase(), GamePhase::SOAKING);
    EXPECT_TRUE(Manager().m_ObjectFXInstance) << "still steaming";
}

TEST_F(SoakingPhase, LeftBeforeADipItTakesNoMoreTouches)
{
    StartSoaking();
    // Leaves SOAKING with no touch made, so no release has ended the play; the change of phase
    // alone must do it.
    FSMManager::Instance()->ChangePhase(GamePhase::OBJECT_TRANSITION);
    RunFrames(1);
    Press();
    RunFrames(10);
    EXPECT_FALSE(Manager().m_IsDipping) << "a later press dipped the cast again";
    EXPECT_FALSE(Manager().m_IsPlaying);
    Release();
}

TEST_F(SoakingPhase, EachLoweringAndEachRaisingSplashesOnceHalfway)
{
    StartSoaking();
    const float half = Manager().m_LoweringDuation * 0.5f;
    Press();
    // Stops two frames short of halfway, and the next four frames go two past it. With a lowering
    // of one second that is frame 28 without a splash and frame 32 with one.
    RunFrames(static_cast<int>(half * 60.0f) - 2);
    EXPECT_EQ(Splashes(), 0);
    RunFrames(4);
    EXPECT_EQ(Splashes(), 1) << "going in";
    // Long enough to finish the lowering and stay under, which must add no splash.
    RunFrames(60);
    EXPECT_EQ(Splashes(), 1);
    Release();
    // The raising has its own halfway point, half of m_LoweringDuation after the release; two
    // frames are added as margin.
    RunFrames(static_cast<int>(half * 60.0f) + 2);
    EXPECT_EQ(Splashes(), 2) << "coming out";
    RunFrames(30);
    EXPECT_EQ(Splashes(), 2);
}

TEST_F(SoakingPhase, AQuickDipThatNeverGetsHalfwayDownSplashesOnlyComingOut)
{
    StartSoaking();
    // 12 frames down, short of halfway, so going in makes no splash. The wait after it covers a
    // whole raising, and the single splash counted is the one from coming out.
    Dip(0.2f);
    RunFrames(static_cast<int>(Manager().m_LoweringDuation * 60.0f) + 2);
    EXPECT_EQ(Splashes(), 1);
}

TEST_F(SoakingPhase, WithoutASteamTemplateNoSteamIsMadeAndTheDipEndsCleanly)
{
    // Cleared after POURING has begun and still early enough, since the steam on the cast is made
    // later than this point.
    StartSoaking([] { Manager().m_ObjectFX = nullptr; });
    EXPECT_FALSE(Manager().m_ObjectFXInstance);
    Dip(1.5f);
    ASSERT_LT(RunUntil([] { return Phase() == GamePhase::PASSIVE; }), 600);
}
