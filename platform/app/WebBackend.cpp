/*
 * Runs the game inside a web page, with WebGL 2 for drawing, Web Audio for sound and the browser's
 * storage for saved progress. StartWebRun builds one WebRun, hooks the page's events to it and
 * returns, after which the browser drives everything through callbacks that find the run in s_Run.
 * An animation frame turns elapsed time into fixed steps of the frame driver, and drawing happens
 * inside the last of them through the render callback. Page events become input pushes, while the
 * audio node calls back into the mixer for its blocks. Construction order matters: stored
 * preferences are written to their file before the runtime is made, and the GL context exists
 * before the renderer.
 */
#include "platform/app/WebBackend.h"
#include "platform/app/FrameClock.h"
#include "platform/app/FrameDriver.h"
#include "platform/audio/Mixer.h"
#include "platform/core/Errors.h"
#include "platform/core/World.h"
#include "platform/gl/GlRenderer.h"
#include "platform/input/Input.h"
#include "platform/log/Log.h"
#include "platform/runtime/Runtime.h"
#include "platform/services/Audio.h"
#include "platform/services/Haptics.h"
#include "platform/services/PreferenceStore.h"
#include "platform/services/VibrationPatterns.h"
#include "platform/ui/UiSystem.h"

#include <emscripten/emscripten.h>
#include <emscripten/html5.h>
#include <emscripten/html5_webgl.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

// The page's side of the backend. Every function is safe to call where the page lacks the API
// it uses (no storage in a private window, no Vibration API on most desktops, no Web Audio).

EM_JS(int, ForgeInPage, (), { return typeof window == "object" && typeof document == "object" ? 1 : 0; });

// The text kept under _Key in the browser's storage: "" when there is none, null (0) when the
// storage cannot be read at all (a private window, storage switched off).
EM_JS(char*, ForgeStorageRead, (const char* _Key), {
    try {
        var text = window.localStorage.getItem(UTF8ToString(_Key));
        if (text === null) text = "";
        // lengthBytesUTF8 leaves out the closing zero that stringToUTF8 writes, hence the extra
        // byte: a text of one two-byte letter needs 3. The caller owns the copy and must free it.
        var size = lengthBytesUTF8(text) + 1;
        var copy = _malloc(size);
        stringToUTF8(text, copy, size);
        return copy;
    } catch (e) {
        return 0;
    }
});

// 1 when the storage took the text.
EM_JS(int, ForgeStorageWrite, (const char* _Key, const char* _Text), {
    try {
        // setItem throws when storage is full or switched off, which becomes the 0 the caller
        // tests for.
        window.localStorage.setItem(UTF8ToString(_Key), UTF8ToString(_Text));
        return 1;
    } catch (e) {
        return 0;
    }
});

// The pattern is in milliseconds, vibration and pause in turn, as the Vibration API takes it. A
// pointer is a byte address, so shifting it right by 2 gives its index among the 32-bit integers
// of HEAP32.
EM_JS(int, ForgeVibrate, (const int* _Pattern, int _Count), {
    if (!navigator.vibrate) return 0;
    var pattern = [];
    for (var i = 0; i < _Count; ++i) pattern.push(HEAP32[(_Pattern >> 2) + i]);
    try {
        return navigator.vibrate(pattern) ? 1 : 0;
    } catch (e) {
        return 0;
    }
});

// Opens Web Audio: the output's sample rate, or 0 where the page has none. The context starts
// suspended, as browsers want until the player touches the page; the first touch, click or key
// starts it (the listeners stay for a context the browser suspends again).
EM_JS(int, ForgeAudioOpen, (), {
    var Context = window.AudioContext || window.webkitAudioContext;
    if (!Context) return 0;
    try {
        var context = new Context({latencyHint: "interactive"});
        // The object is shared by the functions that play and suspend. Its hidden flag keeps the
        // start listener from resuming sound while the page is out of sight.
        Module.forgeAudio = {context: context, hidden: false};
        var start = function() {
            if (context.state !== "running" && !Module.forgeAudio.hidden) context.resume();
        };
        // The listeners run in the capture phase, so an element that stops the event from bubbling
        // does not keep the sound from starting.
        ["touchend", "mousedown", "keydown"].forEach(function(name) { document.addEventListener(name, start, true); });
        return context.sampleRate | 0;
    } catch (e) {
        return 0;
    }
});

