/*
 * Draws frames through SDL and OpenGL ES, in a window or offscreen, and turns SDL's events into
 * the game's input. RunSdl shows the order of calls: Open makes the window, context and renderer,
 * RunOneFrame repeats until it returns false, Close settles the exit code, and FormatStats prints
 * what was gathered on the way. RunOneFrame polls the events and steps the driver, while the
 * drawing itself sits in State::Render, which Open sets as the runtime's render callback. All of
 * them work on one State, kept on the heap so that the callback's reference to it stays good.
 */
#include "platform/app/SdlBackend.h"
#include "platform/app/SdlAudioOutput.h"
#include "platform/app/CommandLine.h"
#include "platform/app/FrameClock.h"
#include "platform/app/FrameDriver.h"
#include "platform/app/RenderFigures.h"
#include "platform/core/World.h"
#include "platform/gl/GlRenderer.h"
#include "platform/input/Input.h"
#include "platform/log/Log.h"
#include "platform/render/Texture.h"
#include "platform/runtime/Runtime.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

namespace Engine {

static constexpr int c_DefaultFrames = 600;
// Share of the display height a portrait window takes by default.
static constexpr float c_WindowHeightShare = 0.85f;
// The default window's height when the GL driver draws on the CPU: every pixel costs there, and
// a window the display's height played at a few frames a second on two cores.
static constexpr int c_SoftwareWindowHeight = 640;

// Letters and digits are mapped by their distance from the first one, which needs KeyCode to keep
// A to Z and the ten digits in unbroken order. Return and the keypad's Enter give the same key; a
// key with no match gives NONE, which HandleEvent drops.
static KeyCode KeyFromSdl(SDL_Keycode _Key)
{
    if (_Key >= SDLK_a && _Key <= SDLK_z) return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (_Key - SDLK_a));
    if (_Key >= SDLK_0 && _Key <= SDLK_9) return static_cast<KeyCode>(static_cast<int>(KeyCode::ALPHA0) + (_Key - SDLK_0));
    switch (_Key) {
    case SDLK_SPACE: return KeyCode::SPACE;
    case SDLK_RETURN:
    case SDLK_KP_ENTER: return KeyCode::RETURN;
    case SDLK_ESCAPE: return KeyCode::ESCAPE;
    case SDLK_BACKSPACE: return KeyCode::BACKSPACE;
    case SDLK_TAB: return KeyCode::TAB;
    case SDLK_UP: return KeyCode::UP;
    case SDLK_DOWN: return KeyCode::DOWN;
    case SDLK_LEFT: return KeyCode::LEFT;
    case SDLK_RIGHT: return KeyCode::RIGHT;
    default: return KeyCode::NONE;
    }
}

// Keeps references to the runtime, the driver and the options, so all three must outlive the
// backend.
struct SdlBackend::State {
    Runtime& runtime;
    FrameDriver& driver;
    const CommandLine& options;
    bool offscreen;
    int64_t frameLimit = -1; // -1: until the window closes
    bool sdlStarted = false;
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    std::unique_ptr<GlRenderer> renderer;
    int drawableWidth = 0;
    int drawableHeight = 0;

    bool paused = false;
    FrameClock clock;

    bool fingerDown = false;
    SDL_FingerID finger = 0;

    // Those still to be taken: Render erases each one it handles, and Close reports what is left
    // as errors.
    std::vector<CommandLine::Screenshot> screenshots;
    std::vector<double> frameTimes; // whole loop turns: events, frame, rendering, presentation
    std::vector<int> drawCalls;
    // Of the last drawn frame, not a sum.
    int64_t triangles = 0;
    bool failed = false;
    RenderFigures figures; // drawn frames by the part of the run they belong to

    State(Runtime& _Runtime, FrameDriver& _Driver, const CommandLine& _Options)
        : runtime(_Runtime), driver(_Driver), options(_Options), offscreen(_Options.offscreen)
    {
    }

