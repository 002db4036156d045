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

namespace Engine {

FrameDriver::FrameDriver(Runtime& _Runtime, const CommandLine& _Options, std::optional<InputScript> _Script)
    : m_Runtime(_Runtime), m_FrameLimit(_Options.frames), m_Script(std::move(_Script)), m_UiDumps(_Options.uiDumps),
      m_Stats(_Options.stats), m_StatsFrom(_Options.statsFrom), m_Progress(_Options.progress), m_Drawing(!_Options.headless)
{
    m_Locator = [&_Runtime](const std::string& _Name) { return _Runtime.GetUi().LocateElement(_Name); };
}

void FrameDriver::Step(float _DeltaTime)
{
    if (m_Script) m_Script->Feed(m_Runtime.GetWorld().GetFrameCount(), m_Runtime.GetInput(), m_Locator);
    m_DrawingThisFrame = 0.0;
    const auto start = std::chrono::steady_clock::now();
    m_Runtime.RunFrame(_DeltaTime);
    const auto end = std::chrono::steady_clock::now();
    if (m_Stats && m_FramesRun >= m_StatsFrom) {
        m_FrameCosts.push_back(std::max(0.0, std::chrono::duration<double>(end - start).count() - m_DrawingThisFrame));
    }
    ++m_FramesRun;
    if (m_AudioCapture) m_AudioCapture->Advance(_DeltaTime);

    const int64_t frame = m_Runtime.GetWorld().GetFrameCount() - 1;
    if (m_Progress) {
        const int64_t run = GetFramesRun();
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

std::string FrameDriver::FormatStats() const
{
    if (m_FrameCosts.empty()) return "frames 0";
    std::vector<double> sorted = m_FrameCosts;
    std::sort(sorted.begin(), sorted.end());
    auto percentile = [&](double _P) {
        const size_t index = static_cast<size_t>(std::ceil(_P * static_cast<double>(sorted.size()))) - 1;
        return sorted[std::min(index, sorted.size() - 1)];
    };
    double total = 0.0;
    for (double cost : sorted) total += cost;
    char text[256];
    std::snprintf(text, sizeof(text), "frames %zu  update p50 %.3f ms  p99 %.3f ms  max %.3f ms", sorted.size(), percentile(0.50) * 1000.0,
                  percentile(0.99) * 1000.0, sorted.back() * 1000.0);
    std::string line = text;
    if (m_Drawing) return line + "  (drawing left out)";
    std::snprintf(text, sizeof(text), "  simulation %.0f fps", total > 0.0 ? static_cast<double>(sorted.size()) / total : 0.0);
    return line + text;
}

} // namespace Engine
