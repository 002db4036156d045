/*
 * Turns the autoplay flags into a run of the game played by the bot. The flags fill one shared set
 * of options; a report run takes over from there, and a normal run gets a Session when it begins.
 * The session steps the bot as an input source, while the play watch calls back as phases and
 * levels end, which prints the lines, takes the shots and picks the next skill. After the wanted
 * number of levels, or when nothing moves on, the session asks the world to quit.
 */
#include "game/autoplay/AutoplayRun.h"
#include "game/autoplay/AutoplayReport.h"
#include "game/autoplay/Autoplayer.h"
#include "game/autoplay/MenuPlayer.h"
#include "game/autoplay/PlayWatch.h"
#include "platform/app/FrameDriver.h"
#include "platform/services/ProcessMemory.h"

#include <cstdio>
#include <limits>
#include <memory>
#include <sstream>

namespace Game {

namespace {

// Game seconds without a phase change after which the bot counts as stuck.
constexpr double c_StuckAfter = 240.0;
// Seconds the last result screen stays up (and is shot) before the run ends.
constexpr double c_ResultShown = 1.5;

struct Options {
    std::vector<std::string> skills; // none: no bot
    int levels = 1;
    std::filesystem::path shots;
    bool report = false;
    int reportSeeds = 3;
};

// Built on first use and shared by the flag callbacks, the hooks and the session. The flags must
// be read before a session is made, as its constructor decides whether there is a bot.
Options& Given()
{
    static Options options;
    return options;
}

// Splits at commas and checks each name, so an empty item between two commas is refused as
// unknown. A trailing comma passes, because getline finds nothing after it, and an empty list
// reaches the second throw.
std::vector<std::string> SplitSkills(const std::string& _List)
{
    std::vector<std::string> skills;
    std::stringstream in(_List);
    for (std::string skill; std::getline(in, skill, ',');) {
        const std::vector<std::string> known = AutoplaySkill::Names();
        if (std::find(known.begin(), known.end(), skill) == known.end()) {
            throw UsageError("--autoplay expects perfect, average or poor (or a list of them, comma-separated), got '" + _List + "'");
        }
        skills.push_back(skill);
    }
    if (skills.empty()) throw UsageError("--autoplay expects perfect, average or poor");
    return skills;
}

// stoi stops at the first character it can't use, so the count it read is compared with the whole
// text: "12x" reads 2 of 3 and is refused. Its own exceptions are swallowed, so they end in the
// same UsageError as 0 does.
int PositiveNumber(const std::string& _Option, const std::string& _Text)
{
    try {
        size_t used = 0;
        const int value = std::stoi(_Text, &used);
        if (used == _Text.size() && value > 0) return value;
    } catch (...) {
    }
    throw UsageError(_Option + " expects a whole number of at least 1, got '" + _Text + "'");
}

std::string Megabytes(uint64_t _Bytes)
{
    char text[32];
    std::snprintf(text, sizeof(text), "%.1f MB", static_cast<double>(_Bytes) / (1024.0 * 1024.0));
    return text;
}

std::string PhaseName(GamePhase _Phase) { return EnumName(_Phase); }

// One run of the runner: the bot (when asked for), what it went through, and the run's end.
class Session {
public:
    // Without a skill the constructor returns early: the watch still exists, but there is no bot,
    // no phase or level callback and no input source. The notes callback tests m_Bot at each call,
    // since the watch is built before the bot is made.
    Session(Runtime& _Runtime, FrameDriver& _Driver) : m_Runtime(_Runtime), m_Driver(_Driver), m_Watch([this] { return m_Bot ? m_Bot->TakeNotes() : std::string(); })
    {
        const Options& options = Given();
        if (options.skills.empty()) return;
        m_Bot = std::make_unique<Autoplayer>(AutoplaySkill::Load(options.skills.front()), _Runtime.GetSettings().seed);
        m_Bot->SetContinues(options.levels > 1);
        m_Watch.onPhaseEnded = [this](const PlayWatch::Phase& _Phase) { OnPhaseEnded(_Phase); };
        m_Watch.onLevelEnded = [this](const PlayWatch::Level& _Level) { OnLevelEnded(_Level); };
        _Driver.AddInputSource([this](InputState& _Input) { Step(_Input); });
        Log::Print("autoplay: " + SkillName() + " bot, seed " + std::to_string(_Runtime.GetSettings().seed) +
                   (options.levels > 1 ? ", " + std::to_string(options.levels) + " levels, memory " + Megabytes(ResidentMemoryBytes()) : std::string()));
    }

    // What a --record file says of the run: the level it started from, the changes it made.
    std::vector<std::string> RecordHeader() const
    {
        std::vector<std::string> lines;
        // A level line is written only for an index above 0. Only the watch is read here, so runs
        // without a bot can have a header too.
        if (m_Watch.GetFirstLevelIndex() > 0) lines.push_back("level " + std::to_string(m_Watch.GetFirstLevelIndex()));
        for (const auto& [from, to] : m_Watch.GetTrace()) lines.push_back("expect " + PhaseName(from) + " -> " + PhaseName(to));
        return lines;
    }