    // Mouse positions come in window units, which on a high-DPI display are not pixels, so the
    // window's present size goes along with the drawable one.
    Vector2 WindowToPixels(float _X, float _Y) const
    {
        WindowMetrics metrics{1, 1, drawableWidth, drawableHeight};
        SDL_GetWindowSize(window, &metrics.windowWidth, &metrics.windowHeight);
        const ScreenPoint point = WindowToScreen(_X, _Y, metrics);
        return {point.x, point.y};
    }
    // SDL gives finger positions as fractions of the window, from 0 to 1, so the window's real
    // size is not asked for here.
    Vector2 TouchToPixels(float _X, float _Y) const
    {
        const ScreenPoint point = TouchToScreen(_X, _Y, WindowMetrics{1, 1, drawableWidth, drawableHeight});
        return {point.x, point.y};
    }

    // The floor of 1 keeps a zero size from reaching the world and the renderer.
    void UpdateDrawableSize()
    {
        SDL_GL_GetDrawableSize(window, &drawableWidth, &drawableHeight);
        drawableWidth = std::max(1, drawableWidth);
        drawableHeight = std::max(1, drawableHeight);
        runtime.GetWorld().SetScreenSize(drawableWidth, drawableHeight);
    }

    void Render();
    void HandleEvent(const SDL_Event& _Event);
};

SdlBackend::SdlBackend(Runtime& _Runtime, FrameDriver& _Driver, const CommandLine& _Options)
    : m_State(std::make_unique<State>(_Runtime, _Driver, _Options))
{
}

// The order matters: the callback refers to State and goes first, then the renderer while its
// context still exists, then the context, then its window. Deleting the context does not clear the
// field, so the last test still tells whether there was one: SDL is shut down only after an Open
// that started it but got no context.
SdlBackend::~SdlBackend()
{
    State& s = *m_State;
    s.runtime.SetRenderCallback({});
    s.renderer.reset();
    if (s.context) SDL_GL_DeleteContext(s.context);
    if (s.window) SDL_DestroyWindow(s.window);
    // SDL's video (and the GL driver with it) stays up until the program ends: unloading Mesa
    // leaves its allocations unowned, and another context in the same program (tests) would
    // load it all again.
    if (s.sdlStarted && !s.context) SDL_Quit();
}

// SDL reads these attributes when it makes the window and the context, so Open must call this
// before SDL_CreateWindow.
static void RequestContext()
{
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, 0);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, 0);
}

