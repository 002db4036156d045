/*
 * Sends touches at screen pixels to a small interface and counts the press, release and click
 * events each button raises. The fixture loads the interface, subscribes the counters and runs a
 * frame before a test begins. The tests then change groups, canvases or buttons between touches
 * and compare the counts, which shows both who received a touch and who was covered.
 */
#include "platform/assets/AssetDatabase.h"
#include "platform/assets/Instantiate.h"
#include "platform/core/ObjectFunctions.h"
#include "platform/log/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "tests/platform/ui/UiFixture.h"

#include <gtest/gtest.h>

#include <map>

using namespace Engine;
using namespace TestSupport;

namespace {

// Two buttons on top of each other at the centre: Back below, Front (with a label) above,
// inside a group; a third, Side, off to the left. Screen 1080x1920, canvas scale 1.
const char* c_Interface = R"([{"name": "Canvas", "components": [{"type": "RectTransform"}, {"type": "Canvas"}], "children": [
    {"name": "Back", "components": [{"type": "RectTransform", "m_SizeDelta": [400, 400]}, {"type": "Image"}, {"type": "Button"}]},
    {"name": "Screen", "components": [{"type": "RectTransform", "m_AnchorMin": [0, 0], "m_AnchorMax": [1, 1], "m_SizeDelta": [0, 0]},
                                      {"type": "CanvasGroup"}],
     "children": [{"name": "Front", "components": [{"type": "RectTransform", "m_SizeDelta": [200, 200]}, {"type": "Image"}, {"type": "Button"}],
                   "children": [{"name": "Label", "components": [{"type": "RectTransform", "m_SizeDelta": [300, 60]},
                                                                  {"type": "Text", "m_Text": "Go", "m_RaycastTarget": true}]}]}]},
    {"name": "Side", "components": [{"type": "RectTransform", "m_AnchoredPosition": [-400, 0], "m_SizeDelta": [100, 100]},
                                    {"type": "Image"}, {"type": "Button"}]}]}])";

struct Counts {
    int press = 0;
    int release = 0;
    int click = 0;
};

class Buttons : public UiFixture {
protected:
    void SetUp() override
    {
        LoadInterface(c_Interface);
        for (const char* name : {"Canvas/Back", "Canvas/Screen/Front", "Canvas/Side"}) {
            Button* button = Object(name).GetComponent<Button>();
            // The handlers keep this reference. Entries of a std::map stay in place while others
            // are added, so it remains valid through the loop and the test.
            Counts& counts = m_Counts[name];
            button->m_OnPress.Subscribe([&counts] { ++counts.press; });
            button->m_OnRelease.Subscribe([&counts] { ++counts.release; });
            button->m_OnClick.Subscribe([&counts] { ++counts.click; });
        }
        RunFrames(1);
    }
    const Counts& Front() { return m_Counts["Canvas/Screen/Front"]; }
    const Counts& Back() { return m_Counts["Canvas/Back"]; }
    CanvasGroup& Group() { return *Object("Canvas/Screen").GetComponent<CanvasGroup>(); }
    // Keyed by object path. Looking up a path that was never subscribed adds an entry of zeros, so
    // a mistyped path would satisfy a check for 0.
    std::map<std::string, Counts> m_Counts;
};

} // namespace

TEST_F(Buttons, ATapOnTheTopmostButtonPressesReleasesAndClicks)
{
    // The centre of the screen lies in both Front (x 440 to 640) and Back (x 340 to 740), so only
    // the drawing order decides between them.
    Press(540, 960);
    EXPECT_EQ(Front().press, 1);
    EXPECT_TRUE(Object("Canvas/Screen/Front").GetComponent<Button>()->IsPressed());
    EXPECT_EQ(Front().click, 0) << "a click waits for the release";
    // A different point, still on Front: a click needs the same button, not the same pixel.
    Release(545, 950);
    EXPECT_EQ(Front().release, 1);
    EXPECT_EQ(Front().click, 1);
    EXPECT_EQ(Back().press, 0) << "the button below is covered";
}

TEST_F(Buttons, AReleaseElsewhereEndsThePressWithoutAClick)
{
    Press(540, 960);
    RunFrames(5); // held, as for pouring
    // Outside every button; Side spans x 90 to 190 but only y 910 to 1010.
    Release(100, 100);
    EXPECT_EQ(Front().press, 1);
    EXPECT_EQ(Front().release, 1);
    EXPECT_EQ(Front().click, 0);
}

// The label spans x 390 to 690 and Back reaches 740, so if the label were ignored the touch would
// land on Back.
TEST_F(Buttons, ALabelOnAButtonPassesTheTouchToIt)
{
    // (680, 960) is on the label (300 wide) but outside the button's own 200x200 square.
    Press(680, 960);
    Release(680, 960);
    EXPECT_EQ(Front().click, 1);
    EXPECT_EQ(Back().press, 0);
}

