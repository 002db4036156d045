#pragma once
// The figures of drawn frames, by the part of the run each belongs to (the game's phase): how
// many frames, the CPU and wall time of drawing one (p50, mean), its passes, pixels and draw
// calls, and with pass details every pass's target, draw calls, pixels and GPU time. For --stats
// in the drawing backends.

#include "platform/gl/GlRenderer.h"

#include <string>
#include <vector>

namespace Engine {

class RenderFigures {
public:
    // One drawn frame. _CpuSeconds: this process's CPU time drawing it (every thread, the
    // driver's included); _WallSeconds: the time it took.
    void Add(const std::string& _Label, double _CpuSeconds, double _WallSeconds, const RenderStats& _Stats);
    bool IsEmpty() const { return m_Parts.empty(); }

    // One line per part in the order they first came, each followed, with _Passes, by a line
    // per pass; starts with a new line. Empty when no frame was drawn.
    std::string Format(bool _Passes) const;

    struct Pass {
        std::string name;
        int width = 0;
        int height = 0;
        int frames = 0; // drawn frames that had it
        double drawCalls = 0.0; // and copies, summed over those frames
        double pixels = 0.0;
        std::vector<double> gpuSeconds; // per frame, where measured
    };
    struct Part {
        std::string label;
        std::vector<double> cpuSeconds;
        std::vector<double> wallSeconds;
        double passes = 0.0; // summed over the frames
        double pixels = 0.0;
        double drawCalls = 0.0;
        std::vector<Pass> passList; // by name, in the order they first came
    };
    const std::vector<Part>& GetParts() const { return m_Parts; }

private:
    std::vector<Part> m_Parts;
};

} // namespace Engine
