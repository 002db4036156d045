/*
 * Keeps a record of the levels played, split into phases with the figures logged during them. A
 * phase change closes the running phase and opens the next, while the log sink adds figures to
 * whichever phase is open. Reaching success or failure files the level and reports it.
 */
#include "game/autoplay/PlayWatch.h"
#include "game/fsm/FSMManager.h"
#include "game/flow/GameManager.h"

#include <regex>

namespace Game {

// A figure logged more than once counts with its latest value.
std::optional<float> PlayWatch::Level::Value(const std::string& _Label) const
{
    const std::vector<float> values = Values(_Label);
    if (values.empty()) return std::nullopt;
    return values.back();
}

std::vector<float> PlayWatch::Level::Values(const std::string& _Label) const
{
    std::vector<float> found;
    for (const Phase& phase : phases) {
        for (const auto& [label, value] : phase.values) {
            if (label == _Label) found.push_back(value);
        }
    }
    return found;
}

PlayWatch::PlayWatch(std::function<std::string()> _Notes) : m_Notes(std::move(_Notes))
{
    m_PhaseSubscription = FSMManager::onGamePhaseChanged().SubscribeScoped([this](GamePhase _Old, GamePhase _New) { OnPhaseChanged(_Old, _New); });
    m_LogSink = Log::AddSink([this](LogLevel _Level, const std::string& _Message) { OnLog(_Level, _Message); });
}

PlayWatch::~PlayWatch()
{
    // The sink calls back into this object, so it has to go before the object does.
    Log::RemoveSink(m_LogSink);
}

void PlayWatch::OnLog(LogLevel _Level, const std::string& _Message)
{
    // The game's figures: "Forging score : 0.88", "Enemies cut : 5".
    static const std::regex figure(R"(([A-Za-z][A-Za-z ]*[A-Za-z]) : (-?[0-9]+(\.[0-9]+)?))");
    std::smatch match;
    // The whole message must fit the pattern: "Enemies cut : 5" is kept, "Enemies cut : 5 of 6" is
    // not. Figures logged before the first phase change have no phase to go to.
    if (_Level != LogLevel::INFO || !m_Started || !std::regex_match(_Message, match, figure)) return;
    m_Current.values.emplace_back(match[1].str(), std::stof(match[2].str()));
}

void PlayWatch::EndPhase(double _Now)
{
    m_Current.duration = _Now - m_Current.start;
    m_Current.notes = m_Notes ? m_Notes() : std::string();
    // By the time a result phase ends its level is already filed, so that phase is reported but
    // not added.
    const bool levelOver = m_Current.phase == GamePhase::SUCCESS || m_Current.phase == GamePhase::FAILURE;
    if (!levelOver) m_Level.phases.push_back(m_Current);
    if (onPhaseEnded) onPhaseEnded(m_Current);
}

void PlayWatch::OnPhaseChanged(GamePhase _Old, GamePhase _New)
{
    const World& world = World::Current();
    const double now = world.GetTimeExact();
    const bool sceneStart = _Old == GamePhase::MENU && _New == GamePhase::MENU;
    // This must come before m_Current and m_Level are replaced: it puts the last phase into the
    // level that is filed or reset below.
    if (m_Started) EndPhase(now);
    m_Started = true;
    m_Phase = _New;
    m_Current = Phase{_New, world.GetFrameCount(), now, 0.0, {}, {}};
    if (sceneStart) {
        m_Level = Level{};
        if (const Ref<GameManager> game = GameManager::Instance()) {
            m_Level.index = game->GetCurrentLevelIndex();
            m_Level.threshold = game->m_Threshold;
        }
        m_Level.start = now;
        // Zero stands for not yet set, so later levels leave the first index alone.
        if (m_FirstLevel == 0) m_FirstLevel = m_Level.index;
        if (m_Notes) m_Notes(); // what happened before this level is not its own
        return;
    }
    m_Trace.emplace_back(_Old, _New);
    // Noted on entering validation, before the outcome is known, so it says nothing about whether
    // the level was lost.
    if (_New == GamePhase::VALIDATION) m_Level.failedAfter = _Old;
    if (_New == GamePhase::SUCCESS || _New == GamePhase::FAILURE) {
        m_Level.won = _New == GamePhase::SUCCESS;
        m_Level.duration = now - m_Level.start;
        m_Levels.push_back(m_Level);
        if (onLevelEnded) onLevelEnded(m_Levels.back());
    }
}

} // namespace Game
