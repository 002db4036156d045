/*
 * Runs the frames of a session one Step at a time and gathers what is reported about them. A step
 * puts input in place, times the runtime's frame, then does the follow-up work: stats, sound
 * capture, progress lines and interface dumps. The per-frame stats vectors grow together, so one
 * index means the same frame in each of them, and FormatStats relies on that. Screenshot requests
 * are only queued here until they are taken.
 */
#include "platform/app/FrameDriver.h"
#include "platform/app/AudioCapture.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/log/Log.h"
#include "platform/runtime/Runtime.h"
#include "platform/ui/UiSystem.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <utility>

namespace Engine {

FrameDriver::FrameDriver(Runtime& _Runtime, const CommandLine& _Options, std::optional<InputScript> _Script)
    : m_Runtime(_Runtime), m_FrameLimit(_Options.frames), m_Script(std::move(_Script)), m_UiDumps(_Options.uiDumps),
      m_Stats(_Options.stats), m_StatsFrom(_Options.statsFrom), m_Progress(_Options.progress), m_Drawing(!_Options.headless)
{
    m_Locator = [&_Runtime](const std::string& _Name) { return _Runtime.GetUi().LocateElement(_Name); };
}

void FrameDriver::Step(float _DeltaTime)
{
    // Scripted input goes in first, then the other sources, and the observer looks last, so it
    // sees the pending events of both before the frame runs.
    if (m_Script) m_Script->Feed(m_Runtime.GetWorld().GetFrameCount(), m_Runtime.GetInput(), m_Locator);
    for (const InputSource& source : m_Sources) source(m_Runtime.GetInput());
    if (m_Observer) m_Observer(m_Runtime.GetWorld().GetFrameCount(), m_Runtime.GetInput().GetPendingEvents());
    m_DrawingThisFrame = 0.0;
    const auto start = std::chrono::steady_clock::now();
    m_Runtime.RunFrame(_DeltaTime);
    const auto end = std::chrono::steady_clock::now();
    // m_FramesRun has not been raised yet and counts from 0: with m_StatsFrom at 60, frames 0 to
    // 59 are left out.
    if (m_Stats && m_FramesRun >= m_StatsFrom) {
        const double wall = std::chrono::duration<double>(end - start).count();
        m_FrameCosts.push_back(std::max(0.0, wall - m_DrawingThisFrame));
        m_FrameWalls.push_back(wall);
        m_FrameTimes.push_back(_DeltaTime);
        const std::string label = GetFrameLabel();
        const auto known = std::find(m_Labels.begin(), m_Labels.end(), label);
        // For a new label known is the end, so the index equals the current size, which is the
        // slot the push_back below fills.
        m_FrameLabels.push_back(static_cast<uint16_t>(known - m_Labels.begin()));
        if (known == m_Labels.end()) m_Labels.push_back(label);
    }
    ++m_FramesRun;
    if (m_AudioCapture) m_AudioCapture->Advance(_DeltaTime);

    // The world's count is past the frame just run; one less is the number the script was fed
    // with.
    const int64_t frame = m_Runtime.GetWorld().GetFrameCount() - 1;
    if (m_Progress) {
        const int64_t run = GetFramesRun();
        // A limit of 600 reports every 60 frames. With a limit below 10 the division gives 0, and
        // the max keeps the remainder below from dividing by zero.
        const int64_t every = m_FrameLimit ? std::max<int64_t>(1, *m_FrameLimit / 10) : 100;
        if (run % every == 0) {
            if (m_FrameLimit) std::fprintf(stderr, "forge: frame %lld of %lld\n", static_cast<long long>(run), static_cast<long long>(*m_FrameLimit));
            else std::fprintf(stderr, "forge: frame %lld\n", static_cast<long long>(run));
        }
    }
    if (std::find(m_UiDumps.begin(), m_UiDumps.end(), frame) != m_UiDumps.end()) {
        const std::vector<std::string> lines = m_Runtime.GetUi().DumpLines();
        Log::Print("ui-dump frame " + std::to_string(frame) + ": " + std::to_string(lines.size()) + " elements");
        for (const std::string& line : lines) Log::Print(line);
    }
}

bool FrameDriver::IsDone() const
{
    if (m_Runtime.GetWorld().IsQuitRequested()) return true;
    return m_FrameLimit && GetFramesRun() >= *m_FrameLimit;
}

void FrameDriver::RequestScreenshot(std::filesystem::path _File)
{
    if (m_Drawing) {
        std::error_code ignored; // a folder that cannot be made fails the screenshot, which says so
        if (_File.has_parent_path()) std::filesystem::create_directories(_File.parent_path(), ignored);
        m_ScreenshotRequests.push_back(std::move(_File));
    } else if (!m_ToldNoScreenshots) {
        // Warns once per driver, however many requests follow.
        m_ToldNoScreenshots = true;
        Log::Warning("no screenshots in a headless run (" + _File.string() + " and any after it): use --offscreen or a window");
    }
}

// Hands the queue over and leaves it empty, so no request is taken twice.
std::vector<std::filesystem::path> FrameDriver::TakeScreenshotRequests() { return std::exchange(m_ScreenshotRequests, {}); }

// "frames 600  update p50 0.004 ms  p99 0.010 ms  max 0.200 ms" over _Costs (not empty).
static std::string CostLine(std::vector<double> _Costs)
{
    std::sort(_Costs.begin(), _Costs.end());
    auto percentile = [&](double _P) {
        // Nearest rank: of 10 costs, p50 is ceil(5) - 1 = index 4 and p99 is ceil(9.9) - 1 = index
        // 9, the largest.
        const size_t index = static_cast<size_t>(std::ceil(_P * static_cast<double>(_Costs.size()))) - 1;
        return _Costs[std::min(index, _Costs.size() - 1)];
    };
    char text[256];
    std::snprintf(text, sizeof(text), "frames %zu  update p50 %.3f ms  p99 %.3f ms  max %.3f ms", _Costs.size(), percentile(0.50) * 1000.0,
                  percentile(0.99) * 1000.0, _Costs.back() * 1000.0);
    return text;
}

std::string FrameDriver::FormatStats() const
{
    if (m_FrameCosts.empty()) return "frames 0";
    double total = 0.0;
    for (double cost : m_FrameCosts) total += cost;
    char text[256];
    std::string stats = CostLine(m_FrameCosts);
    if (m_Drawing) {
        stats += "  (drawing left out)";
    } else {
        // The mean rate: 600 frames costing 0.3 s in total give 2000 fps.
        std::snprintf(text, sizeof(text), "  simulation %.0f fps", total > 0.0 ? static_cast<double>(m_FrameCosts.size()) / total : 0.0);
        stats += text;
    }
    if (!m_Label) return stats;

    size_t width = 0;
    for (const std::string& label : m_Labels) width = std::max(width, label.size());
    for (size_t label = 0; label < m_Labels.size(); ++label) {
        std::vector<double> own;
        for (size_t frame = 0; frame < m_FrameCosts.size(); ++frame) {
            // Step stores a label only along with a frame's cost, so own has at least one entry,
            // as CostLine needs.
            if (m_FrameLabels[frame] == label) own.push_back(m_FrameCosts[frame]);
        }
        std::string name = m_Labels[label].empty() ? "(none)" : m_Labels[label];
        name.resize(std::max<size_t>(width, 6), ' ');
        stats += "\n  " + name + "  " + CostLine(own);
    }
    double gameTime = 0.0, realTime = 0.0;
    for (size_t frame = 0; frame < m_FrameCosts.size(); ++frame) {
        gameTime += m_FrameTimes[frame];
        // A drawing run is measured by whole frames, a headless one by updates alone: 10 s of game
        // time in 0.5 s of updates prints as 20x.
        realTime += m_Drawing ? m_FrameWalls[frame] : m_FrameCosts[frame];
    }
    std::snprintf(text, sizeof(text), "\ngame time %.1f s in %.3f s of %s: %.*fx real time", gameTime, realTime, m_Drawing ? "frames" : "updates",
                  m_Drawing ? 2 : 0, realTime > 0.0 ? gameTime / realTime : 0.0);
    return stats + text;
}

} // namespace Engine
