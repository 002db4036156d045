#pragma once
// A decoded sound: float samples in -1..1, one or two channels interleaved, at the rate the file
// was made at. Loaded from Ogg Vorbis files under the assets ("Sounds/HammerHit.ogg") and kept
// for the whole run, like every asset; the mixer plays it at any pitch and output rate.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace Engine {

class AudioClip {
public:
    static constexpr int c_MinSampleRate = 8000;
    static constexpr int c_MaxSampleRate = 192000;

    // _Samples holds _Channels values per frame. Throws EngineError for anything but one or two
    // channels, a rate outside c_MinSampleRate..c_MaxSampleRate or a sample count that is not a
    // whole number of frames.
    AudioClip(int _SampleRate, int _Channels, std::vector<float> _Samples);

    // Decodes an Ogg Vorbis file. A missing, damaged or unplayable file is an AssetError naming
    // _AssetPath.
    static std::shared_ptr<AudioClip> LoadVorbis(const std::filesystem::path& _FullPath, const std::string& _AssetPath);
    static std::shared_ptr<AudioClip> DecodeVorbis(const std::vector<uint8_t>& _Bytes, const std::string& _AssetPath);

    int GetSampleRate() const { return m_SampleRate; }
    int GetChannels() const { return m_Channels; }
    size_t GetFrameCount() const { return m_Samples.size() / static_cast<size_t>(m_Channels); }
    float GetLength() const { return static_cast<float>(GetFrameCount()) / static_cast<float>(m_SampleRate); }
    // The value of _Channel (0 or 1; a mono clip gives its one channel for both) at _Frame.
    float Sample(size_t _Frame, int _Channel) const
    {
        return m_Samples[_Frame * static_cast<size_t>(m_Channels) + static_cast<size_t>(_Channel < m_Channels ? _Channel : 0)];
    }
    const std::vector<float>& GetSamples() const { return m_Samples; }

private:
    int m_SampleRate;
    int m_Channels;
    std::vector<float> m_Samples;
};

} // namespace Engine