// Plays the mixer: Web Audio asks for blocks of frames on the page's thread, and the mixer fills
// a buffer of ours, interleaved, which is copied into the block's two channels.
EM_JS(void, ForgeAudioStart, (float* _Buffer, int _Frames), {
    var audio = Module.forgeAudio;
    if (!audio) return;
    var node = audio.context.createScriptProcessor(_Frames, 0, 2);
    node.onaudioprocess = function(event) {
        var left = event.outputBuffer.getChannelData(0);
        var right = event.outputBuffer.getChannelData(1);
        // Never asks the mixer for more frames than the buffer was made for.
        var frames = Math.min(left.length, _Frames);
        // The mixer fills the buffer during this call, so the copy below has to come after it.
        Module._ForgeWebMix(frames);
        // Index of the first float: a buffer at byte 4096 starts at 1024, and frame 3 has its left
        // sample at 1030 and its right one at 1031.
        var base = _Buffer >> 2;
        for (var i = 0; i < frames; ++i) {
            left[i] = HEAPF32[base + 2 * i];
            right[i] = HEAPF32[base + 2 * i + 1];
        }
    };
    node.connect(audio.context.destination);
    audio.node = node;
});

// The flag is set before the context changes state, so a touch arriving meanwhile follows the new
// state. Without an opened context this does nothing.
EM_JS(void, ForgeAudioSetHidden, (int _Hidden), {
    var audio = Module.forgeAudio;
    if (!audio) return;
    audio.hidden = !!_Hidden;
    if (_Hidden) audio.context.suspend();
    else audio.context.resume();
});

// Where the canvas is on the page (CSS pixels), for pointer positions.
EM_JS(void, ForgeCanvasRect, (double* _Out), {
    var rect = Module.canvas.getBoundingClientRect();
    HEAPF64[(_Out >> 3) + 0] = rect.left;
    HEAPF64[(_Out >> 3) + 1] = rect.top;
    HEAPF64[(_Out >> 3) + 2] = rect.width;
    HEAPF64[(_Out >> 3) + 3] = rect.height;
});

// The page shows the first frame (its loading screen goes) or a problem that stops the run.
EM_JS(void, ForgeFirstFrame, (), {
    if (Module.onFirstFrame) Module.onFirstFrame();
});
EM_JS(void, ForgeProblem, (const char* _Message), {
    if (Module.onProblem) Module.onProblem(UTF8ToString(_Message));
});

namespace Engine {

// A CSS selector used for the GL context, the canvas size and the press events. ForgeCanvasRect
// measures Module.canvas instead, so the page must make both the same element, or pointer
// positions go astray.
static constexpr const char* c_Canvas = "#forge-canvas";
// Limits the pixels to draw on very dense screens: a canvas 400 CSS pixels wide gets 800 pixels at
// a ratio of 3, not 1200.
static constexpr float c_MaxPixelRatio = 2.0f;
// Bounds the work of one animation frame, so that slow steps cannot make the next frame owe ever
// more of them.
static constexpr int c_MaxStepsPerFrame = 4;
// createScriptProcessor takes only powers of two from 256 to 16384 here.
static constexpr int c_AudioBlockFrames = 1024; // about 21 ms at 48 kHz
static constexpr size_t c_RecentFrames = 120;   // the frames ForgeWebStats describes
// Progress already saved in a browser is found under this key; with another key the game would no
// longer see it.
static constexpr const char* c_PrefsStorageKey = "forgeworks/prefs.json";
static constexpr const char* c_DamagedPrefsStorageKey = "forgeworks/prefs.damaged.json";
static constexpr const char* c_VibrationFile = "Haptics.json";

// The costs of the recent frames, in milliseconds.
class RecentCosts {
public:
    void Add(double _Milliseconds)
    {
        if (m_Values.size() < c_RecentFrames) m_Values.push_back(_Milliseconds);
        else m_Values[m_Next] = _Milliseconds;
        // Advances while the list still fills too, so after 120 values it is back at 0, where the
        // oldest one stands, and the next value replaces that.
        m_Next = (m_Next + 1) % c_RecentFrames;
    }
    // Nearest-rank percentile over a sorted copy, since sorting the ring itself would lose which
    // value is oldest. With no values yet it gives 0.
    double Percentile(double _P) const
    {
        if (m_Values.empty()) return 0.0;
        std::vector<double> sorted = m_Values;
        std::sort(sorted.begin(), sorted.end());
        // With 120 values and _P 0.5 the rank is 60 and the index 59. A _P of 0 would wrap below
        // zero, and the min on the next line then picks the largest value.
        const size_t index = static_cast<size_t>(std::ceil(_P * static_cast<double>(sorted.size()))) - 1;
        return sorted[std::min(index, sorted.size() - 1)];
    }

private:
    std::vector<double> m_Values;
    size_t m_Next = 0;
};

// The preference file of the page's (in memory, gone with the page) mirrored in the browser's
// storage: read back before the store loads it, written after every save. Without storage the
// game plays on with what it has in memory, and says so once.
class StorageMirror {
public:
    // Has to run before the Runtime is made, as the file must be in place when the preference
    // store loads it.
    explicit StorageMirror(std::filesystem::path _File) : m_File(std::move(_File))
    {
        char* saved = ForgeStorageRead(c_PrefsStorageKey);
        if (!saved) {
            ReportMissing();
            return;
        }
        const std::string text = saved;
        // Releases what ForgeStorageRead allocated with _malloc, once the text has been copied.
        std::free(saved);
        // Nothing saved yet: no file is made, so the store does not meet an empty one.
        if (text.empty()) return;
        std::error_code error;
        std::filesystem::create_directories(m_File.parent_path(), error);
        std::ofstream out(m_File, std::ios::binary | std::ios::trunc);
        out << text;
    }

