/*
 * Checks how a screen fades: showing and hiding it moves the alpha of its CanvasGroup over time,
 * switches its input flags and raises static events. The fixture builds one panel that fades in
 * over half a second and out over a quarter. The tests call Show and Hide, step frames at sixty to
 * the second, then read the alpha, the flags and the event log in m_Events.
 */
#include "game/screens/View.h"
#include "platform/assets/Fields.h"
#include "platform/ui/CanvasGroup.h"
#include "tests/support/RuntimeFixture.h"

#include <gtest/gtest.h>

using namespace Game;

namespace {

class PanelView : public View<PanelView> {
    FORGE_OBJECT_TYPE(PanelView, ViewBase)
};

FORGE_DEFINE_TYPE(PanelView)
void PanelView::DeclareFields(Fields<PanelView>&) {}

} // namespace

class Screens : public TestSupport::RuntimeFixture {
protected:
    void SetUp() override
    {
        RuntimeFixture::SetUp();
        GameObject* object = GameObject::Create("Panel");
        m_Group = object->AddComponent<CanvasGroup>();
        // Fields are set before the screen wakes, as a scene file would.
        object->SetActive(false);
        m_View = object->AddComponent<PanelView>();
        m_View->m_Group = m_Group;
        m_View->m_FadeInDuration = 0.5f;
        m_View->m_FadeOutDuration = 0.25f;
        object->SetActive(true);
        // TearDown unsubscribes by position, so a new subscription needs its token at the matching
        // index there.
        m_Tokens = {PanelView::OnShow().Subscribe([this] { m_Events += "show "; }),
                    PanelView::OnHide().Subscribe([this] { m_Events += "hide "; }),
                    PanelView::OnTransitionFinished().Subscribe([this] { m_Events += "finished "; })};
    }
    void TearDown() override
    {
        PanelView::OnShow().Unsubscribe(m_Tokens[0]);
        PanelView::OnHide().Unsubscribe(m_Tokens[1]);
        PanelView::OnTransitionFinished().Unsubscribe(m_Tokens[2]);
        RuntimeFixture::TearDown();
    }
    // True if either flag is on, so expecting false demands that both are off.
    bool TakesInput() const { return m_Group->m_Interactable || m_Group->m_BlocksRaycasts; }

    CanvasGroup* m_Group = nullptr;
    PanelView* m_View = nullptr;
    std::vector<EventToken> m_Tokens;
    std::string m_Events;
};

TEST_F(Screens, StartHiddenAndLetInputThrough)
{
    EXPECT_EQ(m_Group->m_Alpha, 0.0f);
    EXPECT_FALSE(m_View->m_Visible);
    EXPECT_FALSE(TakesInput());
}

TEST_F(Screens, FadeInTakesNoInputUntilItEnds)
{
    RunFrames(1);
    m_View->Show();
    EXPECT_EQ(m_Events, "show ");
    RunFrames(15); // a quarter second into half a second
    // 15 of 30 frames give 0.5. One frame moves the alpha by 1/30, about 0.033, so the tolerance
    // allows one frame of slack.
    EXPECT_NEAR(m_Group->m_Alpha, 0.5f, 0.04f);
    EXPECT_FALSE(TakesInput());
    // 31 frames in all, one more than the fade needs, so the end value can be compared exactly.
    RunFrames(16);
    EXPECT_EQ(m_Group->m_Alpha, 1.0f);
    EXPECT_TRUE(m_Group->m_Interactable);
    EXPECT_TRUE(m_Group->m_BlocksRaycasts);
    EXPECT_EQ(m_Events, "show finished ");
}

TEST_F(Screens, HidingAHiddenScreenOnlyRaisesTheEvent)
{
    // There is nothing to fade, so no transition starts and no "finished" follows, even after 30
    // frames, twice the length of a fade out.
    m_View->Hide();
    EXPECT_EQ(m_Events, "hide ");
    EXPECT_FALSE(m_View->m_InTransition);
    RunFrames(30);
    EXPECT_EQ(m_Events, "hide ");
    EXPECT_EQ(m_Group->m_Alpha, 0.0f);
}

TEST_F(Screens, ShowingDuringAFadeOutStartsAgainFromNothing)
{
    m_View->Show();
    RunFrames(40);
    m_View->Hide();
    RunFrames(6); // 0.1 s into a quarter-second fade out
    // 6 of 15 frames leave 1 - 0.4 = 0.6; a single frame is worth about 0.067 here.
    EXPECT_NEAR(m_Group->m_Alpha, 0.6f, 0.07f);
    m_View->Show();
    RunFrames(1);
    // One frame from zero gives about 0.033. A fade carried on from 0.6 would be far above the
    // limit.
    EXPECT_LT(m_Group->m_Alpha, 0.05f);
    RunFrames(14);
    EXPECT_NEAR(m_Group->m_Alpha, 0.5f, 0.04f);
    EXPECT_FALSE(TakesInput());
    RunFrames(30);
    EXPECT_TRUE(TakesInput());
}

TEST_F(Screens, AfterAFadeOutInputGoesThrough)
{
    m_View->Show();
    RunFrames(40);
    m_View->Hide();
    // The fade out needs 15 frames, so it is over by now.
    RunFrames(20);
    EXPECT_EQ(m_Group->m_Alpha, 0.0f);
    EXPECT_FALSE(TakesInput());
    EXPECT_EQ(m_Events, "show finished hide finished ");
}
