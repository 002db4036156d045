// The forge runner as a player or a script runs it: exit codes, statistics, determinism.

#include "tests/support/ForgeProcess.h"

#include <gmock/gmock.h>


using TestSupport::TempDir;

using TestSupport::RunForge;
using RunResult = TestSupport::ForgeRun;

TEST(Runner, BadCommandLinesAndScriptsExitWithCodeTwoAndOneLine)
{
    TempDir dir;
    const auto script = dir.Write("bad.txt", "# fine\n5 down 1 2\n6 wiggle\n");
    const std::pair<std::string, std::string> cases[] = {
        {"--bogus", "unknown option '--bogus'"},
        {"--frames", "--frames needs a value"},
        {"--frames ten", "--frames expects a whole number"},
        {"--size 100", "--size expects WIDTHxHEIGHT"},
        {"--headless --input " + script.string(), "bad.txt:3: unknown command 'wiggle'"},
    };
    for (const auto& [arguments, message] : cases) {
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
    EXPECT_THAT(result.out, ::testing::ContainsRegex("frames 120  update p50 [0-9.]+ ms  p99 [0-9.]+ ms  max [0-9.]+ ms  simulation [0-9]+ fps"));
    // From a later frame on, the start-up is left out.
    const RunResult later = RunForge("--headless --frames 120 --stats-from 100 --data-dir " + dir.Path().string(), dir);
    ASSERT_EQ(later.exitCode, 0) << later.err;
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
        const auto data = dir.Path() / ("data" + std::to_string(run));
        const TestSupport::ForgeRun result =
            RunForge("--headless --seed 7 --trace --frames 260 --ui-dump 259 --data-dir " + data.string() + " --input " + script.string(), dir);
        ASSERT_EQ(result.exitCode, 0) << result.err;
        outs[run] = result.out;
        logs[run] = TestSupport::ReadFile(data / "forge.log");
    }
    EXPECT_EQ(outs[0], outs[1]);
    EXPECT_EQ(logs[0], logs[1]);
    EXPECT_THAT(outs[0], ::testing::HasSubstr("MENU_TO_POURING -> POURING"));
    EXPECT_THAT(logs[0], ::testing::HasSubstr("Track success | level : 1"));
}
