#pragma once
// PlayWatch: what an autoplayed run went through, for its summary, its stats and the autoplay
// report: every phase the level entered (when, for how long, what the bot did there, the scores
// the game logged meanwhile) and how each level ended. It listens to the phase changes and to
// the log; the bot never reads it.

#include "game/core/EngineNames.h"
#include "game/fsm/GamePhase.h"
#include "platform/core/Event.h"
#include "platform/log/Log.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace Game {

class PlayWatch {
public:
    struct Phase {
        GamePhase phase = GamePhase::MENU;
        int64_t startFrame = 0;
        double start = 0.0;         // game time, seconds
        double duration = 0.0;
        std::string notes;          // what the bot did
        std::vector<std::pair<std::string, float>> values; // "Forging score" 0.88, in the order logged
    };
    struct Level {
        int index = 0;              // the level number the game played
        float threshold = 0.0f;     // the checks' pass mark
        double start = 0.0;
        double duration = 0.0;      // to the result screen
        bool won = false;
        // For a lost level: the phase whose check failed (FORGE, CUT or BORDER).
        std::optional<GamePhase> failedAfter;
        std::vector<Phase> phases;
        // The last value logged as _Label (e.g. "Validation score"), if any.
        std::optional<float> Value(const std::string& _Label) const;
        // Every value logged as _Label, in order.
        std::vector<float> Values(const std::string& _Label) const;
    };

    // _Notes gives what the bot did since it was last asked (empty without a bot).
    explicit PlayWatch(std::function<std::string()> _Notes);
    ~PlayWatch();
    PlayWatch(const PlayWatch&) = delete;
    PlayWatch& operator=(const PlayWatch&) = delete;

    // Called as each phase ends (with its record) and as each level ends.
    std::function<void(const Phase&)> onPhaseEnded;
    std::function<void(const Level&)> onLevelEnded;

    // The phase entered last (the one being played), as the trace shows it.
    GamePhase GetPhase() const { return m_Phase; }
    bool HasStarted() const { return m_Started; }
    double GetPhaseStart() const { return m_Current.start; }
    // The number of the level being played (0 before the first).
    int GetLevelIndex() const { return m_Level.index; }
    const std::vector<Level>& GetLevels() const { return m_Levels; }
    // Every change after the scene's first, as --trace prints it: (old, new).
    const std::vector<std::pair<GamePhase, GamePhase>>& GetTrace() const { return m_Trace; }
    // The number of the first level the run played (0 before it).
    int GetFirstLevelIndex() const { return m_FirstLevel; }

private:
    void OnPhaseChanged(GamePhase _Old, GamePhase _New);
    void OnLog(LogLevel _Level, const std::string& _Message);
    void EndPhase(double _Now);

    std::function<std::string()> m_Notes;
    EventSubscription m_PhaseSubscription;
    int m_LogSink = 0;
    bool m_Started = false;
    GamePhase m_Phase = GamePhase::MENU;
    Phase m_Current;
    Level m_Level;
    std::vector<Level> m_Levels;
    std::vector<std::pair<GamePhase, GamePhase>> m_Trace;
    int m_FirstLevel = 0;
};

} // namespace Game
