// Every active level played from the menu to its result by the autoplay bot, headless, through
// the pointer alone: the perfect bot wins each one, with the phases the level's flags call for,
// and the saved progress moves on; the poor bot loses each one the design lets a player lose, at
// a check, and the saved progress stays. A level nobody can win is reported lost where it failed.

#include "platform/assets/JsonText.h"
#include "platform/services/PreferenceStore.h"
#include "tests/support/ForgeProcess.h"

#include <gmock/gmock.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <filesystem>
#include <regex>

using namespace TestSupport;

namespace {

// What the level's file says of it, and the number a saved level plays it at.
struct Level {
    std::string name;
    int number = 0;
    bool forging = false, cutting = false, bordering = false;
    std::string challenge; // END_KEY, END_SHIELD or END_SWORD
};

std::vector<Level> ActiveLevels()
{
    std::vector<std::pair<int, Level>> ordered;
    for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(FORGE_ASSETS_DIR) / "Levels")) {
        const nlohmann::json data = Engine::ParseJsonText(ReadFile(entry.path()), true);
        if (!data.value("m_Active", false)) continue;
        Level level;
        level.name = entry.path().stem().string();
        level.forging = data.value("m_HasForging", false);
        level.cutting = data.value("m_HasCutting", false);
        level.bordering = data.value("m_HasBordering", false);
        level.challenge = data.value("m_HasKeyEnd", false) ? "END_KEY" : data.value("m_HasShieldEnd", false) ? "END_SHIELD" : "END_SWORD";
        ordered.emplace_back(data.value("m_Order", 0), level);
    }
    std::stable_sort(ordered.begin(), ordered.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<Level> levels;
    for (auto& [order, level] : ordered) {
        level.number = static_cast<int>(levels.size()) + 1;
        levels.push_back(level);
    }
    return levels;
}

// The phases a won level enters, in order, as --trace shows them.
std::vector<std::string> WinningPhases(const Level& _Level)
{
    std::vector<std::string> phases = {"MENU_TO_POURING", "POURING", "SOAKING_TRANSITION", "SOAKING", "POURING_TO_PASSIVE", "PASSIVE"};
    if (_Level.forging) phases.insert(phases.end(), {"FORGE", "PRE_VALIDATION"});
    phases.push_back("OBJECT_TRANSITION");
    if (_Level.cutting) phases.push_back("CUT");
    if (_Level.bordering) phases.push_back("BORDER");
    phases.insert(phases.end(), {"PRE_VALIDATION", "END_TRANSITION", _Level.challenge, "SUCCESS"});
    return phases;
}

struct Play {
    int exitCode = 0;
    std::vector<std::string> entered; // every "-> NEW" of the trace
    std::string result;               // the bot's line for the level
    int savedLevel = 0;
    int currency = 0;
    std::string output;
};

Play Autoplay(const Level& _Level, const std::string& _Skill, const std::filesystem::path& _Assets = FORGE_ASSETS_DIR)
{
    TempDir dir;
    const auto data = dir.Path() / "data";
    {
        Engine::PreferenceStore prefs(data / "prefs.json");
        prefs.SetInt("Level", _Level.number);
    }
    const ForgeRun run = RunForge("--headless --trace --autoplay " + _Skill + " --assets " + _Assets.string() + " --data-dir " + data.string(), dir);
    Play play;
    play.exitCode = run.exitCode;
    play.output = run.out + run.err;
    const std::regex traced(R"(frame \d+: [A-Z_]+ -> ([A-Z_]+))");
    for (std::sregex_iterator it(run.out.begin(), run.out.end(), traced), end; it != end; ++it) play.entered.push_back((*it)[1]);
    std::smatch match;
    if (std::regex_search(run.out, match, std::regex(R"(autoplay: level \d+ (won|lost)[^\n]*)"))) play.result = match[0];
    Engine::PreferenceStore prefs(data / "prefs.json");
    play.savedLevel = prefs.GetInt("Level");
    play.currency = prefs.GetInt("Currency");
    return play;
}