    // After the store has loaded: a damaged copy it moved aside is kept in the storage too, since
    // the next save replaces the damaged text there.
    void KeepDamagedCopy(const PreferenceStore& _Store)
    {
        if (_Store.GetDamagedCopy().empty()) return;
        std::ifstream in(_Store.GetDamagedCopy(), std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        if (!ForgeStorageWrite(c_DamagedPrefsStorageKey, text.str().c_str())) ReportMissing();
        else Log::Warning(std::string("prefs: the damaged saved progress is kept in the browser's storage as ") + c_DamagedPrefsStorageKey);
    }

    // Called by the preference store's saved hook with the text to keep, which replaces the
    // earlier text under the key.
    void Saved(const std::string& _Text)
    {
        if (!ForgeStorageWrite(c_PrefsStorageKey, _Text.c_str())) ReportMissing();
    }

private:
    void ReportMissing()
    {
        if (m_Reported) return;
        m_Reported = true;
        Log::Warning("prefs: the browser keeps no storage for this page (a private window?): progress is kept only until the page closes");
    }

    std::filesystem::path m_File;
    bool m_Reported = false;
};

// Owns all that one game on the page needs. Hooks and callbacks capture its address, so it must
// stay where it was made, which the unique_ptr in s_Run ensures.
class WebRun {
public:
    WebRun(Runtime::Settings _Settings, const CommandLine& _Options, const AppHooks& _Hooks, std::optional<InputScript> _Script);
    void Start();
    bool AnimationFrame(double _Milliseconds);
    std::string Stats() const;
    std::string Interface() { return Join(m_Runtime->GetUi().DumpLines()); }
    // ForgeAudioStart runs only when there is a mixer, so m_Mixer is set by the time the audio
    // node asks. _Frames may be at most c_AudioBlockFrames, as the buffer holds two floats for
    // each of those.
    void Mix(int _Frames) { m_Mixer->Mix(m_AudioBuffer.data(), _Frames); }

    // Input from the page.
    void Touch(int _Type, const EmscriptenTouchEvent& _Event);
    void Mouse(int _Type, const EmscriptenMouseEvent& _Event);
    void Key(int _Type, const EmscriptenKeyboardEvent& _Event);
    void LetGo();
    void SetHidden(bool _Hidden);

private:
    static std::string Join(const std::vector<std::string>& _Lines);
    Vector2 PageToScreen(double _ClientX, double _ClientY) const;
    void FollowCanvasSize();
    void Render();
    void Stop(const std::string& _Problem);

    CommandLine m_Options;
    // This and the mixer are declared before m_Runtime and so are destroyed after it: the saved
    // hook and the audio service inside the runtime use them.
    std::unique_ptr<StorageMirror> m_Storage;
    std::unique_ptr<Mixer> m_Mixer;
    // The page keeps the address of these samples from Start on, so the vector must not be resized
    // afterwards.
    std::vector<float> m_AudioBuffer;
    std::unique_ptr<Runtime> m_Runtime;
    std::unique_ptr<FrameDriver> m_Driver;
    std::unique_ptr<GlRenderer> m_Renderer;
    VibrationPatterns m_Vibrations;
    EMSCRIPTEN_WEBGL_CONTEXT_HANDLE m_Context = 0;

