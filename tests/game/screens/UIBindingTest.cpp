// The screen binding on screens of a test's own: they declare their phases, and the binding
// knows none of them by name.

#include "game/fsm/FSMManager.h"
#include "game/save/SaveManager.h"
#include "game/screens/UIBinding.h"
#include "game/screens/View.h"
#include "platform/assets/Fields.h"
#include "platform/services/PreferenceStore.h"
#include "platform/ui/CanvasGroup.h"
#include "tests/support/RuntimeFixture.h"

#include <gtest/gtest.h>

using namespace Game;

namespace {

// Shown in two phases, like a screen kept over a phase and the one after it.
class ToolsView : public View<ToolsView> {
    FORGE_OBJECT_TYPE(ToolsView, ViewBase)
public:
    bool ShowsIn(GamePhase _Phase) const override { return _Phase == GamePhase::MENU || _Phase == GamePhase::FORGE; }
};

// Shown at SUCCESS with the level number, and left up.
class ResultView : public View<ResultView> {
    FORGE_OBJECT_TYPE(ResultView, ViewBase)
public:
    int32_t m_ShownLevel = 0;
    bool ShowsIn(GamePhase _Phase) const override { return _Phase == GamePhase::SUCCESS; }
    bool HidesOnLeaving(GamePhase) const override { return false; }
    void ShowInPhase(GamePhase, int32_t _LevelIndex) override
    {
        Show();
        m_ShownLevel = _LevelIndex;
    }
};

FORGE_DEFINE_TYPE(ToolsView)
void ToolsView::DeclareFields(Fields<ToolsView>&) {}
FORGE_DEFINE_TYPE(ResultView)
void ResultView::DeclareFields(Fields<ResultView>&) {}

// Adds a view to a switched-off object and switches it on only once m_Group is set, so the view
// wakes with its group in place.
template <class T>
T* AddScreen(const char* _Name)
{
    GameObject* object = GameObject::Create(_Name);
    CanvasGroup* group = object->AddComponent<CanvasGroup>();
    object->SetActive(false);
    T* view = object->AddComponent<T>();
    view->m_Group = group;
    object->SetActive(true);
    return view;
}

} // namespace

// Runs one UIBinding against two screens without playing the game: the tests raise phase changes
// themselves and read what the binding did to the screens. m_Events records the shows and hides of
// ToolsView alone, in the order they came.
class ScreenBinding : public TestSupport::RuntimeFixture {
protected:
    void SetUp() override
    {
        RuntimeFixture::SetUp();
        GameObject::Create("Save")->AddComponent<SaveManager>();
        GameObject::Create("Binding")->AddComponent<UIBinding>();
        m_Tools = AddScreen<ToolsView>("Tools");
        m_Result = AddScreen<ResultView>("Result");
        // The order here is the one TearDown relies on: token 0 belongs to OnShow, token 1 to
        // OnHide.
        m_Tokens = {ToolsView::OnShow().Subscribe([this] { m_Events += "show "; }),
                    ToolsView::OnHide().Subscribe([this] { m_Events += "hide "; })};
    }
    void TearDown() override
    {
        // The events belong to the view's type, not to an object, and their handlers hold this
        // fixture's pointer, so they must go before the fixture does.
        ToolsView::OnShow().Unsubscribe(m_Tokens[0]);
        ToolsView::OnHide().Unsubscribe(m_Tokens[1]);
        RuntimeFixture::TearDown();
    }
    // Only raises the event; no state machine stands behind it here, so a test may pair any two
    // phases, even a phase with itself.
    static void Change(GamePhase _Old, GamePhase _New) { FSMManager::onGamePhaseChanged().Invoke(_Old, _New); }

    ToolsView* m_Tools = nullptr;
    ResultView* m_Result = nullptr;
    std::vector<EventToken> m_Tokens;
    std::string m_Events;
};

TEST_F(ScreenBinding, AScreenOfBothPhasesIsHiddenThenShownAgain)
{
    // ToolsView shows in the old phase and in the new one, so it gets a hide for leaving and a
    // show for entering, in that order.
    Change(GamePhase::MENU, GamePhase::MENU);
    EXPECT_EQ(m_Events, "hide show ");
    RunFrames(30);
    Change(GamePhase::MENU, GamePhase::FORGE);
    EXPECT_EQ(m_Events, "hide show hide show ");
    RunFrames(1);
    EXPECT_TRUE(m_Tools->m_Visible);
    EXPECT_LT(m_Tools->m_Group->m_Alpha, 0.1f); // fading in again from nothing
}

TEST_F(ScreenBinding, ScreensOfNeitherPhaseAreLeftAlone)
{
    // Hide and show come from this change and the last hide from leaving MENU. The third change,
    // between two phases ToolsView is not shown in, adds nothing.
    Change(GamePhase::MENU, GamePhase::MENU);
    Change(GamePhase::MENU, GamePhase::POURING);
    Change(GamePhase::POURING, GamePhase::SOAKING_TRANSITION);
    EXPECT_EQ(m_Events, "hide show hide ");
    EXPECT_FALSE(m_Tools->m_Visible);
    EXPECT_FALSE(m_Result->m_Visible);
}

TEST_F(ScreenBinding, AResultScreenNamesTheLevelReadAtMenuAndStaysUp)
{
    // The number must be saved before the change to MENU, where it is read. LevelUp then changes
    // the saved value, so a 7 on the screen proves that it was not read again at SUCCESS.
    Prefs::SetInt("Level", 7);
    Change(GamePhase::MENU, GamePhase::MENU);
    SaveManager::Instance()->LevelUp(); // winning raises the saved number before SUCCESS
    Change(GamePhase::END_KEY, GamePhase::SUCCESS);
    EXPECT_TRUE(m_Result->m_Visible);
    EXPECT_EQ(m_Result->m_ShownLevel, 7);
    // SUCCESS is left here, but HidesOnLeaving returns false for ResultView, so it stays visible.
    Change(GamePhase::SUCCESS, GamePhase::MENU);
    EXPECT_TRUE(m_Result->m_Visible);
}