// Each failure prints its reason, sets the exit code and returns false; what was made by then
// stays in State for the destructor to undo. An offscreen run fails with 1, a window run with
// c_ExitNoDisplay.
bool SdlBackend::Open()
{
    State& s = *m_State;
    if (s.offscreen) {
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    } else if (!std::getenv("SDL_VIDEODRIVER") && !std::getenv("WAYLAND_DISPLAY")) {
#ifdef __linux__
        // Without a Wayland session, asking Wayland only prints a complaint.
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11,KMSDRM");
#endif
    }
    // Touch arrives as finger events; the mouse events SDL makes up from them are ignored.
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    // Video may be up already from an earlier context in the same program. The driver hint then
    // has no effect, since SDL reads it as video starts, and sdlStarted stays false, so this
    // backend neither loads the GL library again nor shuts SDL down.
    const bool alreadyUp = SDL_WasInit(SDL_INIT_VIDEO) != 0;
    if (!alreadyUp && SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        if (s.offscreen) {
            std::fprintf(stderr, "forge: cannot start SDL's offscreen video driver: %s\n", SDL_GetError());
            m_ExitCode = 1;
        } else {
            std::fprintf(stderr, "forge: no display to open a window on (%s); try --offscreen or --headless\n", SDL_GetError());
            m_ExitCode = c_ExitNoDisplay;
        }
        return false;
    }
    s.sdlStarted = !alreadyUp;
    const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    if (!s.offscreen && (driver == "offscreen" || driver == "dummy")) {
        // SDL falls back to drivers without a screen; a window asked for there is no window.
        std::fprintf(stderr, "forge: no display to open a window on; try --offscreen or --headless\n");
        m_ExitCode = c_ExitNoDisplay;
        return false;
    }

    int width = s.options.width, height = s.options.height;
    Uint32 flags = SDL_WINDOW_OPENGL;
    if (!s.offscreen) {
        // Hidden until the driver is known: its size may change then.
        flags |= SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_HIDDEN;
        // This size stays in use if SDL can tell neither the usable area nor the full bounds.
        SDL_Rect usable{0, 0, 1280, 720};
        if (SDL_GetDisplayUsableBounds(0, &usable) != 0) SDL_GetDisplayBounds(0, &usable);
        // Portrait by default; a --size is kept in shape but made to fit the display.
        const float aspect = s.options.sizeGiven ? static_cast<float>(width) / static_cast<float>(height) : 9.0f / 16.0f;
        float fitHeight = s.options.sizeGiven ? static_cast<float>(height) : static_cast<float>(usable.h) * c_WindowHeightShare;
        // The height is the least of the wanted one, 85% of the usable height, and the height at
        // which the width fills 95% of the usable width. On a usable 1920 by 1080 the default
        // takes 918 and gives 516 by 918; --size 1920x1080 has the limits 1080, 918 and 1026 and
        // gives 1632 by 918.
        fitHeight = std::min({fitHeight, static_cast<float>(usable.h) * c_WindowHeightShare, static_cast<float>(usable.w) * 0.95f / aspect});
        height = std::max(16, static_cast<int>(fitHeight));
        width = std::max(16, static_cast<int>(fitHeight * aspect));
    }

    // This takes a hold on the GL library of our own, so it is not unloaded with the last window
    // that uses it.
    if (s.sdlStarted && SDL_GL_LoadLibrary(nullptr) != 0) {
        std::fprintf(stderr, "forge: cannot load the GL driver: %s\n", SDL_GetError());
        m_ExitCode = s.offscreen ? 1 : c_ExitNoDisplay;
        return false;
    }
    // The renderer multisamples its own frame; the screen itself needs no samples.
    RequestContext();
    s.window = SDL_CreateWindow("Forgeworks", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height, flags);
    // Tried only with a window, so the one test below catches both failures.
    if (s.window) s.context = SDL_GL_CreateContext(s.window);
    if (!s.context) {
        std::fprintf(stderr, "forge: cannot create an OpenGL ES 3.0 context%s: %s\n", s.offscreen ? " offscreen" : "", SDL_GetError());
        m_ExitCode = s.offscreen ? 1 : c_ExitNoDisplay;
        return false;
    }
    SDL_GL_MakeCurrent(s.window, s.context);
    if (!s.offscreen) {
        // The driver can be asked only now that a context is current. A size given with --size is
        // left alone; the default one shrinks to 640 high and 640 * 9 / 16 = 360 wide.
        if (!s.options.sizeGiven && height > c_SoftwareWindowHeight && GlRenderer::DriverDrawsInSoftware()) {
            height = c_SoftwareWindowHeight;
            width = height * 9 / 16;
            SDL_SetWindowSize(s.window, width, height);
            SDL_SetWindowPosition(s.window, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
            Log::Info("the GL driver draws in software (" + GlRenderer::DriverName() + "): the window starts at " + std::to_string(width) +
                      "x" + std::to_string(height) + " to keep the frame rate up; --size WxH picks another (smaller is faster)");
        }
        SDL_ShowWindow(s.window);
    }
    // -1 asks for adaptive sync, where a late frame is shown at once instead of waiting for the
    // next refresh; where that is not supported, plain sync takes its place. Offscreen there is no
    // display to wait for.
    if (!s.offscreen && SDL_GL_SetSwapInterval(-1) != 0) SDL_GL_SetSwapInterval(1);
    if (s.offscreen) SDL_GL_SetSwapInterval(0);
    // Comes after any resize above, and asks SDL for the size in pixels, which can differ from the
    // size the window was made with.
    s.UpdateDrawableSize();

    s.renderer = std::make_unique<GlRenderer>(s.runtime.GetWorld());
    s.renderer->SetPassDetails(s.options.passStats);
    s.screenshots = s.options.screenshots;
    // A given frame count wins. Offscreen without one, the run lasts until the latest screenshot:
    // shots of frames 10 and 59 give 60 frames, as they count from 0, and no shots give 600. A
    // window keeps -1.
    if (s.options.frames) {
        s.frameLimit = *s.options.frames;
    } else if (s.offscreen) {
        int64_t last = c_DefaultFrames - 1;
        if (!s.screenshots.empty()) {
            last = 0;
            for (const auto& shot : s.screenshots) last = std::max(last, shot.frame);
        }
        s.frameLimit = last + 1;
    }
    s.runtime.SetRenderCallback([&s] { s.Render(); });
    Log::Debug(std::string("render backend: ") + (s.offscreen ? "offscreen " : "window ") + std::to_string(s.drawableWidth) + "x" +
               std::to_string(s.drawableHeight));
    return true;
}

void SdlBackend::State::Render()
{
    const int64_t frame = runtime.GetWorld().GetFrameCount();
    // Requests made during the run get the present frame's number, so they are due at once and
    // count in shotDue below.
    for (std::filesystem::path& file : driver.TakeScreenshotRequests()) screenshots.push_back({frame, std::move(file)});
    const bool shotDue = std::any_of(screenshots.begin(), screenshots.end(), [frame](const CommandLine::Screenshot& _Shot) { return _Shot.frame == frame; });
    // With drawEvery 10, frames 0, 10 and 20 are drawn, and those between only when a screenshot
    // is due. A skipped frame leaves no figures and reports no drawing time. A window draws them
    // all.
    if (offscreen && options.drawEvery > 1 && frame % options.drawEvery != 0 && !shotDue) return;
    const uint64_t start = SDL_GetPerformanceCounter();
    const std::clock_t cpuStart = std::clock();
    renderer->RenderFrame(drawableWidth, drawableHeight);
    // GL may return before the drawing is done, so this comes before the clocks are read and its
    // wait counts in both times.
    if (offscreen || options.passStats) renderer->Finish();
    // std::clock adds up the threads of the process, so a driver that draws on several cores can
    // make cpu larger than wall. The renderer's counting time is taken out of both, of wall only
    // where the figures are added.
    const double cpu = static_cast<double>(std::clock() - cpuStart) / CLOCKS_PER_SEC - renderer->GetLastCountingSeconds();
    const double wall = static_cast<double>(SDL_GetPerformanceCounter() - start) / static_cast<double>(SDL_GetPerformanceFrequency());
    const RenderStats& stats = renderer->GetLastFrameStats();
    // Kept only for --stats: a window played for hours would otherwise grow by every frame.
    if (options.stats) drawCalls.push_back(stats.drawCalls);
    triangles = stats.triangles;
    // The figures leave out frames before statsFrom, while drawCalls above takes each drawn frame.
    if (options.stats && frame >= options.statsFrom) figures.Add(driver.GetFrameLabel(), cpu, wall - renderer->GetLastCountingSeconds(), stats);
    for (auto shot = screenshots.begin(); shot != screenshots.end();) {
        if (shot->frame != frame) {
            ++shot;
            continue;
        }
        renderer->Finish();
        try {
            renderer->ReadFrame(drawableWidth, drawableHeight)->SavePng(shot->file);
            Log::Info("screenshot of frame " + std::to_string(frame) + " written to " + shot->file.string());
        } catch (const EngineError& error) {
            Log::Error(error.what());
            // Ends the run at the next RunOneFrame. The request is erased all the same, so Close
            // does not report it a second time.
            failed = true;
        }
        shot = screenshots.erase(shot);
    }
    // Unlike wall above, this covers the screenshots too, so that writing them does not count as
    // update cost.
    driver.NoteDrawing(static_cast<double>(SDL_GetPerformanceCounter() - start) / static_cast<double>(SDL_GetPerformanceFrequency()));
}

void SdlBackend::State::HandleEvent(const SDL_Event& _Event)
{
    InputState& input = runtime.GetInput();
    switch (_Event.type) {
    case SDL_QUIT: runtime.GetWorld().RequestQuit(); break;
    case SDL_APP_WILLENTERBACKGROUND:
    case SDL_APP_DIDENTERBACKGROUND:
        paused = true;
        clock.Pause();
        break;
    case SDL_APP_DIDENTERFOREGROUND: paused = false; break;
    case SDL_WINDOWEVENT:
        switch (_Event.window.event) {
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_HIDDEN:
            paused = true;
            clock.Pause();
            break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_MAXIMIZED: paused = false; break;
        case SDL_WINDOWEVENT_SIZE_CHANGED: UpdateDrawableSize(); break;
        default: break;
        }
        break;
    case SDL_MOUSEBUTTONDOWN:
        // Mouse events that SDL makes up from touches carry this id; without the test, a touch
        // could be pushed twice, once as a finger and once as a mouse.
        if (_Event.button.which != SDL_TOUCH_MOUSEID && _Event.button.button == SDL_BUTTON_LEFT) {
            input.PushPointerDown(WindowToPixels(static_cast<float>(_Event.button.x), static_cast<float>(_Event.button.y)));
        }
        break;
    case SDL_MOUSEBUTTONUP:
        if (_Event.button.which != SDL_TOUCH_MOUSEID && _Event.button.button == SDL_BUTTON_LEFT) {
            input.PushPointerUp(WindowToPixels(static_cast<float>(_Event.button.x), static_cast<float>(_Event.button.y)));
        }
        break;
    case SDL_MOUSEMOTION:
        if (_Event.motion.which != SDL_TOUCH_MOUSEID) {
            input.PushPointerMove(WindowToPixels(static_cast<float>(_Event.motion.x), static_cast<float>(_Event.motion.y)));
        }
        break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
        // The first finger down is the pointer until it lifts; other fingers are ignored.
        const SDL_TouchFingerEvent& touch = _Event.tfinger;
        const Vector2 position = TouchToPixels(touch.x, touch.y);
        // A second finger set down while the first is held matches neither branch, nor do its
        // moves or its lift, so an up is pushed only for the finger whose down was. When the first
        // lifts, one still resting stays ignored; the next finger to come down becomes the
        // pointer.
        if (_Event.type == SDL_FINGERDOWN && !fingerDown) {
            fingerDown = true;
            finger = touch.fingerId;
            input.PushPointerDown(position);
        } else if (fingerDown && touch.fingerId == finger) {
            if (_Event.type == SDL_FINGERUP) {
                fingerDown = false;
                input.PushPointerUp(position);
            } else {
                input.PushPointerMove(position);
            }
        }
        break;
    }
    case SDL_KEYDOWN:
        // SDL repeats the event while a key is held; only the first is a press.
        if (!_Event.key.repeat) {
            if (const KeyCode key = KeyFromSdl(_Event.key.keysym.sym); key != KeyCode::NONE) input.PushKeyDown(key);
        }
        break;
    case SDL_KEYUP:
        if (const KeyCode key = KeyFromSdl(_Event.key.keysym.sym); key != KeyCode::NONE) input.PushKeyUp(key);
        break;
    default: break;
    }
}

