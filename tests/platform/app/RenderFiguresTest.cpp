/*
 * Feeds hand-made frame statistics into the figures and checks how they are grouped and printed.
 * Frames are gathered under their label, and within a label passes of the same name are merged,
 * with draw calls and pixels summed and GPU times kept per frame. The text output is then checked
 * for order, median and the optional pass list.
 */
#include "platform/app/RenderFigures.h"

#include <gtest/gtest.h>

using namespace Engine;

namespace {

// A negative _GpuSeconds stands for a pass that was not timed.
PassStats Pass(const std::string& _Name, int _DrawCalls, double _Pixels, double _GpuSeconds, int _Copies = 0)
{
    PassStats pass;
    pass.name = _Name;
    pass.width = 540;
    pass.height = 960;
    pass.drawCalls = _DrawCalls;
    pass.copies = _Copies;
    pass.pixels = _Pixels;
    pass.gpuSeconds = _GpuSeconds;
    return pass;
}

RenderStats Frame(std::vector<PassStats> _Passes)
{
    RenderStats stats;
    for (const PassStats& pass : _Passes) stats.drawCalls += pass.drawCalls;
    // Moved only after the loop above, which still reads the passes to total their draw calls.
    stats.passes = std::move(_Passes);
    return stats;
}

TEST(RenderFigures, GroupsFramesByPartAndPassesByName)
{
    RenderFigures figures;
    // A camera's drawing split by a command list is one pass; a list that drew nothing is none.
    figures.Add("POURING", 0.2, 0.25, Frame({Pass("Main", 10, 1000, 0.010), Pass("Empty list", 0, 0, 0.0), Pass("Main", 2, 200, 0.002), Pass("resolve", 0, 500, 0.001, 1)}));
    figures.Add("POURING", 0.4, 0.45, Frame({Pass("Main", 12, 1400, 0.020)}));
    figures.Add("FORGE", 0.1, 0.1, Frame({Pass("Main", 4, 100, -1.0)}));

    const auto& parts = figures.GetParts();
    ASSERT_EQ(parts.size(), 2u);
    EXPECT_EQ(parts[0].label, "POURING");
    EXPECT_EQ(parts[0].cpuSeconds, (std::vector<double>{0.2, 0.4}));
    EXPECT_DOUBLE_EQ(parts[0].passes, 4.0) << "three of the first frame's passes drew, one of the second's";
    // Sums over both frames: 1000 + 200 + 500 + 1400.
    EXPECT_DOUBLE_EQ(parts[0].pixels, 3100.0);
    ASSERT_EQ(parts[0].passList.size(), 2u);
    const RenderFigures::Pass& main = parts[0].passList[0];
    EXPECT_EQ(main.name, "Main");
    EXPECT_EQ(main.frames, 2);
    // 10 + 2 from the split pass of the first frame and 12 from the second.
    EXPECT_DOUBLE_EQ(main.drawCalls, 24.0);
    EXPECT_DOUBLE_EQ(main.pixels, 2600.0);
    ASSERT_EQ(main.gpuSeconds.size(), 2u);
    EXPECT_DOUBLE_EQ(main.gpuSeconds[0], 0.012) << "the two parts of the first frame add up";
    EXPECT_EQ(parts[0].passList[1].frames, 1) << "a pass of copies only is a pass";
    EXPECT_TRUE(parts[1].passList[0].gpuSeconds.empty()) << "an untimed pass has no GPU time";

    const std::string text = figures.Format(true);
    const size_t pouring = text.find("POURING"), forge = text.find("FORGE");
    ASSERT_NE(pouring, std::string::npos);
    ASSERT_NE(forge, std::string::npos);
    EXPECT_LT(pouring, forge) << "parts in the order they came";
    // The median of 0.2 s and 0.4 s is taken between the two, hence 300 ms.
    EXPECT_NE(text.find("cpu p50   300.00 ms"), std::string::npos) << text;
    EXPECT_NE(text.find("resolve"), std::string::npos);
    EXPECT_EQ(figures.Format(false).find("resolve"), std::string::npos) << "passes only when asked";
    // Without a single frame added there is no heading either, just an empty text.
    EXPECT_EQ(RenderFigures().Format(true), "");
}

} // namespace
