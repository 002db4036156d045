/*
 * Checks that a frame time is the gap between two clock readings, with an upper limit and a pause,
 * and that window and touch positions become pixels counted from the bottom left.
 */
#include "platform/app/FrameClock.h"

#include <gtest/gtest.h>

using namespace Engine;

namespace {

TEST(FrameClock, FramesLastAsLongAsTheyTookButNoLongerThanTheLimit)
{
    FrameClock clock(1.0f / 60.0f);
    EXPECT_FLOAT_EQ(clock.Tick(100.0), 1.0f / 60.0f) << "the first frame has no previous one";
    EXPECT_NEAR(clock.Tick(100.02), 0.02f, 1e-5f);
    EXPECT_NEAR(clock.Tick(100.05), 0.03f, 1e-5f);
    EXPECT_FLOAT_EQ(clock.Tick(103.0), FrameClock::c_MaxFrameTime) << "a stall";
}

TEST(FrameClock, APauseIsSkippedNotHandedToTheGame)
{
    FrameClock clock;
    clock.Tick(10.0);
    EXPECT_NEAR(clock.Tick(10.025), 0.025f, 1e-5f);
    clock.Pause();
    // Minimised for a minute: the first frame back is as long as the one before the pause.
    EXPECT_NEAR(clock.Tick(70.0), 0.025f, 1e-5f);
    EXPECT_FALSE(clock.IsPaused());
    // The pause ends with one tick: this frame is measured from the reading of 70.0, so the gap of
    // a minute is not carried over.
    EXPECT_NEAR(clock.Tick(70.016), 0.016f, 1e-5f);
}

TEST(WindowCoordinates, TopLeftWindowUnitsBecomeBottomLeftDrawablePixels)
{
    // A high-DPI window: 400 x 800 units, 800 x 1600 pixels.
    const WindowMetrics metrics{400, 800, 800, 1600};
    const ScreenPoint topLeft = WindowToScreen(0.0f, 0.0f, metrics);
    EXPECT_FLOAT_EQ(topLeft.x, 0.0f);
    EXPECT_FLOAT_EQ(topLeft.y, 1600.0f);
    // Two pixels per unit: x = 100 * 2 = 200, y = 1600 - 600 * 2 = 400.
    const ScreenPoint point = WindowToScreen(100.0f, 600.0f, metrics);
    EXPECT_FLOAT_EQ(point.x, 200.0f);
    EXPECT_FLOAT_EQ(point.y, 400.0f);
    const ScreenPoint touch = TouchToScreen(0.25f, 0.75f, metrics);
    EXPECT_FLOAT_EQ(touch.x, 200.0f);
    EXPECT_FLOAT_EQ(touch.y, 400.0f);
}

} // namespace
