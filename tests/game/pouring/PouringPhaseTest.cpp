// The pouring phase in the game scene, played through its screen the way a player does.

#include "game/data/MetalData.h"
#include "game/flow/GameManager.h"
#include "game/forging/MathsExtension.h"
#include "game/fsm/FSMManager.h"
#include "game/pouring/MetalButton.h"
#include "game/pouring/PouringEmitter.h"
#include "game/pouring/PouringManager.h"
#include "game/pouring/PouringView.h"
#include "game/pouring/SpreadOutMesh.h"
#include "platform/input/Input.h"
#include "platform/math/Bounds.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"
#include "platform/services/Audio.h"
#include "platform/services/PreferenceStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"
#include "tests/support/RuntimeFixture.h"

#include <gmock/gmock.h>

using namespace Game;
using PointState = SpreadOutMesh::PointState;

class PouringPhase : public TestSupport::RuntimeFixture {
protected:
    // Loads the game scene at saved level _Level, presses Play and waits for the pot.
    void StartLevel(int _Level)
    {
        GetRuntime().GetPrefs().SetInt("Level", _Level);
        GetRuntime().LoadScene("Game");
        RunFrames(30);
        Tap("PlayButton");
        ASSERT_LT(RunUntil([] { return FSMManager::Instance()->CurrentPhase() == GamePhase::POURING; }), 600);
        ASSERT_LT(RunUntil([this] { return Manager().m_IsPlaying; }), 600);
        RunFrames(30); // the metal row has faded in
    }
    PouringManager& Manager() { return *PouringManager::Instance(); }
    PouringView& Screen() { return *PouringView::Instance(); }
    int RunUntil(const std::function<bool()>& _Done, int _Limit = 1200)
    {
        int frames = 0;
        while (!_Done() && frames < _Limit) {
            RunFrames(1);
            ++frames;
        }
        return frames;
    }
    Vector2 Centre(const std::string& _Element)
    {
        const std::optional<Vector2> centre = GetRuntime().GetUi().LocateElement(_Element);
        if (!centre) ADD_FAILURE() << "no visible " << _Element;
        return centre.value_or(Vector2(-1.0f));
    }
    void Tap(const std::string& _Element)
    {
        const Vector2 at = Centre(_Element);
        GetRuntime().GetInput().PushPointerDown(at);
        RunFrames(1);
        GetRuntime().GetInput().PushPointerUp(at);
        RunFrames(1);
    }
    void Press() { GetRuntime().GetInput().PushPointerDown(Centre("PourButton")); }
    void Release() { GetRuntime().GetInput().PushPointerUp(Centre("PourButton")); }
    // Holds the pour button until the current puddle has settled, then lets go and waits for
    // the pot to be upright and the stream gone.
    Ref<SpreadOutMesh> PourOneLayer()
    {
        Press();
        RunUntil([this] { return static_cast<bool>(Manager().m_CurrentSpread); });
        Ref<SpreadOutMesh> puddle = Manager().m_CurrentSpread;
        EXPECT_TRUE(puddle);
        RunUntil([&] { return !puddle || !puddle->m_IsPlaying; });
        if (FSMManager::Instance()->CurrentPhase() == GamePhase::POURING && Screen().m_PourButton->IsActiveInHierarchy()) Release();
        RunFrames(60);
        return puddle;
    }
    static float OutlineArea(const SpreadOutMesh& _Puddle)
    {
        std::vector<Vector2> outline;
        for (const SpreadOutMesh::ShapePoint* point : _Puddle.m_Points) outline.emplace_back(point->m_Position.x, point->m_Position.z);
        return MathsExtension::GetPolygonArea(outline);
    }
    static bool AtRest(const SpreadOutMesh& _Puddle)
    {
        return std::all_of(_Puddle.m_Points.begin(), _Puddle.m_Points.end(),
                           [](const SpreadOutMesh::ShapePoint* _Point) { return _Point->m_PointState == PointState::ON_OBSTACLE; });
    }
    std::vector<std::shared_ptr<const MetalData>> ButtonMetals()
    {
        std::vector<std::shared_ptr<const MetalData>> metals;
        for (const Ref<MetalButton>& button : Screen().m_MetalButtons) metals.push_back(button->GetData());
        return metals;
    }
    std::vector<bool> ButtonRings()
    {
        std::vector<bool> rings;
        for (const Ref<MetalButton>& button : Screen().m_MetalButtons) rings.push_back(button->m_Selector->IsEnabled());
        return rings;
    }
};

