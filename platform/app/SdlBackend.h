#pragma once
// The window and offscreen backends, both on SDL2 with an OpenGL ES 3.0 context.
//
// Window: a resizable, high-DPI aware window, portrait 9:16 by default; mouse and touch drive
// the one pointer, keys the keyboard; real frame times (a long pause such as a minimised window
// is skipped, never handed to the game as one huge frame); the application's target frame rate
// is respected. Offscreen: SDL's offscreen video driver (EGL, no window, no display needed) at
// --size, with the fixed time step, so that runs are as reproducible as headless ones.
//
// Each loop turn is one call of RunOneFrame, which steps the frame driver once; a browser build
// hands that call to the page's animation callback instead of looping.

#include <memory>
#include <string>

namespace Engine {

class Runtime;
class FrameDriver;
class Mixer;
struct CommandLine;

// Exit code when no window can be opened (no display): play.sh falls back to an offscreen run.
constexpr int c_ExitNoDisplay = 3;

class SdlBackend {
public:
    SdlBackend(Runtime& _Runtime, FrameDriver& _Driver, const CommandLine& _Options);
    ~SdlBackend();
    SdlBackend(const SdlBackend&) = delete;
    SdlBackend& operator=(const SdlBackend&) = delete;

    // Opens the window (or the offscreen surface) and the GL context; prints why and returns
    // false when it cannot.
    bool Open();
    // One loop turn: events, one frame, presentation. False once the run is over.
    bool RunOneFrame();
    // After the last frame: reports screenshots that were never taken; returns the exit code.
    int Close();
    // "render offscreen 1080x1920  frame p50 ... ms  p99 ... ms  draw calls p50 ... max ...  triangles ..."
    std::string FormatStats() const;
    int GetExitCode() const { return m_ExitCode; }
    // Minimised or in the background: no frames run.
    bool IsPaused() const;

private:
    struct State;
    std::unique_ptr<State> m_State;
    int m_ExitCode = 0;
};

// Opens the backend and runs it to the end; returns the exit code. A window plays _Mixer (if
// any) through SDL's audio device.
int RunSdl(Runtime& _Runtime, FrameDriver& _Driver, const CommandLine& _Options, Mixer* _Mixer);

} // namespace Engine
