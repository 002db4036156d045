// Pours played headless through the runner, with scripted holds on the pour button.

#include "platform/services/PreferenceStore.h"
#include "tests/support/ForgeProcess.h"

#include <gmock/gmock.h>

using namespace TestSupport;
using ::testing::HasSubstr;
using ::testing::Not;

namespace {

// Runs the game from saved level _Level with _Script; the pot has arrived by frame 200.
ForgeRun Play(int _Level, const std::string& _Script, int _Frames, const std::string& _Extra, const TempDir& _Dir)
{
    const auto data = _Dir.Path() / "data";
    {
        Engine::PreferenceStore prefs(data / "prefs.json");
        prefs.SetInt("Level", _Level);
    }
    const auto script = _Dir.Write("pour.txt", "40 tap PlayButton\n" + _Script);
    return RunForge("--headless --trace --frames " + std::to_string(_Frames) + " --data-dir " + data.string() + " --input " + script.string() + " " + _Extra,
                    _Dir);
}

} // namespace

TEST(PouringRun, OneHeldPourFillsTheShieldAndTheGameMovesOnToSoaking)
{
    TempDir dir;
    const ForgeRun run = Play(2, "200 down PourButton\n700 up\n", 720, "--ui-dump 199", dir);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_THAT(run.out, HasSubstr(": MENU_TO_POURING -> POURING"));
    EXPECT_THAT(run.out, HasSubstr(": POURING -> SOAKING_TRANSITION"));
    // One pour: no step counter.
    EXPECT_THAT(run.out, HasSubstr("ui \"Canvas/PouringView/StepText\" alpha=1.00 interactable=yes rect=190,1610,700,110 text=\"\""));
}

TEST(PouringRun, ThreeHeldPoursStepThroughTheLayers)
{
    TempDir dir;
    const ForgeRun run = Play(7, "200 down PourButton\n520 up\n600 down PourButton\n920 up\n1000 down PourButton\n1320 up\n", 1400,
                              "--ui-dump 199 --ui-dump 560 --ui-dump 960", dir);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    for (const char* step : {"Step 1/3", "Step 2/3", "Step 3/3"}) EXPECT_THAT(run.out, HasSubstr(std::string("text=\"") + step + "\"")) << step;
    EXPECT_THAT(run.out, HasSubstr(": POURING -> SOAKING_TRANSITION"));
}

TEST(PouringRun, EmptyingTheMouldAfterALayerStartsAgainFromTheFirstStep)
{
    TempDir dir;
    // A layer, half of the second, then the bin: three more layers are needed.
    const ForgeRun run = Play(7, "200 down PourButton\n520 up\n600 down PourButton\n640 up\n700 tap TrashButton\n"
                                 "800 down PourButton\n1120 up\n1200 down PourButton\n1520 up\n",
                              1560, "--ui-dump 690 --ui-dump 705", dir);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const size_t before = run.out.find("ui-dump frame 690");
    const size_t after = run.out.find("ui-dump frame 705");
    ASSERT_NE(after, std::string::npos);
    EXPECT_THAT(run.out.substr(before, after - before), HasSubstr("text=\"Step 2/3\""));
    EXPECT_THAT(run.out.substr(after), HasSubstr("text=\"Step 1/3\""));
    // Two layers after emptying are one short of the three: still pouring.
    EXPECT_THAT(run.out, Not(HasSubstr("SOAKING_TRANSITION")));
}

TEST(PouringRun, LettingGoAndPressingAgainFinishesTheSamePour)
{
    TempDir dir;
    const ForgeRun run = Play(2, "200 down PourButton\n250 up\n330 down PourButton\n360 up\n420 down PourButton\n760 up\n", 780, "", dir);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_THAT(run.out, HasSubstr(": POURING -> SOAKING_TRANSITION"));
}
