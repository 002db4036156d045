/*
 * Checks three ways of addressing the interface from outside: a text dump of visible elements, a
 * search for an element's centre, and scripted taps that name their target. They share one
 * interface that mixes visible elements with ones hidden by inactivity, by a transparent colour or
 * by a group's zero alpha. The dump and the search are asked right after loading, without running
 * a frame; the tap needs frames driven by a FrameDriver.
 */
#include "platform/app/CommandLine.h"
#include "platform/app/FrameDriver.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "tests/platform/ui/UiFixture.h"

#include <gtest/gtest.h>

using namespace Engine;
using namespace TestSupport;

namespace {

const char* c_Interface = R"([{"name": "Canvas", "components": [{"type": "RectTransform"}, {"type": "Canvas"}], "children": [
    {"name": "Menu", "components": [{"type": "RectTransform", "m_AnchorMin": [0, 0], "m_AnchorMax": [1, 1], "m_SizeDelta": [0, 0]},
                                    {"type": "CanvasGroup", "m_Alpha": 0.5}], "children": [
        {"name": "Title", "components": [{"type": "RectTransform", "m_AnchoredPosition": [0, 600], "m_SizeDelta": [800, 200]},
                                         {"type": "Text", "m_Text": "Level \"7\"\nForge"}]},
        {"name": "Play", "components": [{"type": "RectTransform", "m_AnchoredPosition": [0, -600], "m_SizeDelta": [400, 160]},
                                        {"type": "Image"}, {"type": "Button"}], "children": [
            {"name": "Label", "components": [{"type": "RectTransform"}, {"type": "Text", "m_Text": "Play"}]}]},
        {"name": "Ghost", "components": [{"type": "RectTransform"}, {"type": "Image", "m_Color": [1, 1, 1, 0]}]},
        {"name": "Off", "active": false, "components": [{"type": "RectTransform"}, {"type": "Image"}]}]},
    {"name": "Hidden", "components": [{"type": "RectTransform"}, {"type": "CanvasGroup", "m_Alpha": 0}], "children": [
        {"name": "Play", "components": [{"type": "RectTransform"}, {"type": "Image"}, {"type": "Button"}]}]}]}])";

} // namespace

TEST_F(UiFixture, TheDumpListsVisibleElementsInDrawOrder)
{
    LoadInterface(c_Interface);
    // Containers without a graphic of their own are left out. Title is centred at (540, 960 + 600)
    // and is 800 x 200, so its rectangle starts at (140, 1460). Quotes and newlines are escaped to
    // keep one element on one line.
    const std::vector<std::string> expected{
        R"(ui "Canvas/Menu/Title" alpha=0.50 interactable=yes rect=140,1460,800,200 text="Level \"7\"\nForge")",
        R"(ui "Canvas/Menu/Play" alpha=0.50 interactable=yes rect=340,280,400,160)",
        R"(ui "Canvas/Menu/Play/Label" alpha=0.50 interactable=yes rect=490,310,100,100 text="Play")",
    };
    EXPECT_EQ(Ui().DumpLines(), expected);

    // The group's flag reaches the button beneath it, and the next dump shows it at once.
    Object("Canvas/Menu").GetComponent<CanvasGroup>()->m_Interactable = false;
    EXPECT_EQ(Ui().DumpLines()[1], R"(ui "Canvas/Menu/Play" alpha=0.50 interactable=no rect=340,280,400,160)");
}

TEST_F(UiFixture, TheLocatorFindsTheCentreOfAVisibleElementByNameOrPath)
{
    LoadInterface(c_Interface);
    // The hidden Play sits at the screen's centre, (540, 960), so a wrong match would show in y.
    EXPECT_EQ(Ui().LocateElement("Play"), Vector2(540, 360)) << "the hidden Play does not count";
    EXPECT_EQ(Ui().LocateElement("Menu/Play/Label"), Vector2(540, 360));
    EXPECT_FALSE(Ui().LocateElement("Off"));
    EXPECT_FALSE(Ui().LocateElement("Ghost")) << "fully transparent";
    EXPECT_FALSE(Ui().LocateElement("lay")) << "names match whole";
}

TEST_F(UiFixture, AScriptedTapClicksTheNamedButton)
{
    LoadInterface(c_Interface);
    int clicks = 0;
    Object("Canvas/Menu/Play").GetComponent<Button>()->m_OnClick.Subscribe([&clicks] { ++clicks; });
    CommandLine options;
    // Leaves frames after the tap on frame 3, so that press and release can both be handled before
    // the driver is done.
    options.frames = 6;
    FrameDriver driver(GetRuntime(), options, InputScript::Parse("3 tap Play\n", "tap.txt"));
    while (!driver.IsDone()) driver.Step(1.0f / 60.0f);
    EXPECT_EQ(clicks, 1);

    // It drives the same runtime, which has already run six frames, so three steps are enough to
    // reach frame 8. Parsing succeeds outside the check; the inactive target is noticed only when
    // stepping.
    FrameDriver failing(GetRuntime(), CommandLine{}, InputScript::Parse("8 tap Off\n", "missing.txt"));
    EXPECT_THROW({ for (int i = 0; i < 3; ++i) failing.Step(1.0f / 60.0f); }, EngineError);
}
