// The forge runner as a player or a script runs it: exit codes, statistics, determinism.

#include "tests/support/ForgeProcess.h"

#include <gmock/gmock.h>
#include <nlohmann/json.hpp>

#include <unistd.h>

using TestSupport::TempDir;

using TestSupport::RunForge;
using RunResult = TestSupport::ForgeRun;

static size_t Occurrences(const std::string& _Text, const std::string& _What)
{
    size_t count = 0;
    for (size_t at = _Text.find(_What); at != std::string::npos; at = _Text.find(_What, at + 1)) ++count;
    return count;
}

// A rejected command line says why in one line and leaves no trace: no log, no data folder.
TEST(Runner, BadCommandLinesAndScriptsExitWithCodeTwoAndOneLine)
{
    TempDir dir;
    const auto script = dir.Write("bad.txt", "# fine\n5 down 1 2\n6 wiggle\n");
    dir.Write("NotAssets/readme.txt", "no scenes here\n");
    dir.Write("Scripts/play.txt", "40 tap PlayButton\n");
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
        // A folder opens like a file and read as an empty script that played without complaint.
        {"--headless --input " + (dir.Path() / "Scripts").string(), "Scripts: is a folder, not an input script"},
        // Empty names quietly meant the default folder.
        {"--headless --data-dir ''", "--data-dir expects a name, got an empty one"},
        {"--headless --assets ''", "--assets expects a name, got an empty one"},
        // Only a finite step in a sane range: inf read past a curve's keys, 1e30 hung the pour.
        {"--headless --dt inf", "--dt expects a time step in seconds from 0.0001 to 1, got 'inf'"},
        {"--headless --dt -inf", "--dt expects a time step"},
        {"--headless --dt nan", "--dt expects a time step"},
        {"--headless --dt 1e30", "--dt expects a time step"},
        {"--headless --dt 0", "--dt expects a time step"},
        {"--headless --dt 0.00001", "--dt expects a time step"},
        {"--headless --dt 1.5", "--dt expects a time step"},
    };
    for (const auto& [arguments, message] : cases) {
        const RunResult result = RunForge("--data-dir " + (dir.Path() / "data").string() + " " + arguments, dir);
        EXPECT_EQ(result.exitCode, 2) << arguments;
        EXPECT_THAT(result.err, ::testing::HasSubstr(message)) << arguments;
        EXPECT_EQ(std::count(result.err.begin(), result.err.end(), '\n'), 1) << result.err;
        EXPECT_FALSE(std::filesystem::exists(dir.Path() / "data")) << arguments << " touched the data folder";
    }
    // The ends of the range play.
    for (const char* step : {"0.0001", "1"}) {
        const RunResult result = RunForge("--headless --frames 30 --dt " + std::string(step) + " --data-dir " + (dir.Path() / "data").string(), dir);
        EXPECT_EQ(result.exitCode, 0) << step << ": " << result.err;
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
    struct Case {
        const char* file;   // in a copy of the assets
        const char* from;   // replaced by `to`
        std::string to;
        const char* dataDir; // below the test's folder
        const char* message;
        const char* detail = ""; // said too, after the message
    };
    const std::string nestedAMillionDeep = std::string(1000000, '[') + std::string(1000000, ']');
    const Case cases[] = {
        {"Scenes/Game.json", "\"m_EmitterPrefab\": \"@Templates/Pouring/Pot\"", "\"m_EmitterPrefab\": null", "data",
         "forge: the run logged 1 error (the first: MainCamera.sequence on CameraRig: missing reference"},
        {"Levels/Level01_FirstBlade.json", "\"m_PouringCount\": 1,", "\"m_PouringCount\": 2000000000,", "data",
         "forge: data error: Levels/Level01_FirstBlade.json: m_PouringCount: 2000000000 is out of range: 1 to 5"},
        {"Levels/Level01_FirstBlade.json", "\"m_PouringCount\": 1,", "\"m_PouringCount\": -5,", "data",
         "forge: data error: Levels/Level01_FirstBlade.json: m_PouringCount: -5 is out of range"},
        {"Levels/Level01_FirstBlade.json", "  \"m_Mould\": \"@Templates/Moulds/Sword\",\n", "", "data",
         "forge: data error: Levels/Level01_FirstBlade.json: m_Mould: every level pours into a mould"},
        {nullptr, nullptr, "", "a-file/data",
         "a-file/data cannot be written (Not a directory): progress, the log and analytics are not kept in this run"},
        // Any JSON error is a data error naming the file and, where it is known, the field: a
        // number too large for a double crashed the level's first use, was passed over in a metal
        // and named no file in the scene; nesting a million deep overflowed the stack.
        {"Levels/Level01_FirstBlade.json", "\"m_PouringCount\": 1,", "\"m_PouringCount\": 1e400,", "data",
         "forge: data error: Levels/Level01_FirstBlade.json: m_PouringCount: not valid JSON: number overflow parsing '1e400'"},
        {"Levels/Level01_FirstBlade.json", "\"m_PouringCount\": 1,", "\"m_PouringCount\": -1e400,", "data",
         "forge: data error: Levels/Level01_FirstBlade.json: m_PouringCount: not valid JSON: number overflow parsing '-1e400'"},
        {"Metals/Iron.json", "\"m_BloomIntensity\": 1.5,", "\"m_BloomIntensity\": 1e400,", "data",
         "forge: data error: Metals/Iron.json: m_BloomIntensity: not valid JSON: number overflow"},
        {"Scenes/Game.json", "\"m_Threshold\": 0.6,", "\"m_Threshold\": 1e400,", "data", "forge: data error: Scenes/Game.json: objects[",
         "m_Threshold: not valid JSON: number overflow parsing '1e400'"},
        {"Levels/Level01_FirstBlade.json", "\"m_PouringCount\": 1,", "\"m_PouringCount\": " + nestedAMillionDeep + ",", "data",
         "forge: data error: Levels/Level01_FirstBlade.json: m_PouringCount[0][0]", "not valid JSON: nested deeper than 256 levels"},
    };
    for (const Case& c : cases) {
        TempDir dir;
        const auto assets = dir.Path() / "assets";
        std::filesystem::copy(FORGE_ASSETS_DIR, assets, std::filesystem::copy_options::recursive);
        if (c.file) {
            std::string text = TestSupport::ReadFile(assets / c.file);
            ASSERT_NE(text.find(c.from), std::string::npos) << c.file << " has no " << c.from;
            text.replace(text.find(c.from), std::string(c.from).size(), c.to);
            dir.Write("assets/" + std::string(c.file), text);
        }
        dir.Write("a-file", "not a folder");
        const std::string progress = "{\"Level\": 1, \"Currency\": 0}\n";
        const auto prefs = dir.Path() / c.dataDir / "prefs.json";
        if (c.file) dir.Write(std::string(c.dataDir) + "/prefs.json", progress);
        const auto script = dir.Write("play.txt", "40 tap PlayButton\n");
        const RunResult result = RunForge("--headless --frames 150 --assets " + assets.string() + " --data-dir " +
                                              (dir.Path() / c.dataDir).string() + " --input " + script.string(),
                                          dir);
        EXPECT_EQ(result.exitCode, 1) << c.message;
        EXPECT_THAT(result.err, ::testing::HasSubstr(c.message));
        if (*c.detail) {
            EXPECT_THAT(result.err.substr(std::min(result.err.size(), result.err.find(c.message))), ::testing::HasSubstr(c.detail));
        }
        if (c.file) {
            EXPECT_EQ(TestSupport::ReadFile(prefs), progress) << "a data error leaves the saved progress alone";
        }
    }
}

