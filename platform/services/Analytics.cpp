/*
 * Takes progression events and, as configured, keeps them in memory, appends them to a file as one
 * JSON object per line, or both. The free functions reach the installed service, while the social
 * part is just a flag for the whole process, which no new runtime resets.
 */
#include "platform/services/Analytics.h"
#include "platform/core/Installed.h"
#include "platform/log/Log.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>
#include <fstream>

namespace Engine {

AnalyticsService::AnalyticsService(std::filesystem::path _File, bool _Record) : m_File(std::move(_File)), m_Record(_Record) {}

void AnalyticsService::Initialize()
{
    if (m_Initialized) return;
    m_Initialized = true;
    Log::Debug("analytics: initialised");
}

void AnalyticsService::ProgressionEvent(ProgressionStatus _Status, const std::string& _Name)
{
    // Only a warning: the event is still recorded and written.
    if (!m_Initialized) Log::Warning("analytics: event \"" + _Name + "\" sent before initialisation");
    if (m_Record) m_Events.push_back({_Status, _Name});
    if (m_File.empty()) return;
    std::string status = EnumName(_Status);
    // START is written as "start". The unsigned char parameter matters, because tolower is
    // undefined for negative values.
    std::transform(status.begin(), status.end(), status.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    const nlohmann::json line = {{"event", "progression"}, {"status", status}, {"name", _Name}};
    // Opened for each event in append mode, so lines from earlier runs stay. If opening fails, the
    // writes do nothing and the check below warns.
    std::ofstream out(m_File, std::ios::app);
    out << line.dump() << '\n';
    if (!out) Log::Warning("analytics: cannot write " + m_File.string());
}

namespace Analytics {
void Initialize() { Installed<AnalyticsService>::Get().Initialize(); }
void ProgressionEvent(ProgressionStatus _Status, const std::string& _Name)
{
    Installed<AnalyticsService>::Get().ProgressionEvent(_Status, _Name);
}
} // namespace Analytics

namespace Social {
static bool s_Initialized = false;
void Initialize()
{
    s_Initialized = true;
    Log::Debug("social: initialised");
}
bool IsInitialized() { return s_Initialized; }
} // namespace Social

} // namespace Engine
