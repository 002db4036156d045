#pragma once
// The development log: one line per message, to stderr and to a log file in the data directory.
// Tests add a sink to capture what was written.

#include <functional>
#include <filesystem>
#include <string>
#include <vector>

namespace Engine {

enum class LogLevel { DEBUG, INFO, WARNING, ERROR };

namespace Log {

void Debug(const std::string& _Message);
void Info(const std::string& _Message);
void Warning(const std::string& _Message);
void Error(const std::string& _Message);
void Write(LogLevel _Level, const std::string& _Message);

// Lines at this level and above reach stderr (default INFO); the file and sinks get every line.
void SetConsoleLevel(LogLevel _Level);
// Opens (truncates) the log file; an empty path closes it.
void SetFile(const std::filesystem::path& _Path);

using Sink = std::function<void(LogLevel, const std::string&)>;
int AddSink(Sink _Sink);
void RemoveSink(int _Id);

const char* LevelName(LogLevel _Level);

// A line for the person running the program (traces, dumps): to stdout, not to the log.
void Print(const std::string& _Line);

} // namespace Log

// Captures log lines for the lifetime of the object (tests).
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    struct Line {
        LogLevel level;
        std::string message;
    };
    const std::vector<Line>& GetLines() const { return m_Lines; }
    bool Contains(const std::string& _Text) const;
    size_t Count(const std::string& _Text) const;
    void Clear() { m_Lines.clear(); }

private:
    int m_Sink;
    std::vector<Line> m_Lines;
};

} // namespace Engine
