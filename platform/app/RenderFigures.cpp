/*
 * Collects what drawn frames cost, grouped by label, and prints it as text. Add finds or makes the
 * label's part, keeps the frame's two times as samples and adds its counts to running sums. Format
 * only reads: it divides the sums by the number of samples and takes the medians, so nothing is
 * averaged before the text is asked for.
 */
#include "platform/app/RenderFigures.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace Engine {

namespace {

// Takes a copy because sorting reorders it. An even count averages the middle two: 1, 2, 4, 10
// gives middle 2, so 0.5 * (2 + 4) = 3.
double Median(std::vector<double> _Values)
{
    if (_Values.empty()) return 0.0;
    std::sort(_Values.begin(), _Values.end());
    const size_t middle = _Values.size() / 2;
    return _Values.size() % 2 ? _Values[middle] : 0.5 * (_Values[middle - 1] + _Values[middle]);
}

double Mean(const std::vector<double>& _Values)
{
    double sum = 0.0;
    for (double value : _Values) sum += value;
    return _Values.empty() ? 0.0 : sum / static_cast<double>(_Values.size());
}

} // namespace

void RenderFigures::Add(const std::string& _Label, double _CpuSeconds, double _WallSeconds, const RenderStats& _Stats)
{
    auto part = std::find_if(m_Parts.begin(), m_Parts.end(), [&](const Part& _Part) { return _Part.label == _Label; });
    if (part == m_Parts.end()) {
        m_Parts.push_back(Part{_Label, {}, {}, 0.0, 0.0, 0.0, {}});
        // push_back may move the elements, which voids the iterator, so it is taken anew.
        part = m_Parts.end() - 1;
    }
    part->cpuSeconds.push_back(_CpuSeconds);
    part->wallSeconds.push_back(_WallSeconds);
    part->drawCalls += _Stats.drawCalls;
    // A pass that drew nothing (a command list with nothing in it, a camera whose objects all
    // came before its last list) is no pass; passes of one name in a frame add up.
    struct InFrame {
        const PassStats* first;
        double drawCalls = 0.0;
        double pixels = 0.0;
        double gpuSeconds = 0.0;
        bool timed = true;
    };
    // Merged by name first, so that known->frames below rises once a frame: two passes of one name
    // with 3 and 4 draws are one frame with 7 draws. part->passes still counts both.
    std::vector<InFrame> frame;
    for (const PassStats& pass : _Stats.passes) {
        if (pass.drawCalls + pass.copies == 0) continue;
        part->passes += 1.0;
        part->pixels += pass.pixels;
        auto same = std::find_if(frame.begin(), frame.end(), [&](const InFrame& _Pass) { return _Pass.first->name == pass.name; });
        if (same == frame.end()) {
            frame.push_back(InFrame{&pass});
            same = frame.end() - 1;
        }
        same->drawCalls += pass.drawCalls + pass.copies;
        same->pixels += pass.pixels;
        same->gpuSeconds += pass.gpuSeconds;
        // A negative time means not measured; one such pass leaves the whole name without a GPU
        // sample for this frame.
        same->timed = same->timed && pass.gpuSeconds >= 0.0;
    }
    for (const InFrame& pass : frame) {
        auto known = std::find_if(part->passList.begin(), part->passList.end(), [&](const Pass& _Pass) { return _Pass.name == pass.first->name; });
        if (known == part->passList.end()) {
            part->passList.push_back(Pass{pass.first->name, 0, 0, 0, 0.0, 0.0, {}});
            known = part->passList.end() - 1;
        }
        ++known->frames;
        known->width = pass.first->width;
        known->height = pass.first->height;
        known->drawCalls += pass.drawCalls;
        known->pixels += pass.pixels;
        if (pass.timed) known->gpuSeconds.push_back(pass.gpuSeconds);
    }
}

std::string RenderFigures::Format(bool _Passes) const
{
    std::string text;
    if (m_Parts.empty()) return text;
    char line[320];
    text += "\ndrawn frames by part (cpu: this process's CPU time drawing one frame, the driver's threads included):";
    for (const Part& part : m_Parts) {
        // Not zero: Add makes a part and gives it a sample in the same call.
        const double frames = static_cast<double>(part.cpuSeconds.size());
        std::snprintf(line, sizeof(line), "\n  %-20s frames %5zu  cpu p50 %8.2f ms  mean %8.2f ms  wall p50 %8.2f ms  passes %5.1f  pixels %7.3f M  draw calls %6.1f",
                      part.label.empty() ? "(all)" : part.label.c_str(), part.cpuSeconds.size(), Median(part.cpuSeconds) * 1000.0, Mean(part.cpuSeconds) * 1000.0,
                      Median(part.wallSeconds) * 1000.0, part.passes / frames, part.pixels / frames / 1e6, part.drawCalls / frames);
        text += line;
        if (!_Passes) continue;
        for (const Pass& pass : part.passList) {
            // Draws and pixels are averaged over the frames that had the pass: 50 draws in 10 of
            // 40 frames read as 5.0 draws in 25.0% of frames.
            const double seen = static_cast<double>(pass.frames);
            std::snprintf(line, sizeof(line), "\n      %-36s %4dx%-4d  in %5.1f%% of frames  draws %6.1f  pixels %7.3f M", pass.name.c_str(), pass.width, pass.height,
                          100.0 * seen / frames, pass.drawCalls / seen, pass.pixels / seen / 1e6);
            text += line;
            if (!pass.gpuSeconds.empty()) {
                std::snprintf(line, sizeof(line), "  gpu p50 %7.2f ms", Median(pass.gpuSeconds) * 1000.0);
                text += line;
            }
        }
    }
    return text;
}

} // namespace Engine
