#pragma once
// Drives frames for every backend: feeds the input script, runs the frame, measures it, and
// knows when the run is over. A backend calls Step once per frame and never loops inside it,
// so that a browser build can hand it to the page's animation callback.

#include "platform/app/CommandLine.h"
#include "platform/input/InputScript.h"

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace Engine {

class AudioCapture;
class Runtime;

class FrameDriver {
public:
    // _Script: the parsed --input script, if any.
    FrameDriver(Runtime& _Runtime, const CommandLine& _Options, std::optional<InputScript> _Script);

    // Taps of the input script go to the centre of the visible interface element of that name
    // (UiSystem::LocateElement) unless another locator is set.
    void SetElementLocator(InputScript::ElementLocator _Locator) { m_Locator = std::move(_Locator); }
    // What the frame being run is part of, asked after its update (AppHooks::frameLabel).
    void SetFrameLabel(std::function<std::string()> _Label) { m_Label = std::move(_Label); }
    std::string GetFrameLabel() const { return m_Label ? m_Label() : std::string(); }
    // --audio-out: each frame's sound is written after the frame.
    void SetAudioCapture(AudioCapture* _Capture) { m_AudioCapture = _Capture; }
    // One frame: script events due now, then the runtime's frame, its sound (--audio-out), then
    // the interface dump if one was asked for this frame (--ui-dump).
    void Step(float _DeltaTime);
    bool IsDone() const;
    int64_t GetFramesRun() const { return m_FramesRun; }
    // A drawing backend tells how long the frame being stepped spent drawing; the update cost
    // leaves it out.
    void NoteDrawing(double _Seconds) { m_DrawingThisFrame += _Seconds; }

    // Over the frames from --stats-from on: "frames 600  update p50 0.004 ms  p99 ...  max ...",
    // then, headless, "simulation 123456 fps" (frames per second of update alone). A drawing
    // backend prints the whole frames' figures itself.
    std::string FormatStats() const;

private:
    Runtime& m_Runtime;
    std::optional<int64_t> m_FrameLimit;
    std::optional<InputScript> m_Script;
    InputScript::ElementLocator m_Locator;
    std::function<std::string()> m_Label;
    AudioCapture* m_AudioCapture = nullptr;
    std::vector<int64_t> m_UiDumps;
    bool m_Stats = false;
    int64_t m_StatsFrom = 0;
    bool m_Progress = false;
    bool m_Drawing; // a backend draws the frames
    double m_DrawingThisFrame = 0.0;
    int64_t m_FramesRun = 0;
    // Seconds of wall time per RunFrame, drawing left out, of the frames --stats counts: only
    // kept when asked for, or a long run would grow by every frame.
    std::vector<double> m_FrameCosts;
};

} // namespace Engine
