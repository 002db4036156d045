#pragma once
// Frame times for the window backend: the duration of the previous frame, at most
// c_MaxFrameTime, and a pause (a minimised window, the app in the background) never reaches
// the game as one long frame: the first frame after it is as long as the last one before it.

namespace Engine {

class FrameClock {
public:
    static constexpr float c_MaxFrameTime = 0.1f;

    explicit FrameClock(float _FirstFrame = 1.0f / 60.0f) : m_Last(_FirstFrame) {}

    // At the start of a frame, with a steady clock in seconds: the frame time to hand to the game.
    float Tick(double _Now);
    // From now until the next Tick, time does not count.
    void Pause() { m_Paused = true; }
    bool IsPaused() const { return m_Paused; }

private:
    double m_Previous = 0.0;
    float m_Last;
    bool m_Started = false;
    bool m_Paused = false;
};

// Screen pixels (bottom-left origin, drawable pixels) of a point in window coordinates (SDL's:
// top-left origin, in window units that high-DPI screens scale).
struct WindowMetrics {
    int windowWidth = 1;
    int windowHeight = 1;
    int drawableWidth = 1;
    int drawableHeight = 1;
};
struct ScreenPoint {
    float x;
    float y;
};
ScreenPoint WindowToScreen(float _X, float _Y, const WindowMetrics& _Metrics);
// A touch point given as 0..1 across the window from the top-left.
ScreenPoint TouchToScreen(float _X, float _Y, const WindowMetrics& _Metrics);

} // namespace Engine