    // The exit code passes through unchanged, even when levels were lost or the bot got stuck; the
    // outcome goes to the log line.
    int End(int _ExitCode)
    {
        if (!m_Bot) return _ExitCode;
        const std::vector<PlayWatch::Level>& levels = m_Watch.GetLevels();
        int won = 0;
        for (const PlayWatch::Level& level : levels) won += level.won ? 1 : 0;
        std::string line = "autoplay: " + std::to_string(levels.size()) + " level" + (levels.size() == 1 ? "" : "s") + " played, " + std::to_string(won) +
                           " won, " + std::to_string(levels.size() - static_cast<size_t>(won)) + " lost";
        if (static_cast<int>(levels.size()) < Given().levels) line += "; the run ended in " + PhaseName(m_Watch.GetPhase()) + " before the level did";
        if (Given().levels > 1) line += "; memory " + Megabytes(ResidentMemoryBytes());
        Log::Print(line);
        return _ExitCode;
    }

private:
    // The count of levels played picks the turn: with perfect,poor the levels get perfect, poor,
    // perfect. The name is that of the level in play until OnLevelEnded raises the count, and the
    // next level's after that.
    std::string SkillName() const
    {
        const std::vector<std::string>& skills = Given().skills;
        return skills[m_LevelsPlayed % skills.size()];
    }

    // Until the last wanted level has ended this watches for a standstill; afterwards it waits out
    // the result screen. The bot is stepped in both cases, also on the frame that requests the
    // quit.
    void Step(InputState& _Input)
    {
        const double now = m_Runtime.GetWorld().GetTimeExact();
        if (m_FinishedAt >= 0.0) {
            if (now - m_FinishedAt >= c_ResultShown) {
                if (!Given().shots.empty()) m_Driver.RequestScreenshot(ShotFile(m_Watch.GetPhase()));
                m_Runtime.GetWorld().RequestQuit();
            }
        } else if (m_Watch.HasStarted() && now - m_Watch.GetPhaseStart() > c_StuckAfter && !m_ToldStuck) {
            // Keeps the error to a single line even if more frames run before the quit takes hold.
            m_ToldStuck = true;
            Log::Error("autoplay: nothing moved on for " + std::to_string(static_cast<int>(c_StuckAfter)) + " s in " + PhaseName(m_Watch.GetPhase()) +
                       "; the bot gives up");
            m_Runtime.GetWorld().RequestQuit();
        }
        m_Bot->Step(_Input);
    }

    // Each call uses up a number, so a caller that needs the name twice keeps the path. The count
    // starts again when the watch reports another level: the second shot at level index 3, in
    // FORGE, is level03-02-forge.png.
    std::filesystem::path ShotFile(GamePhase _Phase)
    {
        char name[96];
        if (m_Watch.GetLevelIndex() != m_ShotLevel) {
            m_ShotLevel = m_Watch.GetLevelIndex();
            m_Shots = 0;
        }
        std::snprintf(name, sizeof(name), "level%02d-%02d-%s.png", m_ShotLevel, ++m_Shots, PhaseName(_Phase).c_str());
        for (char* c = name; *c; ++c) *c = static_cast<char>(std::tolower(static_cast<unsigned char>(*c)));
        return Given().shots / name;
    }

    void OnPhaseEnded(const PlayWatch::Phase& _Phase)
    {
        if (_Phase.phase == GamePhase::MENU && _Phase.duration == 0.0 && _Phase.notes.empty()) return; // the scene's first frame
        std::string name = PhaseName(_Phase.phase);
        name.resize(18, ' ');
        char duration[32];
        std::snprintf(duration, sizeof(duration), "%6.1f s", _Phase.duration);
        std::string line = "autoplay:   " + name + duration;
        if (!_Phase.notes.empty()) line += "  " + _Phase.notes;
        for (const auto& [label, value] : _Phase.values) {
            char figure[96];
            // The first value opens the bracket; later ones find it in the line and follow a
            // comma, as in [a 0.82, b 0.40].
            std::snprintf(figure, sizeof(figure), "%s%s %.2f", line.find(" [") == std::string::npos ? "  [" : ", ", label.c_str(), value);
            line += figure;
        }
        if (!_Phase.values.empty()) line += "]";
        // The frame a phase ends on still shows it, its next screen not yet faded in.
        if (!Given().shots.empty() && _Phase.phase != GamePhase::SUCCESS && _Phase.phase != GamePhase::FAILURE) {
            const std::filesystem::path shot = ShotFile(_Phase.phase);
            m_Driver.RequestScreenshot(shot);
            line += "  (" + shot.filename().string() + ")";
        }
        Log::Print(line);
    }