// A win played on the saved file of a later version: the game's keys move on, every other key is
// written back as it was, and the run says so once.
TEST(Runner, AWinKeepsWhatALaterVersionSavedAsItIs)
{
    TempDir dir;
    const nlohmann::json later = nlohmann::json::parse(R"({"Level": 8, "Currency": 350, "Vibration": 0,
        "Extra": {"Pets": ["cat", 2.5, null], "Nested": {"a": [[1, {"b": "c"}]]}}, "Gems": 12, "Since": 1700000000000})");
    const auto prefs = dir.Write("data/prefs.json", later.dump(2));
    const auto script = dir.Write("win.txt", "40 tap PlayButton\n60 key S\n100 tap ContinueButton\n");
    const RunResult result = RunForge("--headless --frames 160 --data-dir " + (dir.Path() / "data").string() + " --input " + script.string(), dir);
    ASSERT_EQ(result.exitCode, 0) << result.err;
    nlohmann::json expected = later;
    expected["Level"] = 9;
    expected["Currency"] = 400;
    EXPECT_EQ(nlohmann::json::parse(TestSupport::ReadFile(prefs)), expected);
    const std::string log = TestSupport::ReadFile(dir.Path() / "data/forge.log");
    EXPECT_THAT(log, ::testing::HasSubstr("Track success | level : 8"));
    EXPECT_THAT(log, ::testing::HasSubstr("holds keys this version does not use (Gems, Extra, Since); they are kept as they are"));
    EXPECT_EQ(Occurrences(log, "does not use"), 1u) << "warned once, though the win reloaded the scene and saved";
}

// A saved file the game may not read is no damaged file: the run says so, plays from level 1 in
// memory, and its win leaves the player's real progress (level 8, 350 coins) as it was. It ends
// with 1, since its progress was not saved. Root reads every file, so then another user plays.
TEST(Runner, ASaveThatCannotBeReadIsNeverWrittenOver)
{
    TempDir dir;
    const std::string progress = "{\"Level\": 8, \"Currency\": 350}\n";
    const auto prefs = dir.Write("data/prefs.json", progress);
    std::filesystem::permissions(prefs, std::filesystem::perms::none);
    std::filesystem::permissions(dir.Path() / "data", std::filesystem::perms::all);
    const auto script = dir.Write("win.txt", "40 tap PlayButton\n60 key S\n100 tap ContinueButton\n");
    const std::string launcher = geteuid() == 0 ? "setpriv --reuid=65534 --regid=65534 --clear-groups" : "";
    const RunResult result =
        RunForge("--headless --frames 160 --data-dir " + (dir.Path() / "data").string() + " --input " + script.string(), dir, launcher);
    EXPECT_EQ(result.exitCode, 1) << result.err;
    EXPECT_THAT(result.err, ::testing::HasSubstr("prefs.json cannot be read (Permission denied); playing with the defaults"));
    const std::string log = TestSupport::ReadFile(dir.Path() / "data/forge.log");
    EXPECT_EQ(Occurrences(log, "prefs: not saved"), 1u) << log;
    EXPECT_THAT(log, ::testing::HasSubstr("Track success | level : 1"));
    std::filesystem::permissions(prefs, std::filesystem::perms::owner_read);
    EXPECT_EQ(TestSupport::ReadFile(prefs), progress);
    for (const auto& entry : std::filesystem::directory_iterator(dir.Path() / "data")) {
        EXPECT_EQ(entry.path().filename().string().find("prefs.json."), std::string::npos) << entry.path() << ": nothing set aside or left half-written";
    }
}
