// The forge phase in the game scene: the tools and their buttons, the drag in its rectangle,
// the turn-over, the first level's tutorial and the score.

#include "game/data/MetalData.h"
#include "game/flow/GameManager.h"
#include "game/forging/ForgeManager.h"
#include "game/forging/ForgeView.h"
#include "game/forging/MetalObject_Mesh.h"
#include "game/forging/Tool.h"
#include "game/forging/ToolButtonView.h"
#include "game/fsm/FSMManager.h"
#include "game/object/MetalObject.h"
#include "game/object/MetalObject_Container.h"
#include "game/object/PassiveManager.h"
#include "platform/assets/AssetDatabase.h"
#include "platform/core/Time.h"
#include "platform/math/Mathf.h"
#include "platform/math/Rotation.h"
#include "platform/physics/Collider.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"
#include "tests/support/GameSceneFixture.h"

#include <gmock/gmock.h>

using namespace Game;
using TutorialStep = ForgeManager::TutorialStep;

// Fixture for tests that play the forge phase of the real scene. StartForging must come first in
// each test, because it fills m_Forge and m_View, which the other helpers and the tests
// dereference.
class ForgePhase : public TestSupport::GameSceneFixture {
protected:
    // Level _Level's object is built and the game goes straight into FORGE.
    void StartForging(int _Level)
    {
        LoadGameScene(_Level);
        m_Forge = ForgeManager::Instance().Get();
        m_View = ForgeView::Instance().Get();
        ASSERT_TRUE(m_Game && m_Forge && m_View);
        // Every metal slot is filled with iron while the number of slots stays the same, so the
        // object does not depend on an earlier choice of metal.
        m_Game->m_Metals.assign(m_Game->m_Metals.size(), Resources::Load<MetalData>("Metals/Iron"));
        FSMManager::Instance()->ChangePhase(GamePhase::SOAKING_TRANSITION);
        FSMManager::Instance()->ChangePhase(GamePhase::FORGE);
        RunFrames(1);
    }
    // Valid only while a tool is in hand. In the tutorial there is none until a tool button is
    // pressed.
    Tool& CurrentTool() { return *m_Forge->m_CurrentTool; }
    Transform& Holder() { return *m_Forge->m_ObjectContainer->GetTransform(); }
    // Runs frames until the turn-over has ended.
    void FinishTurn()
    {
        // The limit of 60 frames turns a turn-over that does not end into a failed assertion
        // instead of an endless loop.
        for (int frame = 0; frame < 60 && m_Forge->m_IsReturningKey; ++frame) RunFrames(1);
        ASSERT_FALSE(m_Forge->m_IsReturningKey);
    }
    ForgeManager* m_Forge = nullptr;
    ForgeView* m_View = nullptr;
};

TEST_F(ForgePhase, OutsideTheTutorialTheFirstToolIsReadyAndTheHandShowsTheDrag)
{
    StartForging(4); // the broadsword: two tools
    ASSERT_FALSE(m_Forge->m_IsTutorial);
    ASSERT_EQ(m_View->m_ToolButtons.size(), 2u);
    EXPECT_TRUE(m_View->m_ToolButtons[0]->m_IsSelected);
    EXPECT_FALSE(m_View->m_ToolButtons[1]->m_IsSelected);
    ASSERT_TRUE(m_Forge->m_CurrentTool);
    EXPECT_EQ(m_Forge->m_CurrentTool->GetGameObject()->GetName(), "FlatHammer");
    EXPECT_TRUE(AreEqual(CurrentTool().GetTransform()->GetPosition(), m_Forge->m_ToolSpot));
    EXPECT_TRUE(m_Forge->m_IsHandDisplayed);
    EXPECT_FALSE(m_View->m_TutoTool->IsActiveSelf());
    // The forge overlay is on for the plate being worked.
    EXPECT_EQ(MetalObject_Mesh::Of(*m_Forge->m_LevelObject).m_MeshRenderer->GetSharedMaterials().size(), 2u);
    // Any move hides the hand.
    CurrentTool().OnMove(Vector3(0.01f, 0, 0));
    EXPECT_FALSE(m_Forge->m_IsHandDisplayed);
    // The flag drops at once, but the hand fades over several frames, so its alpha is checked only
    // after these have run.
    RunFrames(40);
    EXPECT_FLOAT_EQ(m_View->m_HandGroup->m_Alpha, 0.0f);
}

TEST_F(ForgePhase, ADragThatWouldLeaveTheRectangleStopsAtItsNearerEdge)
{
    StartForging(4);
    Tool& tool = CurrentTool();
    const Vector3 centre = m_Forge->m_InputCenter;
    const Vector3 half = m_Forge->m_InputRect * 0.5f;
    // Far past the right edge along x and the near edge along z, in a plate-free part of the bench.
    tool.GetTransform()->SetPosition(Vector3(centre.x + half.x - 0.1f, tool.GetTransform()->GetPosition().y, centre.z - half.z + 0.1f));
    // OnMove scales its input by the tool speed and the frame time, so dividing by both asks for a
    // move of 5 units on each axis. The tool starts 0.1 inside each edge, so both axes must be cut
    // short.
    tool.OnMove(Vector3(5.0f, 0.0f, -5.0f) / (m_Forge->m_ToolSpeed * Time::DeltaTime()));
    const Vector3 position = tool.GetTransform()->GetPosition();
    EXPECT_NEAR(position.x, centre.x + half.x, 1e-4f);
    EXPECT_NEAR(position.z, centre.z - half.z, 1e-4f);
}

