// The forge runner as a player or a script runs it: exit codes, statistics, determinism.

#include "tests/support/ForgeProcess.h"

#include <gmock/gmock.h>


using TestSupport::TempDir;

using TestSupport::RunForge;
using RunResult = TestSupport::ForgeRun;

// Each row pairs a command line with a piece of the message it must give. The run has to end with
// code 2 and put exactly one line on the error stream.
TEST(Runner, BadCommandLinesAndScriptsExitWithCodeTwoAndOneLine)
{
    TempDir dir;
    const auto script = dir.Write("bad.txt", "# fine\n5 down 1 2\n6 wiggle\n");
    // This folder exists but lacks ProjectSettings.json, which must read differently from a folder
    // that is not there at all.
    dir.Write("NotAssets/readme.txt", "no scenes here\n");
    const std::pair<std::string, std::string> cases[] = {
        {"--bogus", "unknown option '--bogus'"},
        {"--frames", "--frames needs a value"},
        {"--frames ten", "--frames expects a whole number"},
        {"--size 100", "--size expects WIDTHxHEIGHT"},
        {"--headless --input " + script.string(), "bad.txt:3: unknown command 'wiggle'"},
        // The folder, or the file it lacks, is named, not a scene missing from it.
        {"--headless --assets " + (dir.Path() / "Missing").string(), "the assets folder " + (dir.Path() / "Missing").string() + " does not exist"},
        {"--headless --assets " + (dir.Path() / "NotAssets").string(), "NotAssets has no ProjectSettings.json"},
        {"--headless --scene Nope", "no scene named \"Nope\" (scenes: Loader, Game,"},
    };
    for (const auto& [arguments, message] : cases) {
        // The row's arguments go last, so that a bare "--frames" has no following word that could
        // be taken for its value.
        const RunResult result = RunForge("--data-dir " + (dir.Path() / "data").string() + " " + arguments, dir);
        EXPECT_EQ(result.exitCode, 2) << arguments;
        EXPECT_THAT(result.err, ::testing::HasSubstr(message)) << arguments;
        EXPECT_EQ(std::count(result.err.begin(), result.err.end(), '\n'), 1) << result.err;
    }
}

TEST(Runner, HeadlessRunPrintsFrameStatistics)
{
    TempDir dir;
    const RunResult result = RunForge("--headless --frames 120 --stats --data-dir " + dir.Path().string(), dir);
    ASSERT_EQ(result.exitCode, 0) << result.err;
    // Only the frame count is fixed; the timings differ between machines, so their digits are
    // matched by pattern.
    EXPECT_THAT(result.out, ::testing::ContainsRegex("frames 120  update p50 [0-9.]+ ms  p99 [0-9.]+ ms  max [0-9.]+ ms  simulation [0-9]+ fps"));
    // From a later frame on, the start-up is left out.
    const RunResult later = RunForge("--headless --frames 120 --stats-from 100 --data-dir " + dir.Path().string(), dir);
    ASSERT_EQ(later.exitCode, 0) << later.err;
    // Of 120 frames, those before frame 100 are dropped: 120 - 100 = 20 are counted.
    EXPECT_THAT(later.out, ::testing::ContainsRegex("frames 20  update p50"));
}

TEST(Runner, TheSameSeedAndScriptGiveTheSameRun)
{
    TempDir dir;
    const auto script = dir.Write("play.txt", "# open the settings, play, shake the keys a bit\n"
                                              "30 tap SettingsButton\n40 tap Vibration\n50 tap SettingsButton\n"
                                              "60 tap PlayButton\n70 down 300 900\n75 move 500 700\n80 up 500 700\n"
                                              "140 key S\n200 tap ContinueButton\n");
    std::string logs[2], outs[2];
    for (int run = 0; run < 2; ++run) {
        // Each run gets a folder of its own, data0 and data1. In a shared one the second run would
        // start from what the first had saved.
        const auto data = dir.Path() / ("data" + std::to_string(run));
        const TestSupport::ForgeRun result =
            RunForge("--headless --seed 7 --trace --frames 260 --ui-dump 259 --data-dir " + data.string() + " --input " + script.string(), dir);
        ASSERT_EQ(result.exitCode, 0) << result.err;
        outs[run] = result.out;
        logs[run] = TestSupport::ReadFile(data / "forge.log");
    }
    // The texts are compared whole, so a clock time or the run's own folder name in either of them
    // would fail the test.
    EXPECT_EQ(outs[0], outs[1]);
    EXPECT_EQ(logs[0], logs[1]);
    // Two runs that did nothing would also be equal. These lines prove the script reached the
    // pouring and finished level 1.
    EXPECT_THAT(outs[0], ::testing::HasSubstr("MENU_TO_POURING -> POURING"));
    EXPECT_THAT(logs[0], ::testing::HasSubstr("Track success | level : 1"));
}

