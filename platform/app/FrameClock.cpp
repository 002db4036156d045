/*
 * Turns clock readings into frame durations, and window or touch positions into drawable pixels
 * with a bottom-left origin.
 */
#include "platform/app/FrameClock.h"

#include <algorithm>

namespace Engine {

float FrameClock::Tick(double _Now)
{
    // The first Tick, or the first after Pause, keeps m_Last; otherwise a 0.5 s gap gives 0.1.
    if (m_Started && !m_Paused) m_Last = std::clamp(static_cast<float>(_Now - m_Previous), 0.0f, c_MaxFrameTime);
    m_Started = true;
    m_Paused = false;
    m_Previous = _Now;
    return m_Last;
}

ScreenPoint WindowToScreen(float _X, float _Y, const WindowMetrics& _Metrics)
{
    // With a 400x300 window on an 800x600 drawable, (100, 50) becomes (200, 500).
    const float scaleX = static_cast<float>(_Metrics.drawableWidth) / static_cast<float>(std::max(1, _Metrics.windowWidth));
    const float scaleY = static_cast<float>(_Metrics.drawableHeight) / static_cast<float>(std::max(1, _Metrics.windowHeight));
    return {_X * scaleX, static_cast<float>(_Metrics.drawableHeight) - _Y * scaleY};
}

ScreenPoint TouchToScreen(float _X, float _Y, const WindowMetrics& _Metrics)
{
    return {_X * static_cast<float>(_Metrics.drawableWidth), (1.0f - _Y) * static_cast<float>(_Metrics.drawableHeight)};
}

} // namespace Engine