    int m_Width = 0; // the canvas's pixels
    int m_Height = 0;
    // Refreshed by FollowCanvasSize and read by PageToScreen for each pointer event.
    double m_CanvasRect[4] = {0.0, 0.0, 1.0, 1.0}; // left, top, width, height in CSS pixels

    bool m_Hidden = false;
    bool m_Stopped = false;
    bool m_DrawThisStep = true;
    bool m_FirstFrameShown = false;
    // Negative means that there is no earlier frame to measure from, at the start and after the
    // page was hidden.
    double m_PreviousTime = -1.0; // ms, of the last animation frame
    // Can be negative by up to half a step, because rounding to the nearest step may run one
    // slightly early.
    double m_Owed = 0.0;          // seconds of game time not yet stepped

    // Mouse and touch share one pointer. While it is down, m_PointerIsTouch tells which of them
    // holds it, and m_Finger counts only when that is a touch.
    bool m_PointerDown = false;
    bool m_PointerIsTouch = false;
    long m_Finger = 0;
    // The last known position, kept so that LetGo can release the pointer without an event to take
    // one from.
    Vector2 m_PointerAt{0.0f};

    RecentCosts m_UpdateCosts;
    RecentCosts m_DrawCosts;
    // Milliseconds that Render spent within the current step, taken off that step's update cost.
    double m_DrawingThisFrame = 0.0;
};

// The one run, reached from here by the C callbacks, which cannot capture anything. It stays null
// until the constructor has finished, so they all test it first.
static std::unique_ptr<WebRun> s_Run;

// Throws when WebGL 2 is not to be had or a part fails to load; StartWebRun then shows the problem
// on the page.
WebRun::WebRun(Runtime::Settings _Settings, const CommandLine& _Options, const AppHooks& _Hooks, std::optional<InputScript> _Script)
    : m_Options(_Options), m_Vibrations(VibrationPatterns::Load(_Settings.assetsDirectory, c_VibrationFile))
{
    const std::filesystem::path prefsFile = _Settings.dataDirectory / "prefs.json";
    m_Storage = std::make_unique<StorageMirror>(prefsFile);

    // The mixer runs at the output's rate; without Web Audio the game plays silently.
    const int sampleRate = ForgeAudioOpen();
    if (sampleRate > 0) {
        m_Mixer = std::make_unique<Mixer>(sampleRate);
        // Two floats for each frame, left and right.
        m_AudioBuffer.assign(static_cast<size_t>(c_AudioBlockFrames) * 2, 0.0f);
    } else {
        Log::Warning("sound: this browser has no Web Audio; the game plays silently");
    }

    // The store's file was restored above, and everything below hangs its hooks on this runtime.
    m_Runtime = std::make_unique<Runtime>(_Settings);
    Runtime& runtime = *m_Runtime;
    m_Storage->KeepDamagedCopy(runtime.GetPrefs());
    runtime.GetPrefs().SetSavedHook([this](const std::string& _Text) { m_Storage->Saved(_Text); });
    runtime.GetHaptics().SetMotor([this](HapticType _Type) {
        const std::vector<int>& pattern = m_Vibrations.Get(_Type);
        ForgeVibrate(pattern.data(), static_cast<int>(pattern.size()));
    });
    if (m_Mixer) {
        runtime.SetAudio(std::make_unique<MixingAudio>(runtime.GetAssets(), [&runtime] { return runtime.GetWorld().GetTimeExact(); }, _Settings.seed, *m_Mixer));
    }

    EmscriptenWebGLContextAttributes attributes;
    emscripten_webgl_init_context_attributes(&attributes);
    attributes.majorVersion = 2;
    attributes.minorVersion = 0;
    attributes.alpha = EM_FALSE;
    attributes.depth = EM_TRUE;
    attributes.stencil = EM_TRUE;
    attributes.antialias = EM_FALSE; // the renderer multisamples its own frame
    attributes.preserveDrawingBuffer = EM_FALSE;
    attributes.powerPreference = EM_WEBGL_POWER_PREFERENCE_HIGH_PERFORMANCE;
    m_Context = emscripten_webgl_create_context(c_Canvas, &attributes);
    if (m_Context <= 0) throw EngineError("this browser cannot draw with WebGL 2");
    // The renderer made further down issues its GL calls to whichever context is current.
    emscripten_webgl_make_context_current(m_Context);
    // Gives the world its screen size before the scene loads, so the scene never starts with a
    // size that does not match the canvas.
    FollowCanvasSize();

    if (m_Options.scene.empty()) runtime.LoadScene(0);
    else runtime.LoadScene(m_Options.scene);
    m_Driver = std::make_unique<FrameDriver>(runtime, m_Options, std::move(_Script));
    if (_Hooks.frameLabel) m_Driver->SetFrameLabel(_Hooks.frameLabel);
    // The hook runs with the scene loaded and the driver made, but before there is a renderer.
    if (_Hooks.beginRun) _Hooks.beginRun(runtime, *m_Driver);

    m_Renderer = std::make_unique<GlRenderer>(runtime.GetWorld());
    runtime.SetRenderCallback([this] { Render(); });
    Log::Debug("render backend: browser " + std::to_string(m_Width) + "x" + std::to_string(m_Height) + ", WebGL 2 on " + GlRenderer::DriverName());
}

std::string WebRun::Join(const std::vector<std::string>& _Lines)
{
    std::string text;
    for (const std::string& line : _Lines) text += line + "\n";
    return text;
}

// Keeps the canvas's pixels in line with its size on the page and tells the world. A canvas of
// 360x640 CSS pixels at a ratio of 3, capped to 2, becomes 720x1280.
void WebRun::FollowCanvasSize()
{
    ForgeCanvasRect(m_CanvasRect);
    const float ratio = std::min(static_cast<float>(emscripten_get_device_pixel_ratio()), c_MaxPixelRatio);
    // At least 1, since a canvas that is not laid out measures 0.
    const int width = std::max(1, static_cast<int>(std::lround(m_CanvasRect[2] * ratio)));
    const int height = std::max(1, static_cast<int>(std::lround(m_CanvasRect[3] * ratio)));
    // Setting a canvas's size clears it even when the size is the same. The rectangle was read
    // before this test because the canvas can move without changing size.
    if (width == m_Width && height == m_Height) return;
    m_Width = width;
    m_Height = height;
    emscripten_set_canvas_element_size(c_Canvas, width, height);
    m_Runtime->GetWorld().SetScreenSize(width, height);
}

// For a canvas at (100, 50) of 400x800 CSS pixels and 800x1600 real ones, the page point (200,
// 250) lies a quarter in and a quarter down, which gives (200, 1200). Points off the canvas give
// values outside the screen, as happens in a drag; the divisors are kept at 1 or more against an
// empty rectangle.
Vector2 WebRun::PageToScreen(double _ClientX, double _ClientY) const
{
    // Screen pixels have their origin at the bottom left.
    const double x = (_ClientX - m_CanvasRect[0]) / std::max(1.0, m_CanvasRect[2]) * m_Width;
    const double y = (1.0 - (_ClientY - m_CanvasRect[1]) / std::max(1.0, m_CanvasRect[3])) * m_Height;
    return {static_cast<float>(x), static_cast<float>(y)};
}

void WebRun::Start()
{
    if (m_Mixer) ForgeAudioStart(m_AudioBuffer.data(), c_AudioBlockFrames);
    // The browser repeats the call until it gets EM_FALSE, which is how a stopped run ends the
    // loop.
    emscripten_request_animation_frame_loop([](double _Time, void*) -> EM_BOOL { return s_Run && s_Run->AnimationFrame(_Time) ? EM_TRUE : EM_FALSE; },
                                            nullptr);
}

// Returns whether the browser should call again. A hidden page keeps the loop but runs no steps.
bool WebRun::AnimationFrame(double _Milliseconds)
{
    if (m_Stopped) return false;
    if (m_Hidden) {
        // Forgetting the time keeps the hidden period out of the next frame, which then counts as
        // exactly one step.
        m_PreviousTime = -1.0;
        return true;
    }
    const double elapsed = m_PreviousTime < 0.0 ? m_Options.deltaTime : (_Milliseconds - m_PreviousTime) / 1000.0;
    m_PreviousTime = _Milliseconds;

    int steps = 0;
    if (m_Options.stepsPerFrame > 0) {
        steps = static_cast<int>(m_Options.stepsPerFrame);
    } else {
        // Steps to the nearest whole one, so that a display at the step's own rate runs one a
        // frame whatever the jitter; a long gap (a stall, a debugger) is dropped, never caught up.
        m_Owed += std::min(elapsed, static_cast<double>(FrameClock::c_MaxFrameTime));
        // With a step of 1/60 s, a 20 ms frame owes 1.2 steps and runs 1, leaving 0.2; the next
        // owes 1.4 and runs 1, leaving 0.4; the third owes 1.6 and runs 2, leaving -0.4.
        steps = std::min(c_MaxStepsPerFrame, static_cast<int>(std::floor(m_Owed / m_Options.deltaTime + 0.5)));
        m_Owed -= steps * static_cast<double>(m_Options.deltaTime);
        // If more than another full frame of steps is still owed after the limit, the backlog is
        // dropped.
        if (m_Owed > c_MaxStepsPerFrame * static_cast<double>(m_Options.deltaTime)) m_Owed = 0.0;
    }
    if (steps == 0) return true;

    // Done only on a frame that steps, because a size change clears the canvas and the last step
    // can then draw it anew.
    FollowCanvasSize();
    try {
        for (int step = 0; step < steps; ++step) {
            if (m_Driver->IsDone()) {
                Stop("");
                return false;
            }
            // Only the last step of several is drawn, as the pictures of the earlier ones would
            // never be seen.
            m_DrawThisStep = step == steps - 1;
            m_DrawingThisFrame = 0.0;
            const double start = emscripten_get_now();
            m_Driver->Step(m_Options.deltaTime);
            // Drawing runs inside Step, so its time is taken off: 9 ms in all with 5 ms of drawing
            // counts as 4 ms of update.
            m_UpdateCosts.Add(emscripten_get_now() - start - m_DrawingThisFrame);
        }
    } catch (const AssetError& error) {
        Stop(std::string("data error: ") + error.what());
        return false;
    } catch (const std::exception& error) {
        Stop(std::string("error: ") + error.what());
        return false;
    }
    if (m_Runtime->GetWorld().IsQuitRequested()) Stop("");
    if (!m_FirstFrameShown && !m_Stopped) {
        m_FirstFrameShown = true;
        ForgeFirstFrame();
    }
    return !m_Stopped;
}

// Called back by the runtime within a step. The driver is given the cost in seconds, while the
// figures kept here are in milliseconds.
void WebRun::Render()
{
    if (!m_DrawThisStep) return;
    const double start = emscripten_get_now();
    m_Renderer->RenderFrame(m_Width, m_Height);
    const double cost = emscripten_get_now() - start;
    m_DrawingThisFrame += cost;
    m_DrawCosts.Add(cost);
    m_Driver->NoteDrawing(cost / 1000.0);
}

// An empty _Problem is a normal end; otherwise the text goes to stderr and to the page. The run
// object stays alive, so the page can still ask for its figures.
void WebRun::Stop(const std::string& _Problem)
{
    m_Stopped = true;
    LetGo();
    if (m_Mixer) m_Mixer->StopAll();
    if (_Problem.empty()) return;
    std::fprintf(stderr, "forge: %s\n", _Problem.c_str());
    ForgeProblem(_Problem.c_str());
}

std::string WebRun::Stats() const
{
    char text[320];
    std::snprintf(text, sizeof(text),
                  "{\"frame\": %lld, \"updateP50\": %.3f, \"updateP95\": %.3f, \"drawP50\": %.3f, \"drawP95\": %.3f, \"width\": %d, \"height\": %d, "
                  "\"stepsPerFrame\": %lld, \"hidden\": %s}",
                  static_cast<long long>(m_Driver->GetFramesRun()), m_UpdateCosts.Percentile(0.5), m_UpdateCosts.Percentile(0.95),
                  m_DrawCosts.Percentile(0.5), m_DrawCosts.Percentile(0.95), m_Width, m_Height, static_cast<long long>(m_Options.stepsPerFrame),
                  m_Hidden ? "true" : "false");
    return text;
}

void WebRun::Touch(int _Type, const EmscriptenTouchEvent& _Event)
{
    InputState& input = m_Runtime->GetInput();
    for (int i = 0; i < _Event.numTouches; ++i) {
        const EmscriptenTouchPoint& touch = _Event.touches[i];
        // The event also lists fingers that rest unmoved, which have nothing to report.
        if (!touch.isChanged) continue;
        const Vector2 position = PageToScreen(static_cast<double>(touch.clientX), static_cast<double>(touch.clientY));
        if (_Type == EMSCRIPTEN_EVENT_TOUCHSTART) {
            // The first finger down is the pointer until it lifts; other fingers are ignored.
            if (m_PointerDown) continue;
            m_PointerDown = true;
            m_PointerIsTouch = true;
            m_Finger = touch.identifier;
            m_PointerAt = position;
            input.PushPointerDown(position);
        } else if (m_PointerDown && m_PointerIsTouch && touch.identifier == m_Finger) {
            m_PointerAt = position;
            if (_Type == EMSCRIPTEN_EVENT_TOUCHMOVE) {
                input.PushPointerMove(position);
            } else {
                // Lifted, or cancelled (the system took the touch): either way the finger is gone.
                m_PointerDown = false;
                input.PushPointerUp(position);
            }
        }
    }
}

// A press counts only for the main button and while nothing else holds the pointer. Moves pass
// without a press too, unless a finger is down.
void WebRun::Mouse(int _Type, const EmscriptenMouseEvent& _Event)
{
    InputState& input = m_Runtime->GetInput();
    const Vector2 position = PageToScreen(static_cast<double>(_Event.clientX), static_cast<double>(_Event.clientY));
    if (_Type == EMSCRIPTEN_EVENT_MOUSEDOWN) {
        if (_Event.button != 0 || m_PointerDown) return;
        m_PointerDown = true;
        m_PointerIsTouch = false;
        m_PointerAt = position;
        input.PushPointerDown(position);
    } else if (_Type == EMSCRIPTEN_EVENT_MOUSEUP) {
        // The release must belong to a press the mouse made itself, so a finger's hold is not
        // ended by it, nor is a pointer released twice after LetGo.
        if (_Event.button != 0 || !m_PointerDown || m_PointerIsTouch) return;
        m_PointerDown = false;
        input.PushPointerUp(position);
    } else if (!m_PointerIsTouch || !m_PointerDown) {
        m_PointerAt = position;
        input.PushPointerMove(position);
    }
}

// The names stand for places on the keyboard, not for the letters printed there: the key marked A
// on a French layout reports KeyQ. Names not handled give NONE.
static KeyCode KeyFromPage(const std::string& _Code)
{
    if (_Code.size() == 4 && _Code.compare(0, 3, "Key") == 0 && _Code[3] >= 'A' && _Code[3] <= 'Z') {
        // KeyC becomes A + 2, which relies on the letters following one another in KeyCode; the
        // digits below need the same.
        return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (_Code[3] - 'A'));
    }
    if (_Code.size() == 6 && _Code.compare(0, 5, "Digit") == 0 && _Code[5] >= '0' && _Code[5] <= '9') {
        return static_cast<KeyCode>(static_cast<int>(KeyCode::ALPHA0) + (_Code[5] - '0'));
    }
    if (_Code == "Space") return KeyCode::SPACE;
    if (_Code == "Enter" || _Code == "NumpadEnter") return KeyCode::RETURN;
    if (_Code == "Escape") return KeyCode::ESCAPE;
    if (_Code == "Backspace") return KeyCode::BACKSPACE;
    if (_Code == "Tab") return KeyCode::TAB;
    if (_Code == "ArrowUp") return KeyCode::UP;
    if (_Code == "ArrowDown") return KeyCode::DOWN;
    if (_Code == "ArrowLeft") return KeyCode::LEFT;
    if (_Code == "ArrowRight") return KeyCode::RIGHT;
    return KeyCode::NONE;
}

void WebRun::Key(int _Type, const EmscriptenKeyboardEvent& _Event)
{
    const KeyCode key = KeyFromPage(_Event.code);
    if (key == KeyCode::NONE) return;
    if (_Type == EMSCRIPTEN_EVENT_KEYDOWN) {
        // A held key repeats its event, and only the first one is passed on.
        if (!_Event.repeat) m_Runtime->GetInput().PushKeyDown(key);
    } else {
        m_Runtime->GetInput().PushKeyUp(key);
    }
}

// Ends a press whose release may never arrive, because the window lost focus, the page was hidden
// or the run stopped. If the release does come later it finds no pointer down and is ignored.
void WebRun::LetGo()
{
    if (!m_PointerDown) return;
    m_PointerDown = false;
    m_Runtime->GetInput().PushPointerUp(m_PointerAt);
}

void WebRun::SetHidden(bool _Hidden)
{
    if (_Hidden == m_Hidden) return;
    m_Hidden = _Hidden;
    if (_Hidden) LetGo();
    if (m_Mixer) ForgeAudioSetHidden(_Hidden ? 1 : 0);
}

static void ListenToThePage()
{
    const auto touch = [](int _Type, const EmscriptenTouchEvent* _Event, void*) -> EM_BOOL {
        if (s_Run) s_Run->Touch(_Type, *_Event);
        return EM_TRUE; // no scrolling, zooming or mouse events made up from the touch
    };
    emscripten_set_touchstart_callback(c_Canvas, nullptr, EM_FALSE, touch);
    emscripten_set_touchmove_callback(c_Canvas, nullptr, EM_FALSE, touch);
    emscripten_set_touchend_callback(c_Canvas, nullptr, EM_FALSE, touch);
    emscripten_set_touchcancel_callback(c_Canvas, nullptr, EM_FALSE, touch);
    const auto mouse = [](int _Type, const EmscriptenMouseEvent* _Event, void*) -> EM_BOOL {
        if (s_Run) s_Run->Mouse(_Type, *_Event);
        // Leaves the browser's own handling in place, unlike for touches.
        return EM_FALSE;
    };
    // Only a press on the canvas starts a pointer, so clicks elsewhere on the page do not reach
    // the game.
    emscripten_set_mousedown_callback(c_Canvas, nullptr, EM_FALSE, mouse);
    // Moves and the release anywhere on the page: a drag may leave the canvas.
    emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_FALSE, mouse);
    emscripten_set_mousemove_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_FALSE, mouse);
    const auto key = [](int _Type, const EmscriptenKeyboardEvent* _Event, void*) -> EM_BOOL {
        if (s_Run) s_Run->Key(_Type, *_Event);
        return EM_FALSE;
    };
    emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_FALSE, key);
    emscripten_set_keyup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_FALSE, key);
    emscripten_set_blur_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_FALSE, [](int, const EmscriptenFocusEvent*, void*) -> EM_BOOL {
        if (s_Run) s_Run->LetGo();
        return EM_FALSE;
    });
    emscripten_set_visibilitychange_callback(nullptr, EM_FALSE, [](int, const EmscriptenVisibilityChangeEvent* _Event, void*) -> EM_BOOL {
        if (s_Run) s_Run->SetHidden(_Event->hidden != 0);
        return EM_FALSE;
    });
}

