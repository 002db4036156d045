// Every scripted run in tests/play, played headless from the saved level it names, with the phase
// changes it must show checked in order. The scripts' first lines say what they hold:
//
//   # what the run shows (the first line)
//   # level 4                          the saved level the run starts from (1 when left out)
//   # frames 1500                      how long it runs (else 300 frames past its last line)
//   # expect FORGE -> PRE_VALIDATION   a phase change the trace must show, after the ones before
//   # expect Forging score above 0.6   the last "Forging score : N" printed is above (or below) 0.6
//   # seed 3, # size 540x960           the seed and screen a run recorded with --record had
//
// A new script needs nothing but its file; a recorded run (forge --record) is one as it stands.
// The browser build plays every script too, under node, and must print the same lines at the
// same frames as this one.

#include "platform/services/PreferenceStore.h"
#include "tests/support/ForgeProcess.h"

#include <gmock/gmock.h>

#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <regex>
#include <sstream>

using namespace TestSupport;

namespace {

struct ValueExpectation {
    std::string label;
    bool above = true;
    float bound = 0.0f;
};

struct PlayScript {
    std::filesystem::path file;
    std::string description;
    int level = 1;
    int frames = 0;
    std::string options; // "# seed N" and "# size WxH" of a recorded run: its runner options
    std::vector<std::string> phaseChanges; // "OLD -> NEW"
    std::vector<ValueExpectation> values;
};

PlayScript ReadScript(const std::filesystem::path& _File)
{
    PlayScript script;
    script.file = _File;
    std::istringstream lines(ReadFile(_File));
    const std::regex level(R"(#\s*level\s+(\d+)\s*)");
    const std::regex frames(R"(#\s*frames\s+(\d+)\s*)");
    const std::regex seed(R"(#\s*seed\s+(\d+)\s*)");
    const std::regex size(R"(#\s*size\s+(\d+x\d+)\s*)");
    const std::regex change(R"(#\s*expect\s+([A-Z_]+)\s*->\s*([A-Z_]+)\s*)");
    const std::regex value(R"(#\s*expect\s+(.+?)\s+(above|below)\s+([0-9.]+)\s*)");
    const std::regex command(R"((\d+)\s+\S.*)");
    bool header = true;
    int lastFrame = 0;
    for (std::string line; std::getline(lines, line);) {
        std::smatch match;
        if (header && !line.empty() && line[0] == '#') {
            if (script.description.empty()) script.description = line.substr(1);
            else if (std::regex_match(line, match, level)) script.level = std::stoi(match[1]);
            else if (std::regex_match(line, match, frames)) script.frames = std::stoi(match[1]);
            else if (std::regex_match(line, match, seed)) script.options += " --seed " + match[1].str();
            else if (std::regex_match(line, match, size)) script.options += " --size " + match[1].str();
            else if (std::regex_match(line, match, change)) script.phaseChanges.push_back(match[1].str() + " -> " + match[2].str());
            else if (std::regex_match(line, match, value)) script.values.push_back({match[1], match[2] == "above", std::stof(match[3])});
            continue;
        }
        if (!line.empty() && line[0] != '#') header = false;
        if (std::regex_match(line, match, command)) lastFrame = std::max(lastFrame, std::stoi(match[1]));
    }
    if (script.frames == 0) script.frames = lastFrame + 300;
    return script;
}

// The number after the last "LABEL : " in the output, if any.
std::optional<float> LastValue(const std::string& _Output, const std::string& _Label)
{
    const std::string key = _Label + " : ";
    const size_t at = _Output.rfind(key);
    if (at == std::string::npos) return std::nullopt;
    return std::stof(_Output.substr(at + key.size()));
}

std::vector<std::filesystem::path> ScriptFiles()
{
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(FORGE_PLAY_SCRIPTS)) {
        if (entry.path().extension() == ".txt") files.push_back(entry.path());
    }
    std::sort(files.begin(), files.end());
    return files;
}

// The arguments that play _Script headless from a fresh data folder in _Dir at its level.
std::string ScriptArguments(const PlayScript& _Script, const TempDir& _Dir)
{
    const auto data = _Dir.Path() / "data";
    {
        Engine::PreferenceStore prefs(data / "prefs.json");
        prefs.SetInt("Level", _Script.level);
    }
    return "--headless --trace --frames " + std::to_string(_Script.frames) + _Script.options + " --data-dir " + data.string() + " --input " + _Script.file.string();
}

