/*
 * Lets the autoplay bot play every active level with each skill and a number of seeds, without a
 * window, and prints a table of wins, scores and times. Run first lists the levels, then calls
 * PlayOnce for each combination and averages what the PlayWatch of each play recorded. Every play
 * gets its own Runtime and its own scratch data folder, so no saved progress passes from one play
 * to the next. Plays that reach no result are counted and named by phase, but stay out of the
 * averages.
 */
#include "game/autoplay/AutoplayReport.h"
#include "game/autoplay/AutoplaySkill.h"
#include "game/autoplay/Autoplayer.h"
#include "game/autoplay/PlayWatch.h"
#include "game/data/LevelData.h"
#include "game/flow/LevelSelection.h"
#include "game/save/SaveManager.h"
#include "platform/app/App.h"
#include "platform/app/DataDirectory.h"
#include "platform/app/FrameDriver.h"
#include "platform/assets/AssetDatabase.h"
#include "platform/services/PreferenceStore.h"

#include <cstdio>
#include <map>

namespace Game {

namespace {

// A play that has not reached its result in this much game time counts as stuck.
constexpr double c_MostGameTime = 20.0 * 60.0;

// The outcome of one play. The level record is filled only when finished is true; lastPhase is set
// either way and tells where an unfinished play stopped.
struct Play {
    bool finished = false;
    PlayWatch::Level level;
    GamePhase lastPhase = GamePhase::MENU;
};

// A level as the report needs it. Numbers start at 1 in the order of the selection, and forging
// decides which check a validation score belongs to.
struct Level {
    int number = 0;
    std::string name;
    bool forging = false;
};

// Everything but the data folder and the seed comes from the command line, so plays run under
// equal conditions.
Runtime::Settings SettingsFor(const CommandLine& _Options, const std::filesystem::path& _Data, uint32_t _Seed)
{
    Runtime::Settings settings;
    settings.assetsDirectory = _Options.assetsDirectory;
    settings.dataDirectory = _Data;
    settings.fixedDeltaTime = _Options.deltaTime;
    settings.seed = _Seed;
    settings.screenWidth = _Options.width;
    settings.screenHeight = _Options.height;
    settings.preferenceKeys = SaveManager::SavedKeys();
    settings.recordServices = false;
    return settings;
}

// Opens a short-lived Runtime just to read the level list. Names are copied into strings, so the
// result holds nothing that belongs to that runtime.
std::vector<Level> ActiveLevels(const CommandLine& _Options)
{
    const ScratchDirectory data;
    Runtime runtime(SettingsFor(_Options, data.Path(), 0));
    const LevelSelection selection = SelectLevel(Resources::LoadAll<LevelData>("Levels"), 1);
    std::vector<Level> levels;
    for (const std::shared_ptr<const LevelData>& level : selection.levels) {
        const std::string name = level->m_Object ? level->m_Object->GetName() : std::string("?");
        levels.push_back({static_cast<int>(levels.size()) + 1, name, level->m_HasForging});
    }
    return levels;
}

// Runs one session from start to quit. The level's end requests the quit; otherwise the frame
// limit stops the session and finished stays false.
Play PlayOnce(const CommandLine& _Options, int _Level, const std::string& _Skill, uint32_t _Seed)
{
    const ScratchDirectory data;
    // The level number goes into the play's own preferences before the session opens that folder.
    // Nothing else passes _Level on, so this has to come first.
    Engine::PreferenceStore(data.Path() / "prefs.json").SetInt("Level", _Level);
    CommandLine options = _Options;
    // Turns the time limit into frames and replaces any count from the command line: a step of
    // 0.02 s gives 1200 / 0.02 = 60000 frames.
    options.frames = static_cast<int64_t>(c_MostGameTime / static_cast<double>(options.deltaTime));
    options.stats = false;
    Play play;
    // Both are declared outside the callbacks because the input source and the closing callback
    // still use them after the start callback has returned.
    std::unique_ptr<Autoplayer> bot;
    std::unique_ptr<PlayWatch> watch;
    RunHeadlessSession(
        SettingsFor(_Options, data.Path(), _Seed), options,
        [&](Runtime& _Runtime, FrameDriver& _Driver) {
            bot = std::make_unique<Autoplayer>(AutoplaySkill::Load(_Skill), _Seed);
            watch = std::make_unique<PlayWatch>([&bot] { return bot->TakeNotes(); });
            // Copies the record before asking to quit, so the result does not depend on the watch
            // afterwards.
            watch->onLevelEnded = [&play, &_Runtime](const PlayWatch::Level& _Played) {
                play.finished = true;
                play.level = _Played;
                _Runtime.GetWorld().RequestQuit();
            };
            _Driver.AddInputSource([&bot](InputState& _Input) { bot->Step(_Input); });
        },
        [&](Runtime&, FrameDriver&) { play.lastPhase = watch->GetPhase(); });
    return play;
}

// Gives 0 for an empty list instead of dividing by zero. The time column needs this when no play
// finished; Figure and Margin handle empty lists themselves.
float Mean(const std::vector<float>& _Values)
{
    float sum = 0.0f;
    for (float value : _Values) sum += value;
    return _Values.empty() ? 0.0f : sum / static_cast<float>(_Values.size());
}

// "0.85" or " -  " when there is nothing to average.
std::string Figure(const std::vector<float>& _Values)
{
    // The dash is padded to five characters, the width of a printed figure, to keep the columns
    // aligned.
    if (_Values.empty()) return "  -  ";
    char text[16];
    std::snprintf(text, sizeof(text), "%5.2f", Mean(_Values));
    return text;
}

// Prints the mean and its signed distance from the pass mark: a mean of 0.85 against 0.75 reads
// "0.85 (+0.10)".
std::string Margin(const std::vector<float>& _Values, float _Threshold)
{
    if (_Values.empty()) return "      -      ";
    char text[32];
    std::snprintf(text, sizeof(text), "%4.2f (%+5.2f)", Mean(_Values), Mean(_Values) - _Threshold);
    return text;
}

} // namespace

// Returns 0 when every play reached a result, won or lost, and 1 when at least one got stuck. Lost
// levels show only in the table.
int AutoplayReport::Run(const CommandLine& _Options, int _Seeds)
{
    // The plays' own lines (scores, checks) would drown the report: only warnings and errors.
    Log::SetConsoleLevel(LogLevel::WARNING);
    const std::vector<Level> levels = ActiveLevels(_Options);
    const std::vector<std::string> skills = AutoplaySkill::Names();
    std::printf("autoplay report: %zu active levels, each played by the %zu skills with %d seed%s, headless, from scratch data folders\n",
                levels.size(), skills.size(), _Seeds, _Seeds == 1 ? "" : "s");
    std::printf("level            skill    won  check 1       check 2       time    quench forge  cut  border  end\n");
    std::vector<std::string> averageFailures;
    bool allFinished = true;
    // Updated by each finished play. The margins and the closing line use the latest value, which
    // stays 0 if no play finishes.
    float threshold = 0.0f;
    for (const Level& level : levels) {
        for (const std::string& skill : skills) {
            int won = 0;
            std::vector<float> first, second, time, soak, forge, cut, border, end;
            std::map<std::string, int> failures;
            for (int seed = 0; seed < _Seeds; ++seed) {
                const Play play = PlayOnce(_Options, level.number, skill, static_cast<uint32_t>(seed));
                if (!play.finished) {
                    allFinished = false;
                    failures["no result (stuck in " + std::string(EnumName(play.lastPhase)) + ")"] += 1;
                    // A stuck play adds nothing to the averages but still counts among the seeds,
                    // so it lowers the won figure.
                    continue;
                }
                const PlayWatch::Level& result = play.level;
                threshold = result.threshold;
                won += result.won ? 1 : 0;
                time.push_back(static_cast<float>(result.duration));
                // The checks in order: after forging (forging levels), after cutting or bordering.
                const std::vector<float> checks = result.Values("Validation score");
                // A forging level with scores 0.9 and 0.7 puts 0.9 under check 1 and 0.7 under
                // check 2. Without forging, a single 0.7 goes straight to check 2. A forging level
                // lost at its first check has only one score and leaves check 2 without a value.
                const size_t second_ = level.forging ? 1 : 0;
                if (level.forging && !checks.empty()) first.push_back(checks[0]);
                if (checks.size() > second_) second.push_back(checks[second_]);
                const auto add = [&](std::vector<float>& _Into, const char* _Label) {
                    // A phase without a recorded score is skipped rather than counted as 0, which
                    // would pull the average down.
                    if (const std::optional<float> value = result.Value(_Label)) _Into.push_back(*value);
                };
                add(soak, "Soaking score");
                add(forge, "Forging score");
                add(cut, "Cutting score");
                add(border, "Bordering score");
                // The three end challenges share one column; whichever scores a play recorded go
                // into it.
                for (const char* challenge : {"Sword score", "Shield score", "Key score"}) add(end, challenge);
                if (!result.won) failures["at the check after " + std::string(result.failedAfter ? EnumName(*result.failedAfter) : "?")] += 1;
            }
            char name[32];
            // Names are padded to 13 characters. A longer one shifts its row, and the buffer cuts
            // number and name off at 31 characters together.
            std::snprintf(name, sizeof(name), "%2d %-13s", level.number, level.name.c_str());
            std::printf("%s  %-7s  %d/%d  %s  %s  %5.0f s  %s  %s %s  %s  %s\n", name, skill.c_str(), won, _Seeds, Margin(first, threshold).c_str(),
                        Margin(second, threshold).c_str(), static_cast<double>(Mean(time)), Figure(soak).c_str(), Figure(forge).c_str(),
                        Figure(cut).c_str(), Figure(border).c_str(), Figure(end).c_str());
            // Only the skill named "average" feeds the closing list, so renaming that skill would
            // leave the list empty and print "nowhere".
            if (skill == "average") {
                for (const auto& [where, count] : failures) {
                    averageFailures.push_back("level " + std::to_string(level.number) + " (" + level.name + "): " + std::to_string(count) + " of " +
                                              std::to_string(_Seeds) + " lost " + where);
                }
            }
        }
    }
    std::printf("checks: the average validation score and its margin over the pass mark (a pass needs more than %.2f)\n", static_cast<double>(threshold));
    std::printf("where the average bot fails:%s\n", averageFailures.empty() ? " nowhere" : "");
    for (const std::string& failure : averageFailures) std::printf("  %s\n", failure.c_str());
    return allFinished ? 0 : 1;
}

} // namespace Game