TEST_F(ForgePhase, ChoosingTheToolInHandAgainMakesItAnew)
{
    StartForging(4);
    // This reference is kept to follow the old tool: the new one is in hand right after the
    // button, while the old one tests false only once a frame has run.
    const Ref<Tool> first = m_Forge->m_CurrentTool;
    m_View->OnToolButton(0);
    EXPECT_NE(m_Forge->m_CurrentTool, first);
    RunFrames(1);
    EXPECT_FALSE(first);
    m_View->OnToolButton(1);
    // These frames give the buttons time to slide: the chosen one ends at its raised offset and
    // the other one back at 0.
    RunFrames(20);
    EXPECT_EQ(m_Forge->m_CurrentTool->GetGameObject()->GetName(), "RoundHammer");
    EXPECT_TRUE(m_View->m_ToolButtons[1]->m_IsSelected);
    EXPECT_FALSE(m_View->m_ToolButtons[0]->m_IsSelected);
    EXPECT_FLOAT_EQ(m_View->m_ToolButtons[1]->m_ButtonTr->GetAnchoredPosition().y, m_View->m_ToolButtons[1]->m_SelectYOffset);
    EXPECT_FLOAT_EQ(m_View->m_ToolButtons[0]->m_ButtonTr->GetAnchoredPosition().y, 0.0f);
}

TEST_F(ForgePhase, TurningOverTwiceBringsTheHolderBackAndDragsWaitMeanwhile)
{
    StartForging(4);
    const LevelData& level = *m_Forge->m_LevelData;
    const Vector3 offset = level.m_PassivePosOffset;
    m_View->OnReturnButton();
    EXPECT_TRUE(m_Forge->m_IsReturningKey);
    EXPECT_FALSE(m_View->m_ReturnButton->m_Interactable);
    EXPECT_FALSE(CurrentTool().m_Collider->IsEnabled());
    // During the turn MoveTool grants no movement at all, whatever is asked of it.
    EXPECT_TRUE(AreEqual(m_Forge->MoveTool(Vector3(1, 0, 1)), VectorZero));
    FinishTurn();
    // The turned holder sits at the mirrored x, with y and z unchanged, and half a turn beyond its
    // usual rotation.
    EXPECT_TRUE(AreEqual(Holder().GetPosition(), Vector3(-offset.x, offset.y, offset.z)));
    EXPECT_LT(QuatAngle(Holder().GetRotation(), AngleAxis(level.m_PassiveRotation + 180.0f, VectorUp)), 0.01f);
    EXPECT_TRUE(m_View->m_ReturnButton->m_Interactable);
    EXPECT_TRUE(CurrentTool().m_Collider->IsEnabled());
    EXPECT_TRUE(AreEqual(CurrentTool().GetTransform()->GetPosition(), m_Forge->m_ToolSpot));
    EXPECT_FLOAT_EQ(m_View->m_ReturnIconTr->GetLocalScale().x, -1.0f);

    // The second turn starts only after the first has finished. It must undo the mirrored
    // position, the extra 180 degrees and the flipped icon, not add to them.
    m_View->OnReturnButton();
    FinishTurn();
    EXPECT_TRUE(AreEqual(Holder().GetPosition(), offset));
    EXPECT_LT(QuatAngle(Holder().GetRotation(), AngleAxis(level.m_PassiveRotation, VectorUp)), 0.01f);
    EXPECT_FALSE(m_Forge->m_IsKeyReturned);
    EXPECT_FLOAT_EQ(m_View->m_ReturnIconTr->GetLocalScale().x, 1.0f);
}

