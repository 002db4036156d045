// The autoplay bot as the runner runs it: a recorded run replays to the same phase changes, the
// run goes on level after level when asked, --stats gives each phase's figures, a bad skill is a
// bad command line.

#include "platform/services/PreferenceStore.h"
#include "tests/support/ForgeProcess.h"

#include <gmock/gmock.h>

#include <regex>

using namespace TestSupport;

namespace {

// Gives a run a data folder of its own under the temp dir, with prefs.json holding the level to
// start at; the caller passes the folder on with --data-dir. The store is a local, so it is gone
// before the caller starts the process that reads the file.
std::filesystem::path DataAt(const TempDir& _Dir, const std::string& _Name, int _Level)
{
    const auto data = _Dir.Path() / _Name;
    Engine::PreferenceStore prefs(data / "prefs.json");
    prefs.SetInt("Level", _Level);
    return data;
}

// Keeps the "frame N: ..." pieces in order and drops the rest of the output, so a run with the bot
// and one without it can be compared although their other lines differ. Output with no such piece
// gives an empty list.
std::vector<std::string> Trace(const std::string& _Output)
{
    std::vector<std::string> trace;
    const std::regex line(R"(frame \d+: [^\n]*)");
    for (std::sregex_iterator it(_Output.begin(), _Output.end(), line), end; it != end; ++it) trace.push_back((*it)[0]);
    return trace;
}

} // namespace

TEST(AutoplayRun, ARecordedRunReplaysToTheSamePhaseChangesFrameForFrame)
{
    TempDir dir;
    const auto record = dir.Path() / "cellar-key.txt";
    const ForgeRun played =
        RunForge("--headless --trace --seed 3 --autoplay average --record " + record.string() + " --data-dir " + DataAt(dir, "played", 6).string(), dir);
    ASSERT_EQ(played.exitCode, 0) << played.err;
    const std::string script = ReadFile(record);
    EXPECT_THAT(script, ::testing::HasSubstr("# level 6\n"));
    EXPECT_THAT(script, ::testing::HasSubstr("# seed 3\n"));
    EXPECT_THAT(script, ::testing::HasSubstr("# expect END_KEY -> SUCCESS\n"));
    std::smatch frames;
    // The match holds iterators into script, so script must be a named string that outlives
    // frames; frames[1] below is the bare count.
    ASSERT_TRUE(std::regex_search(script, frames, std::regex(R"(# frames (\d+))")));

    // Replayed without the bot: the same changes on the same frames, the same progress saved.
    const auto replayData = DataAt(dir, "replayed", 6);
    // The recording is played for as many frames as it says it lasted. It starts from a second
    // folder, also at level 6, because the first run has already moved its own progress on.
    const ForgeRun replayed =
        RunForge("--headless --trace --seed 3 --frames " + frames[1].str() + " --input " + record.string() + " --data-dir " + replayData.string(), dir);
    ASSERT_EQ(replayed.exitCode, 0) << replayed.err;
    const std::vector<std::string> trace = Trace(played.out);
    // Two empty traces would compare equal, so the first run must have traced more than ten
    // changes before the comparison means anything.
    ASSERT_GT(trace.size(), 10u);
    EXPECT_EQ(Trace(replayed.out), trace);
    EXPECT_EQ(ReadFile(replayData / "prefs.json"), ReadFile(dir.Path() / "played/prefs.json"));
}

TEST(AutoplayRun, LevelsFollowOneAnotherAndStatsGiveEachPhasesFigures)
{
    TempDir dir;
    const auto data = DataAt(dir, "data", 6);
    const ForgeRun run = RunForge("--headless --stats --autoplay perfect --autoplay-levels 2 --data-dir " + data.string(), dir);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_THAT(run.out, ::testing::HasSubstr("autoplay: level 6 won"));
    EXPECT_THAT(run.out, ::testing::HasSubstr("autoplay: level 7 won"));
    EXPECT_THAT(run.out, ::testing::ContainsRegex("2 levels played, 2 won, 0 lost; memory [0-9.]+ MB"));
    Engine::PreferenceStore prefs(data / "prefs.json");
    // Level 6 plus two wins is 8. The file is opened again after the process has ended, so this
    // reads what the run left on disk.
    EXPECT_EQ(prefs.GetInt("Level"), 8);
    EXPECT_EQ(prefs.GetInt("Currency"), 100);
    for (const char* phase : {"POURING", "SOAKING", "CUT", "END_KEY", "FORGE", "BORDER", "END_SWORD"}) {
        // The newline and two blanks tie the name to the start of an indented line, so a phase
        // name elsewhere in the output does not match.
        EXPECT_THAT(run.out, ::testing::ContainsRegex(std::string("\n  ") + phase + " +frames [0-9]+  update p50 [0-9.]+ ms  p99 [0-9.]+ ms  max [0-9.]+ ms"));
    }
    EXPECT_THAT(run.out, ::testing::ContainsRegex("game time [0-9.]+ s in [0-9.]+ s of updates: [0-9]+x real time"));
}

TEST(AutoplayRun, AnUnknownSkillIsABadCommandLine)
{
    TempDir dir;
    const ForgeRun run = RunForge("--headless --autoplay brilliant --data-dir " + dir.Path().string(), dir);
    // Exit code 2 marks the bad command line, where the good runs above end with 0.
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_THAT(run.err, ::testing::HasSubstr("--autoplay expects perfect, average or poor"));
}