TEST_F(Buttons, AGroupThatDoesNotBlockLetsTouchesThrough)
{
    // Applies to everything in the group, so Front and its label are both passed over and Back
    // gets the touch.
    Group().m_BlocksRaycasts = false;
    Press(540, 960);
    Release(540, 960);
    EXPECT_EQ(Front().press, 0);
    EXPECT_EQ(Back().click, 1);
}

TEST_F(Buttons, AGroupThatIsNotInteractableStillCoversButDoesNotReact)
{
    // Unlike m_BlocksRaycasts, this leaves the group in the way of touches, so neither Front nor
    // Back reacts.
    Group().m_Interactable = false;
    Press(540, 960);
    Release(540, 960);
    EXPECT_EQ(Front().press, 0);
    EXPECT_EQ(Front().click, 0);
    EXPECT_EQ(Back().press, 0) << "the covered button stays covered";
    EXPECT_FALSE(Object("Canvas/Screen/Front").GetComponent<Button>()->IsInteractable());
}

TEST_F(Buttons, AButtonSwitchedOffOrHiddenDoesNotReact)
{
    Button& side = *Object("Canvas/Side").GetComponent<Button>();
    side.m_Interactable = false;
    // Side's centre is 400 left of the screen's, at x 140, clear of Back's left edge at 340.
    Press(140, 960);
    Release(140, 960);
    EXPECT_EQ(m_Counts["Canvas/Side"].press, 0);

    // Restored so that the second half depends on the inactive object alone.
    side.m_Interactable = true;
    Object("Canvas/Side").SetActive(false);
    Press(140, 960);
    Release(140, 960);
    EXPECT_EQ(m_Counts["Canvas/Side"].press, 0);
}

TEST_F(Buttons, AGroupLockedDuringAHoldStillDeliversTheRelease)
{
    Press(540, 960);
    // Interactability counts again at the release: the release event goes out regardless, the
    // click does not.
    Group().m_Interactable = false; // a screen starting to fade out
    Release(540, 960);
    EXPECT_EQ(Front().release, 1) << "the hold ends";
    EXPECT_EQ(Front().click, 0) << "but a locked button is not clicked";
}

TEST_F(Buttons, AHigherSortingOrderCanvasIsOnTop)
{
    Object("Canvas").GetComponent<Canvas>()->m_SortingOrder = 5;
    m_Assets.Write("Templates/Overlay.json", R"({"name": "Overlay", "components": [{"type": "RectTransform"}, {"type": "Canvas", "m_SortingOrder": 3}],
        "children": [{"name": "Cover", "components": [{"type": "RectTransform", "m_SizeDelta": [1080, 1920]}, {"type": "Image"}]}]})");
    GameObject* overlay = GetRuntime().GetAssets().LoadTemplate("Templates/Overlay");
    Instantiate(*overlay);
    Press(540, 960);
    EXPECT_EQ(Front().press, 1) << "order 5 draws over order 3";
    // Ends the first hold, so that the next press is a new one. With order 0 below the overlay's
    // 3, that press meets the full-screen Cover image and Front's count stays at 1.
    Release(540, 960);
    Object("Canvas").GetComponent<Canvas>()->m_SortingOrder = 0;
    Press(540, 960);
    EXPECT_EQ(Front().press, 1) << "the overlay now covers it";
}

TEST_F(Buttons, PressingTintsTheButtonsGraphic)
{
    Image& image = *Object("Canvas/Screen/Front").GetComponent<Image>();
    EXPECT_EQ(image.GetDrawColor(), ColorWhite);
    Press(540, 960);
    RunFrames(10); // past the fade
    const Button& button = *Object("Canvas/Screen/Front").GetComponent<Button>();
    // An exact comparison, so the fade must have finished within the ten frames.
    EXPECT_EQ(image.GetDrawColor(), button.m_PressedColor);
    Release(540, 960);
    RunFrames(10);
    EXPECT_EQ(image.GetDrawColor(), ColorWhite);
}

TEST_F(Buttons, AFailingHandlerIsLoggedAndTheOthersStillRun)
{
    LogCapture log;
    Button& front = *Object("Canvas/Screen/Front").GetComponent<Button>();
    // Added after the counting handler from SetUp. The checks therefore look at the release and
    // click that follow the throw, and at a log line naming the event, the object and the
    // exception's text.
    front.m_OnPress.Subscribe([] { throw EngineError("no pot"); });
    Press(540, 960);
    Release(540, 960);
    EXPECT_TRUE(log.Contains("Button.m_OnPress on Front: no pot"));
    EXPECT_EQ(Front().release, 1);
    EXPECT_EQ(Front().click, 1);
}