// Returns 0 as soon as the loop is set up, not when the game ends, and 2 outside a page. A failure
// while building is shown on the page and then thrown on to the caller.
int StartWebRun(Runtime::Settings _Settings, const CommandLine& _Options, const AppHooks& _Hooks, std::optional<InputScript> _Script)
{
    if (!ForgeInPage()) {
        std::fprintf(stderr, "forge: the WebAssembly build plays in a page (tools/serve.sh), or here with --headless\n");
        return 2;
    }
    try {
        s_Run = std::make_unique<WebRun>(std::move(_Settings), _Options, _Hooks, std::move(_Script));
    } catch (const AssetError& error) {
        ForgeProblem((std::string("data error: ") + error.what()).c_str());
        throw;
    } catch (const std::exception& error) {
        ForgeProblem(error.what());
        throw;
    }
    ListenToThePage();
    EmscriptenVisibilityChangeEvent visibility;
    // The event reports changes only, so a page opened in a background tab has to be asked for its
    // state once.
    if (emscripten_get_visibility_status(&visibility) == EMSCRIPTEN_RESULT_SUCCESS && visibility.hidden) s_Run->SetHidden(true);
    s_Run->Start();
    return 0;
}

} // namespace Engine

// For the page: the figures of the run and the visible interface, as JSON and as text.
extern "C" {
EMSCRIPTEN_KEEPALIVE const char* ForgeWebStats()
{
    // Static so that the text outlives the call; the pointer holds until the next call replaces
    // the text.
    static std::string text;
    text = Engine::s_Run ? Engine::s_Run->Stats() : std::string("null");
    return text.c_str();
}

EMSCRIPTEN_KEEPALIVE const char* ForgeWebInterface()
{
    static std::string text;
    text = Engine::s_Run ? Engine::s_Run->Interface() : std::string();
    return text.c_str();
}

// The name is fixed by the audio node's callback, which calls it for each block.
EMSCRIPTEN_KEEPALIVE void ForgeWebMix(int _Frames)
{
    if (Engine::s_Run) Engine::s_Run->Mix(_Frames);
}
}
