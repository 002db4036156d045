/*
 * Mixes the playing clips into one stereo stream. Play claims a slot in the fixed voice table,
 * Stop only turns a voice's fade downwards, and Mix advances the voices and frees the slots of
 * those that finish. Resetting a slot to a default Voice both marks it free and drops its hold on
 * the clip. FindVoice, FreeSlot and MixVoice take no lock themselves and rely on the caller
 * holding m_Lock.
 */
#include "platform/audio/Mixer.h"
#include "platform/audio/AudioClip.h"

#include <algorithm>
#include <cmath>

namespace Engine {

Mixer::Mixer(int _SampleRate, int _MaxVoices) : m_SampleRate(std::max(1, _SampleRate)), m_Voices(static_cast<size_t>(std::max(1, _MaxVoices))) {}

Mixer::Voice* Mixer::FindVoice(VoiceId _Voice)
{
    // Free slots carry id 0, so a search for 0 would otherwise return one as if it were playing.
    if (_Voice == 0) return nullptr;
    for (Voice& voice : m_Voices) {
        if (voice.id == _Voice) return &voice;
    }
    return nullptr;
}

const Mixer::Voice* Mixer::FindVoice(VoiceId _Voice) const { return const_cast<Mixer*>(this)->FindVoice(_Voice); }

Mixer::Voice* Mixer::FreeSlot()
{
    Voice* oldest = nullptr;
    double oldestTime = -1.0;
    for (Voice& voice : m_Voices) {
        if (voice.id == 0) return &voice;
        if (voice.loop) continue;
        // Dividing by the step gives output frames, so pitch does not distort the age: position
        // 1000 at step 2 is 500 frames, younger than position 800 at step 1.
        const double playedFor = voice.position / voice.step;
        if (playedFor > oldestTime) {
            oldestTime = playedFor;
            oldest = &voice;
        }
    }
    return oldest;
}

Mixer::VoiceId Mixer::Play(std::shared_ptr<const AudioClip> _Clip, float _Volume, float _Pitch, bool _Loop)
{
    // An empty clip must not get a voice, because MixVoice reads a sample before it compares the
    // position with the length.
    if (!_Clip || _Clip->GetFrameCount() == 0 || !(_Volume > 0.0f) || !(_Pitch > 0.0f) || !std::isfinite(_Volume) || !std::isfinite(_Pitch)) return 0;
    std::lock_guard lock(m_Lock);
    Voice* slot = FreeSlot();
    if (!slot) return 0;
    Voice& voice = *slot;
    voice.id = ++m_LastId;
    voice.clip = std::move(_Clip);
    voice.position = 0.0;
    // In a 48000 Hz mixer a 24000 Hz clip moves half a clip frame per output frame at pitch 1, and
    // a whole one at pitch 2.
    voice.step = static_cast<double>(voice.clip->GetSampleRate()) / m_SampleRate * _Pitch;
    voice.volume = _Volume;
    voice.loop = _Loop;
    // A clip starts on its own attack; a loop may start anywhere in its cycle, so it fades in.
    voice.fade = _Loop ? 0.0f : 1.0f;
    voice.fadeStep = _Loop ? 1.0f / (c_LoopFadeIn * m_SampleRate) : 0.0f;
    return voice.id;
}

void Mixer::Stop(VoiceId _Voice)
{
    std::lock_guard lock(m_Lock);
    // The slot stays taken until MixVoice brings the fade to 0, about 720 frames from full volume
    // at 48000 Hz. A loop still fading in turns down from the level it has reached.
    if (Voice* voice = FindVoice(_Voice)) voice->fadeStep = -1.0f / (c_StopFade * m_SampleRate);
}

void Mixer::StopAll()
{
    std::lock_guard lock(m_Lock);
    for (Voice& voice : m_Voices) {
        if (voice.id != 0) voice.fadeStep = -1.0f / (c_StopFade * m_SampleRate);
    }
}

bool Mixer::IsPlaying(VoiceId _Voice) const
{
    std::lock_guard lock(m_Lock);
    return FindVoice(_Voice) != nullptr;
}

int Mixer::CountPlaying() const
{
    std::lock_guard lock(m_Lock);
    return static_cast<int>(std::count_if(m_Voices.begin(), m_Voices.end(), [](const Voice& _Voice) { return _Voice.id != 0; }));
}

void Mixer::SetMuted(bool _Muted)
{
    std::lock_guard lock(m_Lock);
    m_Muted = _Muted;
}

bool Mixer::IsMuted() const
{
    std::lock_guard lock(m_Lock);
    return m_Muted;
}

void Mixer::MixVoice(Voice& _Voice, float* _Out, int _FrameCount)
{
    const AudioClip& clip = *_Voice.clip;
    const size_t frames = clip.GetFrameCount();
    const double length = static_cast<double>(frames);
    for (int i = 0; i < _FrameCount; ++i) {
        const size_t index = static_cast<size_t>(_Voice.position);
        // At position 2.25 the blend is 0.25, so the output is three quarters of frame 2 and one
        // quarter of frame 3.
        const float blend = static_cast<float>(_Voice.position - static_cast<double>(index));
        // The sample after the last is the first again for a loop, and silence for a one-shot.
        const size_t next = index + 1 < frames ? index + 1 : 0;
        const bool hasNext = index + 1 < frames || _Voice.loop;
        for (int channel = 0; channel < 2; ++channel) {
            const float a = clip.Sample(index, channel);
            const float b = hasNext ? clip.Sample(next, channel) : 0.0f;
            _Out[2 * i + channel] += (a + (b - a) * blend) * _Voice.volume * _Voice.fade;
        }
        if (_Voice.fadeStep != 0.0f) {
            _Voice.fade += _Voice.fadeStep;
            if (_Voice.fade >= 1.0f) {
                _Voice.fade = 1.0f;
                _Voice.fadeStep = 0.0f;
            } else if (_Voice.fade <= 0.0f) {
                // The reset releases the voice's hold on the clip, so the clip reference must not
                // be used afterwards; hence the immediate return.
                _Voice = Voice{};
                return;
            }
        }
        _Voice.position += _Voice.step;
        if (_Voice.position >= length) {
            if (!_Voice.loop) {
                _Voice = Voice{};
                return;
            }
            // Keeping the remainder preserves the loop's timing: 100.5 in a clip of 100 frames
            // goes on at 0.5. It also copes with a step longer than the clip.
            _Voice.position = std::fmod(_Voice.position, length);
        }
    }
}

void Mixer::Mix(float* _Out, int _FrameCount)
{
    // A negative count would become a huge size in the cast below.
    if (_FrameCount <= 0) return;
    std::fill(_Out, _Out + 2 * static_cast<size_t>(_FrameCount), 0.0f);
    std::lock_guard lock(m_Lock);
    for (Voice& voice : m_Voices) {
        if (voice.id != 0) MixVoice(voice, _Out, _FrameCount);
    }
    const float muteStep = 1.0f / (c_MuteFade * m_SampleRate);
    const float release = std::exp(-1.0f / (c_LimiterRelease * m_SampleRate));
    for (int i = 0; i < _FrameCount; ++i) {
        float& left = _Out[2 * i];
        float& right = _Out[2 * i + 1];
        // The follower jumps to every new peak at once, so no sample ever passes the ceiling.
        m_Envelope = std::max({std::fabs(left), std::fabs(right), m_Envelope * release});
        // An envelope of 1.9 gives a gain of 0.5, and both channels share it, so the stereo
        // balance holds while the limiter works.
        const float gain = m_Envelope > c_Ceiling ? c_Ceiling / m_Envelope : 1.0f;
        m_MuteGain = m_Muted ? std::max(0.0f, m_MuteGain - muteStep) : std::min(1.0f, m_MuteGain + muteStep);
        left *= gain * m_MuteGain;
        right *= gain * m_MuteGain;
    }
}

} // namespace Engine
