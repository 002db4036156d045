#pragma once
// Analytics and the social SDK, as the game sees them. Progression events are written as JSON
// lines to a file in the data directory and, for tests, kept in memory (a game run keeps none:
// they would grow with every level played).

#include "platform/core/TypeInfo.h"

#include <filesystem>
#include <string>
#include <vector>

namespace Engine {

enum class ProgressionStatus { START, COMPLETE, FAIL };
FORGE_ENUM_NAMES(ProgressionStatus, START, COMPLETE, FAIL)

class AnalyticsService {
public:
    // An empty path writes no file.
    explicit AnalyticsService(std::filesystem::path _File, bool _Record = true);

    void Initialize();
    bool IsInitialized() const { return m_Initialized; }
    void ProgressionEvent(ProgressionStatus _Status, const std::string& _Name);

    struct Event {
        ProgressionStatus status;
        std::string name;
    };
    const std::vector<Event>& GetEvents() const { return m_Events; }

private:
    std::filesystem::path m_File;
    bool m_Record;
    std::vector<Event> m_Events;
    bool m_Initialized = false;
};

namespace Analytics {
void Initialize();
void ProgressionEvent(ProgressionStatus _Status, const std::string& _Name);
} // namespace Analytics

// The social SDK: the game only initialises it.
namespace Social {
void Initialize();
bool IsInitialized();
} // namespace Social

} // namespace Engine