TEST_F(PouringPhase, AOnePourLevelFillsItsMouldAndMovesOnToSoaking)
{
    StartLevel(2); // the round shield, one pour
    EXPECT_EQ(Screen().m_StepText->m_Text, "");
    // Past the first level there is no colour hint; the pour hint and both buttons are there.
    EXPECT_FALSE(Screen().m_TutoColorArrow->IsActiveSelf());
    EXPECT_FALSE(Screen().m_TutoColorText->IsActiveSelf());
    EXPECT_TRUE(Screen().m_TutoPourText->IsActiveSelf());
    EXPECT_TRUE(Screen().m_PourButton->IsActiveSelf());
    EXPECT_TRUE(Screen().m_TrashButton->GetGameObject()->IsActiveSelf());
    EXPECT_THAT(ButtonRings(), ::testing::ElementsAre(true, false, false, false, false));
    std::shared_ptr<const MetalData> first = Manager().m_Metals.front();
    Ref<SpreadOutMesh> puddle = PourOneLayer();
    ASSERT_TRUE(puddle);
    EXPECT_FALSE(puddle->m_IsPlaying);
    EXPECT_TRUE(AtRest(*puddle));
    // The shield's cavity: a disc of radius 2 round the place the stream lands.
    EXPECT_NEAR(OutlineArea(*puddle), 3.14159f * 4.0f, 0.2f);
    EXPECT_EQ(puddle->m_MeshRenderer->GetSharedMaterial(), first->m_Material);
    EXPECT_EQ(GameManager::Instance()->GetMetalData(0), first);
    EXPECT_FALSE(Manager().m_IsPlaying);
    EXPECT_FALSE(Screen().m_TrashButton->GetGameObject()->IsActiveSelf());

    // The pot leaves, the puddles are lifted away, and the game moves on.
    ASSERT_LT(RunUntil([] { return FSMManager::Instance()->CurrentPhase() != GamePhase::POURING; }), 600);
    EXPECT_EQ(FSMManager::Instance()->CurrentPhase(), GamePhase::SOAKING_TRANSITION);
    EXPECT_FALSE(puddle);
    EXPECT_TRUE(FindObjectsOfType<SpreadOutMesh>().empty());
    EXPECT_FALSE(Manager().m_Emitter->GetGameObject()->IsActiveSelf());
}

TEST_F(PouringPhase, AThreePourLevelStacksThreePuddlesOnePlateApart)
{
    StartLevel(7); // the longsword, three pours
    const float thickness = GameManager::Instance()->GetCurrentLevel().m_BorderHeight;
    EXPECT_EQ(Screen().m_StepText->m_Text, "Step 1/3");
    std::vector<Ref<SpreadOutMesh>> puddles;
    std::vector<std::shared_ptr<const MetalData>> metals;
    for (int pour = 0; pour < 3; ++pour) {
        SCOPED_TRACE(pour);
        EXPECT_EQ(Screen().m_MetalButtons.size(), 5u - pour);
        metals.push_back(Manager().m_SelectedMetal);
        puddles.push_back(PourOneLayer());
        ASSERT_TRUE(puddles.back());
        EXPECT_TRUE(AtRest(*puddles.back()));
        EXPECT_NEAR(puddles.back()->m_SpreadOrigin.y, pour * thickness, 1e-5f);
        // Its top face is at its own height, its bottom a plate lower: on the one below.
        const Bounds bounds = puddles.back()->GetMesh()->GetBounds();
        EXPECT_NEAR(bounds.Max().y, pour * thickness, 1e-4f);
        EXPECT_NEAR(bounds.Min().y, (pour - 1) * thickness, 1e-4f);
        if (pour < 2) {
            EXPECT_EQ(Screen().m_StepText->m_Text, "Step " + std::to_string(pour + 2) + "/3");
        }
    }
    // Three metals, each poured once; every layer fills the same sword.
    EXPECT_NE(metals[0], metals[1]);
    EXPECT_NE(metals[1], metals[2]);
    EXPECT_NE(metals[0], metals[2]);
    for (int pour = 0; pour < 3; ++pour) EXPECT_EQ(GameManager::Instance()->GetMetalData(pour), metals[static_cast<size_t>(pour)]);
    EXPECT_NEAR(OutlineArea(*puddles[1]), OutlineArea(*puddles[0]), OutlineArea(*puddles[0]) * 0.02f);
    EXPECT_NEAR(OutlineArea(*puddles[2]), OutlineArea(*puddles[0]), OutlineArea(*puddles[0]) * 0.02f);
    ASSERT_LT(RunUntil([] { return FSMManager::Instance()->CurrentPhase() != GamePhase::POURING; }), 600);
    EXPECT_EQ(FSMManager::Instance()->CurrentPhase(), GamePhase::SOAKING_TRANSITION);
}

