#pragma once
// Writes float stereo frames to a WAV file (32-bit IEEE float samples, so that what the mixer
// made, overs included, is kept as it was). The header's sizes are filled in by Close, which the
// destructor calls too.

#include <cstdint>
#include <filesystem>
#include <fstream>

namespace Engine {

class WavWriter {
public:
    // Throws EngineError when the file cannot be created.
    WavWriter(const std::filesystem::path& _File, int _SampleRate, int _Channels);
    ~WavWriter();
    WavWriter(const WavWriter&) = delete;
    WavWriter& operator=(const WavWriter&) = delete;

    // _FrameCount frames of interleaved samples. Throws EngineError when the disk refuses them.
    void Write(const float* _Samples, int64_t _FrameCount);
    // Finishes the header; throws EngineError when that fails. Writing after Close is an error.
    void Close();
    int64_t GetFramesWritten() const { return m_Frames; }

private:
    void WriteHeader();

    std::filesystem::path m_Path;
    std::ofstream m_File;
    int m_SampleRate;
    int m_Channels;
    int64_t m_Frames = 0;
};

} // namespace Engine