// A run that plays on after an error still ends with exit code 1, so a scripted check cannot pass
// over it; one that cannot read its level stops at once, naming the file and the field.
TEST(Runner, ARunThatLoggedAnErrorExitsWithCodeOne)
{
    // A null file leaves the copied assets as they are, and from and to are then not read.
    struct Case {
        const char* file;   // in a copy of the assets
        const char* from;   // replaced by `to`
        const char* to;
        const char* dataDir; // below the test's folder
        const char* message;
    };
    // The first row plays on after its error, the next three stop on bad level data, and the last
    // has an unusable data folder. 2000000000 still fits a 32-bit int, so that row tests the range
    // check and not number parsing.
    const Case cases[] = {
        {"Scenes/Game.json", "\"m_EmitterPrefab\": \"@Templates/Pouring/Pot\"", "\"m_EmitterPrefab\": null", "data",
         "forge: the run logged 1 error (the first: MainCamera.sequence on CameraRig: missing reference"},
        {"Levels/Level01_FirstBlade.json", "\"m_PouringCount\": 1,", "\"m_PouringCount\": 2000000000,", "data",
         "forge: data error: Levels/Level01_FirstBlade.json: m_PouringCount: 2000000000 is out of range: 1 to 5"},
        {"Levels/Level01_FirstBlade.json", "\"m_PouringCount\": 1,", "\"m_PouringCount\": -5,", "data",
         "forge: data error: Levels/Level01_FirstBlade.json: m_PouringCount: -5 is out of range"},
        {"Levels/Level01_FirstBlade.json", "  \"m_Mould\": \"@Templates/Moulds/Sword\",\n", "", "data",
         "forge: data error: Levels/Level01_FirstBlade.json: m_Mould: every level pours into a mould"},
        {nullptr, nullptr, nullptr, "a-file/data",
         "a-file/data cannot be written (Not a directory): progress, the log and analytics are not kept in this run"},
    };
    for (const Case& c : cases) {
        // A new folder for each case keeps one row's edit out of the next.
        TempDir dir;
        const auto assets = dir.Path() / "assets";
        std::filesystem::copy(FORGE_ASSETS_DIR, assets, std::filesystem::copy_options::recursive);
        if (c.file) {
            std::string text = TestSupport::ReadFile(assets / c.file);
            // If the asset no longer holds the text, the replace below would throw on npos. This
            // check stops the test first and names the file and the text.
            ASSERT_NE(text.find(c.from), std::string::npos) << c.file << " has no " << c.from;
            text.replace(text.find(c.from), std::string(c.from).size(), c.to);
            dir.Write("assets/" + std::string(c.file), text);
        }
        // A plain file under this name makes "a-file/data" impossible to create, which the last
        // row relies on.
        dir.Write("a-file", "not a folder");
        // The tap at frame 40 leaves 110 of the 150 frames for play to run into the error.
        const auto script = dir.Write("play.txt", "40 tap PlayButton\n");
        const RunResult result = RunForge("--headless --frames 150 --assets " + assets.string() + " --data-dir " +
                                              (dir.Path() / c.dataDir).string() + " --input " + script.string(),
                                          dir);
        EXPECT_EQ(result.exitCode, 1) << c.message;
        EXPECT_THAT(result.err, ::testing::HasSubstr(c.message));
    }
}