TEST_F(PouringPhase, EmptyingTheMouldMidPourStartsAgainAtStepOneWithTheFirstMetal)
{
    StartLevel(7);
    const std::vector<std::shared_ptr<const MetalData>> raw = Manager().m_RawMetals;
    PourOneLayer();
    ASSERT_EQ(Manager().m_StepIndex, 1);
    // Half a second into the second pour, the player lets go and empties the mould.
    Press();
    RunUntil([this] { return static_cast<bool>(Manager().m_CurrentSpread); });
    Ref<SpreadOutMesh> second = Manager().m_CurrentSpread;
    RunFrames(30);
    Release();
    RunFrames(5);
    Tap("TrashButton");
    EXPECT_EQ(Manager().m_StepIndex, 0);
    EXPECT_EQ(Screen().m_StepText->m_Text, "Step 1/3");
    EXPECT_TRUE(Manager().m_Spreads.empty());
    EXPECT_FALSE(Manager().m_CurrentSpread);
    EXPECT_FALSE(second);
    EXPECT_TRUE(FindObjectsOfType<SpreadOutMesh>().empty());
    // Every metal is back, in the order shuffled at the start, the first one chosen.
    EXPECT_EQ(Manager().m_Metals, raw);
    EXPECT_EQ(ButtonMetals(), raw);
    EXPECT_THAT(ButtonRings(), ::testing::ElementsAre(true, false, false, false, false));
    EXPECT_EQ(Manager().m_SelectedMetal, raw.front());

    // The next stream that lands starts a new puddle at the bottom, in the first metal.
    RunFrames(60);
    Press();
    RunUntil([this] { return static_cast<bool>(Manager().m_CurrentSpread); });
    ASSERT_TRUE(Manager().m_CurrentSpread);
    EXPECT_NEAR(Manager().m_CurrentSpread->m_SpreadOrigin.y, 0.0f, 1e-6f);
    EXPECT_EQ(Manager().m_CurrentSpread->m_MeshRenderer->GetSharedMaterial(), raw.front()->m_Material);
    EXPECT_EQ(Manager().m_Spreads.size(), 1u);
}

TEST_F(PouringPhase, ReleasingAndPressingAgainContinuesTheSamePuddle)
{
    StartLevel(2);
    Press();
    RunUntil([this] { return static_cast<bool>(Manager().m_CurrentSpread); });
    Ref<SpreadOutMesh> puddle = Manager().m_CurrentSpread;
    RunFrames(40);
    Release();
    RunFrames(90); // pot upright, stream gone, the puddle slowed to a standstill
    ASSERT_TRUE(puddle);
    EXPECT_TRUE(puddle->m_IsPlaying);
    EXPECT_FLOAT_EQ(puddle->m_Speed, 0.0f);
    const float resting = OutlineArea(*puddle);
    RunFrames(30);
    EXPECT_FLOAT_EQ(OutlineArea(*puddle), resting);

    Press();
    RunUntil([&] { return puddle->m_IsHold; });
    RunFrames(1);
    EXPECT_LT(puddle->m_Speed, puddle->m_HoldSpeed * 0.2f); // ramping up again from rest
    RunFrames(30);
    EXPECT_EQ(Manager().m_CurrentSpread, puddle);
    EXPECT_EQ(Manager().m_Spreads.size(), 1u);
    EXPECT_GT(OutlineArea(*puddle), resting * 1.2f);
}

TEST_F(PouringPhase, MetalFlowTicksALightHapticAtMostEveryFifthOfASecond)
{
    StartLevel(2);
    HapticsService& haptics = GetRuntime().GetHaptics();
    Press();
    RunUntil([this] { return Manager().m_IsPlayingHaptics; });
    haptics.ClearPlayed();
    std::vector<int> ticks;
    for (int frame = 0; frame < 120; ++frame) {
        const size_t before = haptics.GetPlayed().size();
        RunFrames(1);
        const size_t after = haptics.GetPlayed().size();
        ASSERT_LE(after - before, 1u);
        if (after > before) {
            EXPECT_EQ(haptics.GetPlayed().back(), HapticType::LIGHT_IMPACT);
            ticks.push_back(frame);
        }
    }
    // More than 0.2 s apart: at 60 frames a second the thirteenth frame, or the twelfth when
    // the engine time, a float, has run a hair past 0.2 s.
    ASSERT_GE(ticks.size(), 8u);
    for (size_t i = 1; i < ticks.size(); ++i) {
        EXPECT_GE(ticks[i] - ticks[i - 1], 12);
        EXPECT_LE(ticks[i] - ticks[i - 1], 13);
    }
    // Without vibration, nothing.
    GetRuntime().GetPrefs().SetInt("Vibration", 0);
    haptics.ClearPlayed();
    RunFrames(60);
    EXPECT_TRUE(haptics.GetPlayed().empty());
}

