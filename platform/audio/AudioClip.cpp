/*
 * Turns Ogg Vorbis bytes into a checked clip of interleaved float samples. LoadVorbis reads the
 * whole file into memory and hands it to DecodeVorbis, which pulls blocks from the stb decoder and
 * gives the gathered samples to the constructor. The constructor enforces the channel count, rate
 * and whole frames, and DecodeVorbis rethrows its EngineError as an AssetError that carries the
 * asset path.
 */
#include "platform/audio/AudioClip.h"
#include "platform/core/Errors.h"

// The decoder's code comes from the system's stb library on the desktop; only its declarations
// are read here.
#define STB_VORBIS_HEADER_ONLY
#include <stb/stb_vorbis.h>

#include <climits>
#include <fstream>
#include <iterator>

namespace Engine {

AudioClip::AudioClip(int _SampleRate, int _Channels, std::vector<float> _Samples)
    : m_SampleRate(_SampleRate), m_Channels(_Channels), m_Samples(std::move(_Samples))
{
    // This check has to come before the modulo below, which would divide by zero for a sound with
    // no channels.
    if (m_Channels != 1 && m_Channels != 2) throw EngineError("a sound has " + std::to_string(m_Channels) + " channels; only mono and stereo play");
    if (m_SampleRate < c_MinSampleRate || m_SampleRate > c_MaxSampleRate) {
        throw EngineError("a sound's rate of " + std::to_string(m_SampleRate) + " Hz is outside " + std::to_string(c_MinSampleRate) + ".." +
                          std::to_string(c_MaxSampleRate));
    }
    // With two channels, 7 samples leave a remainder of 1 and are refused, while 8 make 4 frames.
    if (m_Samples.size() % static_cast<size_t>(m_Channels) != 0) throw EngineError("a stereo sound ends half way through a frame");
}

std::shared_ptr<AudioClip> AudioClip::LoadVorbis(const std::filesystem::path& _FullPath, const std::string& _AssetPath)
{
    std::ifstream file(_FullPath, std::ios::binary);
    if (!file) throw AssetError(_AssetPath, "", "the sound file cannot be opened");
    const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    if (file.bad()) throw AssetError(_AssetPath, "", "the sound file cannot be read");
    return DecodeVorbis(bytes, _AssetPath);
}

std::shared_ptr<AudioClip> AudioClip::DecodeVorbis(const std::vector<uint8_t>& _Bytes, const std::string& _AssetPath)
{
    // The decoder takes the length as an int, so a larger buffer is refused before the cast below
    // could change its size.
    if (_Bytes.empty() || _Bytes.size() > static_cast<size_t>(INT_MAX)) throw AssetError(_AssetPath, "", "not an Ogg Vorbis sound (" + std::to_string(_Bytes.size()) + " bytes)");
    int error = 0;
    stb_vorbis* decoder = stb_vorbis_open_memory(_Bytes.data(), static_cast<int>(_Bytes.size()), &error, nullptr);
    if (!decoder) throw AssetError(_AssetPath, "", "not an Ogg Vorbis sound (decoder error " + std::to_string(error) + ")");
    const stb_vorbis_info info = stb_vorbis_get_info(decoder);
    std::vector<float> samples;
    if (info.channels == 1 || info.channels == 2) {
        float block[4096];
        // The block holds 2048 stereo frames or 4096 mono ones, so it ends on a whole frame either
        // way.
        const int framesPerBlock = static_cast<int>(std::size(block)) / info.channels;
        while (true) {
            // The room is given in floats but the result counts frames, which is why the append
            // multiplies by the channel count again.
            const int frames = stb_vorbis_get_samples_float_interleaved(decoder, info.channels, block, framesPerBlock * info.channels);
            if (frames <= 0) break;
            samples.insert(samples.end(), block, block + static_cast<size_t>(frames) * static_cast<size_t>(info.channels));
        }
    }
    // A stream cut short stops the decoder early without a word; the error it leaves says so.
    const int decodeError = stb_vorbis_get_error(decoder);
    // The decoder is closed ahead of the checks that throw, so no error path leaks it; its error
    // code has to be fetched before this.
    stb_vorbis_close(decoder);
    if (info.channels != 1 && info.channels != 2) throw AssetError(_AssetPath, "", "the sound has " + std::to_string(info.channels) + " channels; only mono and stereo play");
    if (decodeError != VORBIS__no_error && decodeError != VORBIS_need_more_data) {
        throw AssetError(_AssetPath, "", "the sound is damaged (decoder error " + std::to_string(decodeError) + ")");
    }
    if (samples.empty()) throw AssetError(_AssetPath, "", "the sound holds no samples");
    // The channel count is known to be 1 or 2 by now, so this mainly catches a sample rate outside
    // the clip's limits.
    try {
        return std::make_shared<AudioClip>(static_cast<int>(info.sample_rate), info.channels, std::move(samples));
    } catch (const EngineError& problem) {
        throw AssetError(_AssetPath, "", problem.what());
    }
}

} // namespace Engine
