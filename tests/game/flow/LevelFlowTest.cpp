// Whole levels played headless through the runner, the way a player taps through them.

#include "platform/services/PreferenceStore.h"
#include "tests/support/ForgeProcess.h"

#include <gmock/gmock.h>

#include <filesystem>
#include <fstream>

using namespace TestSupport;
using ::testing::HasSubstr;

namespace {

// Plays _Wins levels in one run: Play, the development key S, then continue to the next one.
std::string WinningScript(int _Wins)
{
    std::string script = "# tap Play, win at once, continue\n";
    for (int i = 0; i < _Wins; ++i) {
        // Each level gets 120 frames. The first is tapped at 40, won at 60 and left at 100; the
        // second starts at 160, when the menu is back. Three wins end with a tap at 340.
        const int start = 40 + i * 120;
        script += std::to_string(start) + " tap PlayButton\n";
        script += std::to_string(start + 20) + " key S\n";
        script += std::to_string(start + 60) + " tap ContinueButton\n";
    }
    return script;
}

} // namespace

TEST(LevelFlow, AWinFromAFreshInstallSavesTheNextLevelAndTheReward)
{
    TempDir dir;
    const auto script = dir.Write("win.txt", WinningScript(1));
    const auto data = dir.Path() / "data";
    // The dump at frame 30 shows the menu before the tap at 40, and the one at 149 the state after
    // the tap on Continue at 100.
    const ForgeRun run = RunForge("--headless --trace --frames 150 --data-dir " + data.string() + " --input " + script.string() +
                                      " --ui-dump 30 --ui-dump 149",
                                  dir);
    // Stops here if the run failed, and prints what it wrote to its error stream, since the checks
    // below would have nothing useful to say.
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_THAT(run.out, HasSubstr("ui \"Canvas/MainMenuView/LevelText\" alpha=1.00 interactable=yes"));
    EXPECT_THAT(run.out, HasSubstr("text=\"LEVEL 1\""));
    EXPECT_THAT(run.out, HasSubstr(": MENU -> MENU_TO_POURING"));
    // The key wins during the move to pouring, so no crafting phase appears in between.
    EXPECT_THAT(run.out, HasSubstr(": MENU_TO_POURING -> SUCCESS"));
    // Read from the file once the process has ended, so this checks what was really saved and not
    // a value in memory.
    Engine::PreferenceStore prefs(data / "prefs.json");
    EXPECT_EQ(prefs.GetInt("Level"), 2);
    EXPECT_EQ(prefs.GetInt("Currency"), 50);

    // The next run's menu offers level 2.
    const ForgeRun second = RunForge("--headless --frames 40 --data-dir " + data.string() + " --ui-dump 39", dir);
    // This run shares the data folder but gets no input, so whatever it shows comes from the saved
    // file.
    ASSERT_EQ(second.exitCode, 0) << second.err;
    EXPECT_THAT(second.out, HasSubstr("text=\"LEVEL 2\""));
    EXPECT_THAT(second.out, HasSubstr("ui \"Canvas/CurrencyView/Pill/Amount\" alpha=1.00 interactable=yes"));
    EXPECT_THAT(second.out, ::testing::ContainsRegex("CurrencyView/Pill/Amount.*text=\"50\""));
}

TEST(LevelFlow, ThreeWinsInARowReachLevelFourWith150)
{
    TempDir dir;
    const auto script = dir.Write("wins.txt", WinningScript(3));
    const auto data = dir.Path() / "data";
    // 420 frames leave 80 after the last tap on Continue at 340, enough for the fourth level's
    // menu to be up at frame 419.
    const ForgeRun run = RunForge("--headless --frames 420 --data-dir " + data.string() + " --input " + script.string() + " --ui-dump 419", dir);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_THAT(run.out, HasSubstr("text=\"LEVEL 4\""));
    Engine::PreferenceStore prefs(data / "prefs.json");
    EXPECT_EQ(prefs.GetInt("Level"), 4);
    // Three rewards of 50 on top of an empty purse.
    EXPECT_EQ(prefs.GetInt("Currency"), 150);
    // Each level sent its start and its completion, named after the saved level number.
    const std::string analytics = ReadFile(data / "analytics.jsonl");
    for (const char* name : {"Level_1", "Level_2", "Level_3"}) {
        EXPECT_THAT(analytics, HasSubstr(std::string("\"name\":\"") + name + "\",\"status\":\"start\""));
        EXPECT_THAT(analytics, HasSubstr(std::string("\"name\":\"") + name + "\",\"status\":\"complete\""));
    }
}

