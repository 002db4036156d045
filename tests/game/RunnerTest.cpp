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
}