class AutoplayEndToEnd : public ::testing::TestWithParam<Level> {};

TEST_P(AutoplayEndToEnd, ThePerfectBotWinsTheLevelThroughEveryPhaseItHas)
{
    const Level& level = GetParam();
    const Play play = Autoplay(level, "perfect");
    ASSERT_EQ(play.exitCode, 0) << play.output;
    EXPECT_THAT(play.entered, ::testing::ElementsAreArray(WinningPhases(level))) << play.output;
    EXPECT_THAT(play.result, ::testing::StartsWith("autoplay: level " + std::to_string(level.number) + " won")) << play.output;
    EXPECT_EQ(play.savedLevel, level.number + 1);
    EXPECT_EQ(play.currency, 50);
}

// The round shield, the bordering lesson, cannot be lost: its worst quench band and a touch from
// each of its two obstacles (one on its hole, one on its edge) still average above the pass mark.
bool CanBeLost(const Level& _Level) { return _Level.name != "Level02_RoundShield"; }

TEST_P(AutoplayEndToEnd, ThePoorBotLosesTheLevelAtACheckWhereTheDesignLetsIt)
{
    const Level& level = GetParam();
    const Play play = Autoplay(level, "poor");
    ASSERT_EQ(play.exitCode, 0) << play.output;
    if (!CanBeLost(level)) {
        EXPECT_THAT(play.result, ::testing::StartsWith("autoplay: level " + std::to_string(level.number) + " won")) << play.output;
        return;
    }
    ASSERT_GE(play.entered.size(), 3u) << play.output;
    EXPECT_THAT(std::vector<std::string>(play.entered.end() - 3, play.entered.end()), ::testing::ElementsAre("PRE_VALIDATION", "VALIDATION", "FAILURE"))
        << play.output;
    EXPECT_THAT(play.result, ::testing::ContainsRegex("level " + std::to_string(level.number) + " lost at the check after (FORGE|CUT|BORDER)"))
        << play.output;
    EXPECT_EQ(play.savedLevel, level.number) << "a lost level is played again";
    EXPECT_EQ(play.currency, 0);
}

INSTANTIATE_TEST_SUITE_P(Levels, AutoplayEndToEnd, ::testing::ValuesIn(ActiveLevels()), [](const auto& _Info) { return _Info.param.name; });

TEST(AutoplayEndToEndFixture, ALevelNobodyCanWinIsReportedLostWithThePhaseWhoseCheckFailed)
{
    // A pass mark of 1: no average of scores (each at most 1) is above it. The cellar key (the
    // pour, the quench, its holes cut) is then lost at the check after cutting.
    TempDir assets;
    std::filesystem::copy(FORGE_ASSETS_DIR, assets.Path(), std::filesystem::copy_options::recursive);
    const auto scene = assets.Path() / "Scenes/Game.json";
    const std::string text = ReadFile(scene);
    const std::string threshold = R"("m_Threshold": 0.6)";
    ASSERT_NE(text.find(threshold), std::string::npos);
    assets.Write("Scenes/Game.json", std::string(text).replace(text.find(threshold), threshold.size(), R"("m_Threshold": 1.0)"));
    const std::vector<Level> levels = ActiveLevels();
    const auto cellarKey = std::find_if(levels.begin(), levels.end(), [](const Level& _Level) { return _Level.name == "Level06_CellarKey"; });
    ASSERT_NE(cellarKey, levels.end());

    const Play play = Autoplay(*cellarKey, "perfect", assets.Path());
    ASSERT_EQ(play.exitCode, 0) << play.output;
    EXPECT_THAT(play.result, ::testing::ContainsRegex("lost at the check after CUT \\(1\\.00, a pass needs more than 1\\.00\\)")) << play.output;
    EXPECT_EQ(play.entered.back(), "FAILURE");
    EXPECT_EQ(play.savedLevel, cellarKey->number);
}

} // namespace
