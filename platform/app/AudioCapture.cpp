#include "platform/app/AudioCapture.h"
#include "platform/audio/Mixer.h"
#include "platform/audio/WavWriter.h"

#include <algorithm>
#include <cmath>

namespace Engine {

static constexpr int c_ChunkFrames = 1024;

AudioCapture::AudioCapture(Mixer& _Mixer, const std::filesystem::path& _File)
    : m_Mixer(_Mixer), m_Writer(std::make_unique<WavWriter>(_File, _Mixer.GetSampleRate(), 2)), m_Buffer(2 * c_ChunkFrames)
{
}

AudioCapture::~AudioCapture() = default;

void AudioCapture::Advance(double _Seconds)
{
    m_Time += std::max(0.0, _Seconds);
    // Whole frames up to the run's time so far, so that no fraction is lost between frames.
    const auto due = static_cast<int64_t>(std::llround(m_Time * m_Mixer.GetSampleRate()));
    while (m_Frames < due) {
        const int count = static_cast<int>(std::min<int64_t>(c_ChunkFrames, due - m_Frames));
        m_Mixer.Mix(m_Buffer.data(), count);
        m_Writer->Write(m_Buffer.data(), count);
        m_Frames += count;
    }
}

void AudioCapture::Close() { m_Writer->Close(); }

} // namespace Engine