// Nearest rank, without interpolation, so the result is a value that was measured. Of 10 values
// p50 has rank 5 and index 4, and p99 has rank ceil(9.9) = 10 and index 9, the largest. Ranks
// start at 1, so _P must be above 0. No values give 0.
static double Percentile(std::vector<double> _Values, double _P)
{
    if (_Values.empty()) return 0.0;
    std::sort(_Values.begin(), _Values.end());
    const size_t index = static_cast<size_t>(std::ceil(_P * static_cast<double>(_Values.size()))) - 1;
    return _Values[std::min(index, _Values.size() - 1)];
}

// Returns false once the run is over. True only means to call again: a paused turn returns it
// without a frame, so frames are counted by the driver and not by calls.
bool SdlBackend::RunOneFrame()
{
    State& s = *m_State;
    // frameLimit is worked out in Open and not handed to the driver, so it is checked here beside
    // the driver's own end.
    if (s.failed || s.driver.IsDone() || (s.frameLimit >= 0 && s.driver.GetFramesRun() >= s.frameLimit)) return false;

    SDL_Event event;
    while (SDL_PollEvent(&event)) s.HandleEvent(event);
    // Checked after the whole queue is read and before the step, so closing the window does not
    // run one more frame.
    if (s.runtime.GetWorld().IsQuitRequested()) return false;
    // The wait ends at the first event or after 100 ms, which keeps a paused run from spinning.
    // Given a null pointer, SDL leaves the event in the queue for the next call to poll.
    if (s.paused) {
        // Minimised or in the background: no frames, and the gap never reaches the game.
        SDL_WaitEventTimeout(nullptr, 100);
        return true;
    }

    const uint64_t frequency = SDL_GetPerformanceFrequency();
    // Taken after the events are handled, so the pacing below and frameTimes count from the step
    // on.
    const uint64_t start = SDL_GetPerformanceCounter();
    // A recorded window run steps the fixed time step too, so that its script replays it frame
    // for frame; on a machine that keeps up, that is real time.
    const bool fixedStep = s.offscreen || !s.options.recordFile.empty();
    const float deltaTime = fixedStep ? s.options.deltaTime : s.clock.Tick(static_cast<double>(start) / static_cast<double>(frequency));
    s.driver.Step(deltaTime);
    if (!s.offscreen) SDL_GL_SwapWindow(s.window);

    if (!s.offscreen) {
        const int target = s.runtime.GetWorld().GetTargetFrameRate();
        if (target > 0) {
            // Holds the frame to its share of a second, 33.3 ms at 30 frames a second. With 20.5
            // ms left SDL_Delay gets 19, as a delay can overrun; the last 2 ms or less are spent
            // going round the loop. A target of 0 or below sets no pace here.
            const double slot = 1.0 / static_cast<double>(target);
            for (;;) {
                const double elapsed = static_cast<double>(SDL_GetPerformanceCounter() - start) / static_cast<double>(frequency);
                if (elapsed >= slot) break;
                const double left = slot - elapsed;
                if (left > 0.002) SDL_Delay(static_cast<Uint32>((left - 0.001) * 1000.0));
            }
        }
    }
    // Read after the swap and the wait, so a window paced to 50 frames a second shows about 20 ms
    // however little its drawing cost.
    if (s.options.stats) s.frameTimes.push_back(static_cast<double>(SDL_GetPerformanceCounter() - start) / static_cast<double>(frequency));
    return true;
}