    // The result line is built before the count goes up, as SkillName() would otherwise name the
    // next level's skill.
    void OnLevelEnded(const PlayWatch::Level& _Level)
    {
        char text[256];
        if (_Level.won) {
            std::snprintf(text, sizeof(text), "autoplay: level %d won in %.1f s (%s)", _Level.index, _Level.duration, SkillName().c_str());
        } else {
            // The score and the failed phase can both be missing; they then print as 0.00 and a
            // question mark.
            const std::optional<float> score = _Level.Value("Validation score");
            std::snprintf(text, sizeof(text), "autoplay: level %d lost at the check after %s (%.2f, a pass needs more than %.2f) in %.1f s (%s)", _Level.index,
                          _Level.failedAfter ? PhaseName(*_Level.failedAfter).c_str() : "?", score ? *score : 0.0f, _Level.threshold, _Level.duration,
                          SkillName().c_str());
        }
        Log::Print(text);
        ++m_LevelsPlayed;
        const int wanted = Given().levels;
        // With 250 levels wanted, memory is printed after 100, 200 and 250.
        if (wanted > 1 && (m_LevelsPlayed % 100 == 0 || m_LevelsPlayed == wanted)) {
            Log::Print("autoplay: " + std::to_string(m_LevelsPlayed) + " levels played, memory " + Megabytes(ResidentMemoryBytes()));
        }
        if (m_LevelsPlayed >= wanted) {
            // Starts the wait in Step. Continue is switched off so that the bot does not leave the
            // last result screen.
            m_FinishedAt = m_Runtime.GetWorld().GetTimeExact();
            m_Bot->SetContinues(false);
        } else {
            m_Bot->SetSkill(AutoplaySkill::Load(SkillName()));
            m_Bot->SetContinues(true);
        }
    }

    Runtime& m_Runtime;
    FrameDriver& m_Driver;
    // Null when no skill was given. Step and OnLevelEnded use it unchecked, as they are hooked up
    // only once it exists.
    std::unique_ptr<Autoplayer> m_Bot;
    PlayWatch m_Watch;
    int m_LevelsPlayed = 0;
    int m_ShotLevel = -1;
    int m_Shots = 0;
    // World time at which the last wanted level ended; negative until then.
    double m_FinishedAt = -1.0;
    bool m_ToldStuck = false;
};

// The one session the run hooks share; null before beginRun and again after endRun.
std::unique_ptr<Session>& Current()
{
    static std::unique_ptr<Session> session;
    return session;
}

} // namespace

void AutoplayRun::AddTo(Engine::AppHooks& _Hooks)
{
    _Hooks.flags.push_back({"--autoplay", "the bot plays from the saved level to its result (perfect, average, poor; a list takes turns)", {}, "SKILL",
                            [](const std::string& _Value, CommandLine& _Line) {
                                Given().skills = SplitSkills(_Value);
                                // A level takes what it takes; the bot ends the run itself.
                                if (!_Line.frames) _Line.frames = std::numeric_limits<int32_t>::max();
                            }});
    _Hooks.flags.push_back({"--autoplay-levels", "with --autoplay: play N levels one after another", {}, "N",
                            [](const std::string& _Value, CommandLine&) { Given().levels = PositiveNumber("--autoplay-levels", _Value); }});
    _Hooks.flags.push_back({"--autoplay-shots", "with --autoplay: a screenshot of every phase into DIR (not headless)", {}, "DIR",
                            [](const std::string& _Value, CommandLine&) { Given().shots = _Value; }});
    _Hooks.flags.push_back({"--autoplay-report", "play every active level with each skill and a few seeds; print the design report", [] { Given().report = true; }});
    _Hooks.flags.push_back({"--autoplay-seeds", "with --autoplay-report: seeds per level and skill (default 3)", {}, "N",
                            [](const std::string& _Value, CommandLine&) { Given().reportSeeds = PositiveNumber("--autoplay-seeds", _Value); }});
    _Hooks.takeOver = [](const CommandLine& _Options) -> std::optional<int> {
        if (!Given().report) return std::nullopt;
        return AutoplayReport::Run(_Options, Given().reportSeeds);
    };
    _Hooks.beginRun = [](Runtime& _Runtime, FrameDriver& _Driver) { Current() = std::make_unique<Session>(_Runtime, _Driver); };
    _Hooks.recordHeader = [] { return Current() ? Current()->RecordHeader() : std::vector<std::string>(); };
    // End comes before the reset, as it reads the session. Afterwards recordHeader yields an empty
    // list, so a header has to be fetched first.
    _Hooks.endRun = [](Runtime&, int _ExitCode) {
        const int result = Current() ? Current()->End(_ExitCode) : _ExitCode;
        Current().reset();
        return result;
    };
}

} // namespace Game