TEST_F(PouringPhase, APourPlaysTheStreamFromThePressToTheReleaseAndSizzlesWhereItLands)
{
    StartLevel(2);
    auto& audio = dynamic_cast<RecordingAudio&>(GetRuntime().GetAudio());
    audio.ClearPlayed();
    Press();
    RunFrames(1);
    EXPECT_TRUE(audio.IsLooping("PourStream")) << "heard at the press, while the pot still tilts";
    EXPECT_EQ(audio.CountPlayed("MetalSizzle"), 0);
    RunUntil([this] { return Manager().m_IsPlayingHaptics; });
    EXPECT_EQ(audio.CountPlayed("MetalSizzle"), 1) << "the stream has landed";
    RunFrames(30);
    EXPECT_EQ(audio.CountPlayed("PourStream"), 1) << "one loop for the whole hold";
    Release();
    RunFrames(1);
    EXPECT_FALSE(audio.IsLooping("PourStream")) << "stopped at the release, before the pot is upright";

    // A level's last pour that settles under a held finger stops the stream with the pot.
    Press();
    RunUntil([this] { return FSMManager::Instance()->CurrentPhase() != GamePhase::POURING; }, 3000);
    EXPECT_NE(FSMManager::Instance()->CurrentPhase(), GamePhase::POURING);
    EXPECT_FALSE(audio.IsLooping("PourStream"));
}

TEST_F(PouringPhase, APressBeforeThePotHasArrivedDoesNothing)
{
    GetRuntime().GetPrefs().SetInt("Level", 2);
    GetRuntime().LoadScene("Game");
    RunFrames(30);
    Tap("PlayButton");
    RunUntil([] { return FSMManager::Instance()->CurrentPhase() == GamePhase::POURING; });
    RunFrames(20);
    ASSERT_FALSE(Manager().m_IsPlaying);
    Press();
    RunFrames(30);
    Release();
    RunFrames(60);
    EXPECT_FALSE(Manager().m_Emitter->m_Drop);
    EXPECT_FALSE(Manager().m_CurrentSpread);
    EXPECT_NEAR(Manager().m_Emitter->m_Recipe->GetTransform()->GetEulerAngles().z, 0.0f, 1e-4f);
}

TEST_F(PouringPhase, TheFirstLevelPointsAtTheMetalsBeforeShowingThePourButton)
{
    StartLevel(1);
    ASSERT_TRUE(Manager().m_IsTutorial);
    EXPECT_TRUE(Screen().m_TutoColorArrow->IsActiveSelf());
    EXPECT_TRUE(Screen().m_TutoColorText->IsActiveSelf());
    EXPECT_FALSE(Screen().m_PourButton->IsActiveSelf());
    EXPECT_FALSE(Screen().m_TutoPourText->IsActiveSelf());
    EXPECT_FALSE(Screen().m_TrashButton->GetGameObject()->IsActiveSelf());
    // Every ring is lit in the hint colour.
    for (const Ref<MetalButton>& button : Screen().m_MetalButtons) {
        EXPECT_TRUE(button->m_Selector->IsEnabled());
        EXPECT_EQ(button->m_Selector->m_Color, Screen().m_HighlightTutoColor);
    }

    // Choosing a metal brings the pour button and takes the row away.
    const std::shared_ptr<const MetalData> third = Screen().m_MetalButtons[2]->GetData();
    Screen().m_MetalButtons[2]->OnSelect();
    EXPECT_EQ(Manager().m_SelectedMetal, third);
    EXPECT_THAT(ButtonRings(), ::testing::ElementsAre(false, false, true, false, false));
    EXPECT_FALSE(Screen().m_TutoColorArrow->IsActiveSelf());
    EXPECT_TRUE(Screen().m_PourButton->IsActiveSelf());
    EXPECT_TRUE(Screen().m_TutoPourText->IsActiveSelf());
    EXPECT_TRUE(Screen().m_TrashButton->GetGameObject()->IsActiveSelf());
    EXPECT_FALSE(Screen().AreMetalButtonsEnabled());
    RunFrames(30);
    EXPECT_FLOAT_EQ(Screen().m_MetalContainerGroup->m_Alpha, 0.0f);
    EXPECT_FALSE(Screen().m_MetalContainerGroup->m_BlocksRaycasts);

    // Emptying the mould shows the first hint again.
    Tap("TrashButton");
    EXPECT_TRUE(Screen().m_TutoColorArrow->IsActiveSelf());
    EXPECT_FALSE(Screen().m_PourButton->IsActiveSelf());
}

TEST_F(PouringPhase, PressingThePourButtonWhilePouringIsNotAllowedDoesNothing)
{
    StartLevel(2);
    Screen().SetSpreadable(false);
    Press();
    RunFrames(60);
    EXPECT_FALSE(Manager().m_Emitter->m_Drop);
    EXPECT_NEAR(Manager().m_Emitter->m_Recipe->GetTransform()->GetEulerAngles().z, 0.0f, 1e-4f);
}
