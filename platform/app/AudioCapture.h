#pragma once
// --audio-out: the mixer's output of a run written to a WAV file, frame by frame, as much sound
// as each frame's time step covers. Headless and offscreen runs have a fixed step, so the file
// is the same for the same seed and script.

#include <filesystem>
#include <memory>
#include <vector>

namespace Engine {

class Mixer;
class WavWriter;

class AudioCapture {
public:
    // Throws EngineError when the file cannot be created.
    AudioCapture(Mixer& _Mixer, const std::filesystem::path& _File);
    ~AudioCapture();
    AudioCapture(const AudioCapture&) = delete;
    AudioCapture& operator=(const AudioCapture&) = delete;

    // Mixes and writes the sound of the next _Seconds of the run.
    void Advance(double _Seconds);
    // Finishes the file; throws EngineError when that fails.
    void Close();

private:
    Mixer& m_Mixer;
    std::unique_ptr<WavWriter> m_Writer;
    std::vector<float> m_Buffer;
    double m_Time = 0.0;
    int64_t m_Frames = 0;
};

} // namespace Engine