TEST(LevelFlow, ACorruptLevelFileIsNamedAndTheProgressIsLeftAlone)
{
    TempDir dir;
    const auto assets = dir.Path() / "assets";
    // Works on a copy, because the test damages a level file and the real assets must stay as they
    // are.
    std::filesystem::copy(FORGE_ASSETS_DIR, assets, std::filesystem::copy_options::recursive);
    const auto level = assets / "Levels/Level03_ChestKey.json";
    std::string text = ReadFile(level);
    // 12 is the length of the text being replaced. If the file no longer held that text, find
    // would return npos and replace would throw, so the test could not pass on an undamaged level.
    text.replace(text.find("\"m_Order\": 3"), 12, "\"m_Order\": \"third\"");
    // The temporary stream closes at the end of the statement, so the file is complete before the
    // run reads it.
    std::ofstream(level) << text;
    const auto data = dir.Path() / "data";
    std::filesystem::create_directories(data);
    // Values a fresh install would not have, so that a reset or a rewrite with defaults would show
    // up.
    std::ofstream(data / "prefs.json") << "{\"Level\": 7, \"Currency\": 300}\n";
    const std::string before = ReadFile(data / "prefs.json");

    const ForgeRun run = RunForge("--headless --frames 30 --assets " + assets.string() + " --data-dir " + data.string(), dir);
    // Expected and not asserted, so that the error text and the preferences are still checked when
    // the exit code is wrong.
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_THAT(run.err, HasSubstr("Levels/Level03_ChestKey.json: m_Order: expected a whole number, got a string"));
    // Compares the whole text, so even a rewrite with the same values in another layout would be
    // noticed.
    EXPECT_EQ(ReadFile(data / "prefs.json"), before);
}

TEST(LevelFlow, AFreshInstallShowsLevelOneNoCurrencyAndVibrationOn)
{
    TempDir dir;
    const auto script = dir.Write("settings.txt", "30 tap SettingsButton\n");
    // The settings button is tapped at frame 30, and the dump at 59 leaves the panel about half a
    // second to become fully opaque.
    const ForgeRun run = RunForge("--headless --frames 60 --ui-dump 59 --data-dir " + (dir.Path() / "data").string() + " --input " + script.string(), dir);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_THAT(run.out, ::testing::ContainsRegex("MainMenuView/LevelText.*text=\"LEVEL 1\""));
    EXPECT_THAT(run.out, ::testing::ContainsRegex("CurrencyView/Pill/Amount.*text=\"0\""));
    EXPECT_THAT(run.out, HasSubstr("SettingsView/Panel/Vibration\" alpha=1.00 interactable=yes"));
    EXPECT_THAT(run.out, HasSubstr("picture=\"Pictures/VibrationOn\""));
}

TEST(LevelFlow, WinningLevelThreeAndReplayingAFailedLevel)
{
    TempDir dir;
    const auto data = dir.Path() / "data";
    std::filesystem::create_directories(data);
    std::ofstream(data / "prefs.json") << "{\"Level\": 3, \"Currency\": 100}\n";
    const auto win = dir.Write("win.txt", "40 tap PlayButton\n60 key S\n100 tap ContinueButton\n");
    // Frame 99 is the last one before Continue is tapped and still shows the success view; frame
    // 139 shows the next menu.
    const ForgeRun won = RunForge("--headless --frames 140 --ui-dump 99 --ui-dump 139 --data-dir " + data.string() + " --input " + win.string(), dir);
    ASSERT_EQ(won.exitCode, 0) << won.err;
    // The doubled backslash matches a backslash and an n in the output: the dump writes a line
    // break inside a text as an escape.
    EXPECT_THAT(won.out, HasSubstr("text=\"LEVEL 3\\nCOMPLETED\""));
    // 100 from the prepared file plus the reward of 50.
    EXPECT_THAT(won.out, ::testing::ContainsRegex("CurrencyView/Pill/Amount.*text=\"150\""));
    EXPECT_THAT(won.out, HasSubstr("text=\"LEVEL 4\""));

    // Level 4 fails twice (the development key F), so it is played again under the same name.
    const auto fail = dir.Write("fail.txt", "40 tap PlayButton\n60 key F\n100 tap ContinueButton\n140 tap PlayButton\n160 key F\n");
    const ForgeRun failed = RunForge("--headless --frames 200 --data-dir " + data.string() + " --input " + fail.string(), dir);
    ASSERT_EQ(failed.exitCode, 0) << failed.err;
    const std::string analytics = ReadFile(data / "analytics.jsonl");
    // The first run's events are still there after the second, so the file is added to and not
    // started afresh.
    EXPECT_THAT(analytics, HasSubstr("{\"event\":\"progression\",\"name\":\"Level_3\",\"status\":\"start\"}"));
    EXPECT_THAT(analytics, HasSubstr("{\"event\":\"progression\",\"name\":\"Level_3\",\"status\":\"complete\"}"));
    size_t starts = 0, fails = 0;
    // The search resumes one character after each hit; resuming at the hit itself would find it
    // again without end.
    for (size_t at = analytics.find("Level_4\",\"status\":\"start\""); at != std::string::npos; at = analytics.find("Level_4\",\"status\":\"start\"", at + 1)) ++starts;
    for (size_t at = analytics.find("Level_4\",\"status\":\"fail\""); at != std::string::npos; at = analytics.find("Level_4\",\"status\":\"fail\"", at + 1)) ++fails;
    // One start belongs to the first run, after its Continue. The second run adds one for its
    // first menu and one after its own Continue. The taps on Play add none.
    EXPECT_EQ(starts, 3u); // shown after the win, then twice more
    EXPECT_EQ(fails, 2u);
    // Failing does not move the saved level on.
    EXPECT_EQ(Engine::PreferenceStore(data / "prefs.json").GetInt("Level"), 4);
}