// Walks the whole tutorial without hammering. With nothing forged the score equals
// m_ErrorPercentTolerance, so the test sets the score through that field, and MoveToolEnd, the end
// of a drag, makes the manager compare it with the current mark. The first mark is half of
// m_Threshold and the second is m_Threshold itself.
TEST_F(ForgePhase, TheTutorialStepsForwardOnlyWhenTheScorePassesItsMarkStrictly)
{
    StartForging(1);
    ASSERT_TRUE(m_Forge->m_IsTutorial);
    EXPECT_EQ(m_Forge->m_TutorialStep, TutorialStep::TOOL_CHOICE);
    EXPECT_FALSE(m_Forge->m_CurrentTool);
    EXPECT_TRUE(m_View->m_TutoTool->IsActiveSelf());
    EXPECT_FALSE(m_View->m_ReturnButton->m_Interactable);
    EXPECT_FALSE(m_View->m_ValidationButton->m_Interactable);
    // While the tutorial still waits for a tool to be chosen, the speed factor is 0.
    EXPECT_FLOAT_EQ(m_Forge->GetHardSpeedFactor(), 0.0f);

    m_View->OnToolButton(0);
    EXPECT_EQ(m_Forge->m_TutorialStep, TutorialStep::FIRST_FORGE);
    EXPECT_FALSE(m_View->m_TutoTool->IsActiveSelf());
    EXPECT_TRUE(m_Forge->m_IsHandDisplayed);

    // Nothing forged yet: the score is the tolerance alone.
    const float half = m_Game->m_Threshold * 0.5f;
    m_Forge->m_ErrorPercentTolerance = half;
    ASSERT_FLOAT_EQ(m_Forge->GetScore(), half);
    m_Forge->MoveToolEnd();
    // A score exactly on the mark does not advance the step; the extra 0.01 below does.
    EXPECT_EQ(m_Forge->m_TutorialStep, TutorialStep::FIRST_FORGE);
    m_Forge->m_ErrorPercentTolerance = half + 0.01f;
    m_Forge->MoveToolEnd();
    EXPECT_EQ(m_Forge->m_TutorialStep, TutorialStep::WAIT_TO_RETURN);
    EXPECT_TRUE(m_View->m_TutoReturn->IsActiveSelf());
    EXPECT_TRUE(m_View->m_ReturnButton->m_Interactable);

    m_View->OnReturnButton();
    // The step changes as soon as the button is pressed, before the turn-over has ended.
    EXPECT_EQ(m_Forge->m_TutorialStep, TutorialStep::SECOND_FORGE);
    EXPECT_FALSE(m_View->m_TutoReturn->IsActiveSelf());
    FinishTurn();
    m_Forge->MoveToolEnd(); // still below the pass mark
    EXPECT_EQ(m_Forge->m_TutorialStep, TutorialStep::SECOND_FORGE);
    m_Forge->m_ErrorPercentTolerance = m_Game->m_Threshold + 0.01f;
    m_Forge->MoveToolEnd();
    EXPECT_EQ(m_Forge->m_TutorialStep, TutorialStep::WAIT_TO_VALIDATE);
    EXPECT_TRUE(m_View->m_TutoValidation->IsActiveSelf());
    ASSERT_TRUE(m_View->m_ValidationButton->m_Interactable);

    LogCapture log;
    m_View->OnValidationButton();
    EXPECT_FALSE(m_View->m_TutoValidation->IsActiveSelf());
    EXPECT_FALSE(m_View->m_ValidationButton->m_Interactable);
    // The logged score is m_Threshold + 0.01, which puts the scene's threshold at about 0.6 and
    // the tutorial's first mark at about 0.3.
    EXPECT_TRUE(log.Contains("Forging score : 0.61"));
    EXPECT_EQ(FSMManager::Instance()->CurrentPhase(), GamePhase::PRE_VALIDATION);
    // Leaving the phase takes the tool away.
    RunFrames(1);
    EXPECT_FALSE(m_Forge->m_CurrentTool);
}

TEST_F(ForgePhase, TheScoreIsThePrecisionWithTheToleranceWithinZeroAndOne)
{
    StartForging(4);
    m_Forge->m_ErrorPercentTolerance = 0.05f;
    EXPECT_FLOAT_EQ(m_Forge->GetScore(), 0.05f); // nothing forged
    // With no precision yet, the sum would be 1.5; it is capped at 1.
    m_Forge->m_ErrorPercentTolerance = 1.5f;
    EXPECT_FLOAT_EQ(m_Forge->GetScore(), 1.0f);
    EXPECT_EQ(m_Forge->GetScoredPhase(), ScoredPhase::FORGING);
    EXPECT_TRUE(m_Forge->GetEndPicto());
}

TEST_F(ForgePhase, TheHandDrawsAFigureEightThroughTheMiddle)
{
    StartForging(4);
    const float radius = m_View->m_HandRadius;
    const float extent = m_View->m_HandCenterExtent;
    float lowest = 0.0f, highest = 0.0f, left = 0.0f, right = 0.0f;
    // One full lap at 60 frames a second, plus two frames so that the end of the curve is not
    // missed.
    const int frames = static_cast<int>(m_View->m_HandDuration * 60.0f) + 2;
    for (int frame = 0; frame < frames; ++frame) {
        RunFrames(1);
        const Vector2 p = m_View->m_HandTr->GetAnchoredPosition();
        lowest = std::min(lowest, p.y);
        highest = std::max(highest, p.y);
        left = std::min(left, p.x);
        right = std::max(right, p.x);
    }
    // The two loops are circles of the hand's radius centred at plus and minus the extent, so x
    // reaches extent + radius while y reaches only the radius. The margin of 2 allows for frames
    // that fall just beside an extreme.
    EXPECT_NEAR(left, -extent - radius, 2.0f);
    EXPECT_NEAR(right, extent + radius, 2.0f);
    EXPECT_NEAR(highest, radius, 2.0f);
    EXPECT_NEAR(lowest, -radius, 2.0f);
}