// "" when the two texts are the same, else where they part: the line number and both lines.
std::string FirstDifference(const std::string& _Desktop, const std::string& _Browser)
{
    std::istringstream desktop(_Desktop), browser(_Browser);
    std::string a, b;
    for (int line = 1;; ++line) {
        const bool moreA = static_cast<bool>(std::getline(desktop, a));
        const bool moreB = static_cast<bool>(std::getline(browser, b));
        if (!moreA && !moreB) return "";
        if (moreA != moreB || a != b) {
            return "line " + std::to_string(line) + ": desktop \"" + (moreA ? a : "(the end)") + "\", browser \"" + (moreB ? b : "(the end)") + "\"";
        }
    }
}

} // namespace

TEST(PlayScripts, EveryScriptShowsThePhaseChangesItExpects)
{
    const std::vector<std::filesystem::path> files = ScriptFiles();
    ASSERT_FALSE(files.empty());
    for (const std::filesystem::path& file : files) {
        const PlayScript script = ReadScript(file);
        SCOPED_TRACE(file.filename().string() + ":" + script.description);
        EXPECT_FALSE(script.description.empty()) << "the first line says what the run shows";
        EXPECT_FALSE(script.phaseChanges.empty()) << "a run expects at least one phase change";

        TempDir dir;
        const ForgeRun run = RunForge(ScriptArguments(script, dir), dir);
        EXPECT_EQ(run.exitCode, 0) << run.err;

        // The changes in the order expected, each after the one before.
        std::vector<std::string> trace;
        const std::regex traced(R"(frame \d+: ([A-Z_]+ -> [A-Z_]+))");
        for (std::sregex_iterator it(run.out.begin(), run.out.end(), traced), end; it != end; ++it) trace.push_back((*it)[1]);
        auto next = trace.begin();
        for (const std::string& expected : script.phaseChanges) {
            next = std::find(next, trace.end(), expected);
            if (next == trace.end()) {
                ADD_FAILURE() << "no " << expected << " after the changes before it in:\n" << run.out;
                break;
            }
            ++next;
        }
        for (const ValueExpectation& expected : script.values) {
            const std::optional<float> value = LastValue(run.out + run.err, expected.label);
            ASSERT_TRUE(value) << "nothing printed as \"" << expected.label << " : \"";
            if (expected.above) EXPECT_GT(*value, expected.bound) << expected.label;
            else EXPECT_LT(*value, expected.bound) << expected.label;
        }
    }
}

// The browser build plays each script as the desktop does, frame for frame: the same phase
// changes at the same frames, the same scores, every printed and logged line the same. So a
// run recorded in a phone's browser replays on the desktop. Without a browser build the test
// is skipped, saying so, unless FORGE_REQUIRE_WEB_BUILD is set (tools/test.sh sets it).
class BrowserBuildPlayScripts : public testing::TestWithParam<std::filesystem::path> {};

TEST_P(BrowserBuildPlayScripts, PrintsWhatTheDesktopBuildPrints)
{
    const PlayScript script = ReadScript(GetParam());
    TempDir desktopDir, browserDir;
    std::string missing;
    const std::optional<ForgeRun> browser = RunBrowserBuild(ScriptArguments(script, browserDir), browserDir, missing);
    if (!browser) {
        if (std::getenv("FORGE_REQUIRE_WEB_BUILD")) FAIL() << missing;
        GTEST_SKIP() << missing;
    }
    const ForgeRun desktop = RunForge(ScriptArguments(script, desktopDir), desktopDir);
    ASSERT_EQ(desktop.exitCode, 0) << desktop.err;
    EXPECT_EQ(browser->exitCode, 0) << browser->err;
    const std::string hint = " (a browser build older than this one? tools/build.sh web brings it up to date)";
    EXPECT_EQ(FirstDifference(desktop.out, browser->out), "") << "printed" << hint;
    EXPECT_EQ(FirstDifference(desktop.err, browser->err), "") << "logged" << hint;
}

INSTANTIATE_TEST_SUITE_P(EveryScript, BrowserBuildPlayScripts, testing::ValuesIn(ScriptFiles()),
                         [](const testing::TestParamInfo<std::filesystem::path>& _Info) {
                             std::string name = _Info.param.stem().string();
                             for (char& c : name) {
                                 if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                             }
                             return name;
                         });
