/*
 * Sends each message to stderr, to an optional file and to registered sinks, all through Write.
 * The targets live in one shared LogState without a lock. LogCapture is a sink bound to an
 * object's lifetime, which collects messages so that they can be searched.
 */
#include "platform/log/Log.h"

#include <cstdio>
#include <fstream>
#include <map>

namespace Engine {

namespace Log {

namespace {
struct LogState {
    LogLevel consoleLevel = LogLevel::INFO;
    std::ofstream file;
    std::map<int, Sink> sinks;
    int nextSink = 1;
};

LogState& State()
{
    // Built on first use, so logging also works from the initialisers of other static objects.
    static LogState state;
    return state;
}
} // namespace

const char* LevelName(LogLevel _Level)
{
    switch (_Level) {
    case LogLevel::DEBUG: return "debug";
    case LogLevel::INFO: return "info";
    case LogLevel::WARNING: return "warning";
    case LogLevel::ERROR: return "error";
    }
    // Reached only by a value outside the enum.
    return "info";
}

void Write(LogLevel _Level, const std::string& _Message)
{
    LogState& state = State();
    // One message, one line: a stray newline must not split it.
    std::string line = _Message;
    for (char& c : line) {
        if (c == '\n' || c == '\r') c = ' ';
    }
    // The console level filters stderr alone; the file and the sinks get every level.
    if (_Level >= state.consoleLevel) std::fprintf(stderr, "%s: %s\n", LevelName(_Level), line.c_str());
    if (state.file.is_open()) state.file << LevelName(_Level) << ": " << line << '\n' << std::flush;
    // Sinks run in the order they were added and get the message with its newlines intact. A sink
    // must not remove itself here, as that would erase the entry the loop stands on.
    for (const auto& [id, sink] : state.sinks) sink(_Level, _Message);
}

void Debug(const std::string& _Message) { Write(LogLevel::DEBUG, _Message); }
void Info(const std::string& _Message) { Write(LogLevel::INFO, _Message); }
void Warning(const std::string& _Message) { Write(LogLevel::WARNING, _Message); }
void Error(const std::string& _Message) { Write(LogLevel::ERROR, _Message); }

// Goes to stdout alone, with no level, and reaches neither the file nor the sinks.
void Print(const std::string& _Line)
{
    std::fputs(_Line.c_str(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

void SetConsoleLevel(LogLevel _Level) { State().consoleLevel = _Level; }

void SetFile(const std::filesystem::path& _Path)
{
    LogState& state = State();
    if (state.file.is_open()) state.file.close();
    // An empty path turns file logging off.
    if (_Path.empty()) return;
    state.file.open(_Path, std::ios::out | std::ios::trunc);
    if (!state.file.is_open()) Warning("log: cannot write " + _Path.string());
}

int AddSink(Sink _Sink)
{
    LogState& state = State();
    // Ids are not reused, so removing an old one cannot hit a newer sink.
    const int id = state.nextSink++;
    state.sinks[id] = std::move(_Sink);
    return id;
}

void RemoveSink(int _Id) { State().sinks.erase(_Id); }

} // namespace Log

// The sink captures this, so the object must stay at its address until the destructor removes the
// sink.
LogCapture::LogCapture()
    : m_Sink(Log::AddSink([this](LogLevel _Level, const std::string& _Message) { m_Lines.push_back({_Level, _Message}); }))
{
}

LogCapture::~LogCapture() { Log::RemoveSink(m_Sink); }

bool LogCapture::Contains(const std::string& _Text) const { return Count(_Text) > 0; }

// Counts messages, not occurrences: one that holds the text twice adds 1. An empty text matches
// every message.
size_t LogCapture::Count(const std::string& _Text) const
{
    size_t count = 0;
    for (const Line& line : m_Lines) {
        if (line.message.find(_Text) != std::string::npos) ++count;
    }
    return count;
}

} // namespace Engine
