#pragma once
// Drives frames for every backend: feeds the input script, runs the frame, measures it, and
// knows when the run is over. A backend calls Step once per frame and never loops inside it,
// so that a browser build can hand it to the page's animation callback.

#include "platform/app/CommandLine.h"
#include "platform/input/InputScript.h"

#include <chrono>
#include <filesystem>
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
    // What the frame being run is part of, asked after its update (AppHooks::frameLabel).
    void SetFrameLabel(std::function<std::string()> _Label) { m_Label = std::move(_Label); }
    std::string GetFrameLabel() const { return m_Label ? m_Label() : std::string(); }
    // --audio-out: each frame's sound is written after the frame.
    void SetAudioCapture(AudioCapture* _Capture) { m_AudioCapture = _Capture; }
    // A source of input of another layer's (the game's autoplay): before every frame, after the
    // script, it pushes its events into the input as a backend does.
    using InputSource = std::function<void(InputState& _Input)>;
    void AddInputSource(InputSource _Source) { m_Sources.push_back(std::move(_Source)); }
    // Sees the events every frame is about to sample, whoever pushed them (--record).
    using InputObserver = std::function<void(int64_t _Frame, const std::vector<InputEvent>& _Events)>;
    void SetInputObserver(InputObserver _Observer) { m_Observer = std::move(_Observer); }
    // A screenshot of the frame being run (or, between frames, of the next one), for a drawing
    // backend, into _File (its folder made if needed); a headless run has none to give and says
    // so once.
    void RequestScreenshot(std::filesystem::path _File);
    // The requests a drawing backend takes as it draws a frame.
    std::vector<std::filesystem::path> TakeScreenshotRequests();
    // One frame: script events due now, the input sources', then the runtime's frame, its sound
    // (--audio-out), then the interface dump if one was asked for this frame (--ui-dump).
    void Step(float _DeltaTime);
    bool IsDone() const;
    int64_t GetFramesRun() const { return m_FramesRun; }
    // A drawing backend tells how long the frame being stepped spent drawing; the update cost
    // leaves it out.
    void NoteDrawing(double _Seconds) { m_DrawingThisFrame += _Seconds; }

    // Over the frames from --stats-from on: "frames 600  update p50 0.004 ms  p99 ...  max ...",
    // then, headless, "simulation 123456 fps" (frames per second of update alone). With frame
    // labels, a line per label follows in the order the labels came, "  POURING  frames 415
    // update p50 ...", and then the speed against real time: "game time 63.2 s in 0.215 s of
    // updates: 294x real time" (headless) or "... in 20.5 s of frames: 3.08x real time" (drawing:
    // the frames with their drawing, not the waits between them). A drawing backend prints the
    // whole frames' own figures itself.
    std::string FormatStats() const;

private:
    Runtime& m_Runtime;
    std::optional<int64_t> m_FrameLimit;
    std::optional<InputScript> m_Script;
    InputScript::ElementLocator m_Locator;
    std::function<std::string()> m_Label;
    AudioCapture* m_AudioCapture = nullptr;
    std::vector<InputSource> m_Sources;
    InputObserver m_Observer;
    std::vector<std::filesystem::path> m_ScreenshotRequests;
    bool m_ToldNoScreenshots = false;
    std::vector<int64_t> m_UiDumps;
    bool m_Stats = false;
    int64_t m_StatsFrom = 0;
    bool m_Progress = false;
    bool m_Drawing; // a backend draws the frames
    double m_DrawingThisFrame = 0.0;
    int64_t m_FramesRun = 0;
    // Of the frames --stats counts, only kept when asked for (a long run would grow by every
    // frame): seconds of wall time per RunFrame, drawing left out; the same with the drawing;
    // the game time each stepped; the index of each one's label in m_Labels, the labels in the
    // order they came.
    std::vector<double> m_FrameCosts;
    std::vector<double> m_FrameWalls;
    std::vector<float> m_FrameTimes;
    std::vector<uint16_t> m_FrameLabels;
    std::vector<std::string> m_Labels;
};

} // namespace Engine