// A screenshot still in the list was never taken, which makes the run a failure; an exit code
// already set is kept. The list is emptied, so a second call reports nothing again and returns the
// same code.
int SdlBackend::Close()
{
    State& s = *m_State;
    for (const auto& shot : s.screenshots) {
        Log::Error("no screenshot of frame " + std::to_string(shot.frame) + " (" + shot.file.string() + "): the run ended after " +
                   std::to_string(s.driver.GetFramesRun()) + " frames");
        s.failed = true;
    }
    s.screenshots.clear();
    if (s.failed && m_ExitCode == 0) m_ExitCode = 1;
    return m_ExitCode;
}

std::string SdlBackend::FormatStats() const
{
    const State& s = *m_State;
    std::vector<double> draws(s.drawCalls.begin(), s.drawCalls.end());
    char text[256];
    // Without samples the median is 0, and the rate is then printed as 0 instead of dividing by
    // it. A median of 20 ms reads as 50 fps.
    const double median = Percentile(s.frameTimes, 0.5);
    std::snprintf(text, sizeof(text), "render %s %dx%d  frame p50 %.2f ms  p99 %.2f ms (%.0f fps at p50)  draw calls p50 %.0f  max %.0f  triangles %lld",
                  s.offscreen ? "offscreen" : "window", s.drawableWidth, s.drawableHeight, median * 1000.0, Percentile(s.frameTimes, 0.99) * 1000.0,
                  median > 0.0 ? 1.0 / median : 0.0, Percentile(draws, 0.5), Percentile(draws, 1.0), static_cast<long long>(s.triangles));
    return text + s.figures.Format(s.options.passStats);
}

bool SdlBackend::IsPaused() const { return m_State->paused; }

// The sound comes after Open, so a run that gets no window opens no audio device. It is also
// declared after the backend and thus destroyed before it, which closes the device while the
// window still stands. _Mixer may be null, for a run without sound.
int RunSdl(Runtime& _Runtime, FrameDriver& _Driver, const CommandLine& _Options, Mixer* _Mixer)
{
    SdlBackend backend(_Runtime, _Driver, _Options);
    if (!backend.Open()) return backend.GetExitCode();
    // A window's sound goes to the device; an offscreen run writes its own with --audio-out.
    std::unique_ptr<SdlAudioOutput> sound;
    if (_Mixer && !_Options.offscreen) sound = std::make_unique<SdlAudioOutput>(*_Mixer);
    while (backend.RunOneFrame()) {
        // Paused turns come through here as well, since they return true; that is how the device
        // learns of a pause and of its end.
        if (sound) sound->SetPaused(backend.IsPaused());
    }
    const int result = backend.Close();
    if (_Options.stats) std::printf("%s\n", backend.FormatStats().c_str());
    return result;
}

} // namespace Engine
