#pragma once
// The game's one mixer, the same on every platform: voices of decoded clips summed into stereo
// float frames at the output's rate. The platform's output pulls frames with Mix (SDL's audio
// callback on the desktop, Web Audio in the browser, the runner's --audio-out file); the game's
// thread starts and stops voices. One lock guards the voices, held for one Mix or one call, so
// the output may run on a thread of its own; nothing here starts a thread or allocates in Mix.
//
// Each voice reads its clip at clip rate / output rate x pitch, blending neighbouring samples.
// A looping voice wraps round to the clip's start; a one-shot voice ends with its clip. Loops
// fade in over c_LoopFadeIn, and stopped voices fade out over c_StopFade, so neither clicks.
// With every voice busy, a new sound takes the place of the one-shot that has played longest;
// loops are never cut short. The sum goes through a peak limiter that keeps every sample within
// c_Ceiling, and the master mute fades the output to silence (voices play on unheard, so a loop
// is where it should be when the sound comes back).

#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

namespace Engine {

class AudioClip;

class Mixer {
public:
    static constexpr int c_DefaultSampleRate = 48000;
    static constexpr int c_DefaultVoices = 32;
    static constexpr float c_LoopFadeIn = 0.01f;   // seconds
    static constexpr float c_StopFade = 0.015f;    // seconds
    static constexpr float c_MuteFade = 0.02f;     // seconds
    static constexpr float c_Ceiling = 0.95f;      // the limiter's largest sample
    static constexpr float c_LimiterRelease = 0.15f; // seconds for the gain to come back

    // A voice's id; 0 is none. Ids are never reused within a mixer.
    using VoiceId = uint32_t;

    explicit Mixer(int _SampleRate = c_DefaultSampleRate, int _MaxVoices = c_DefaultVoices);
    Mixer(const Mixer&) = delete;
    Mixer& operator=(const Mixer&) = delete;

    int GetSampleRate() const { return m_SampleRate; }

    // Starts _Clip at _Volume (a factor on the clip's samples) and _Pitch (a factor on its speed;
    // 2 is an octave up). Returns 0, playing nothing, for no clip, a volume that is not above 0,
    // a pitch that is not above 0 or every voice busy with a loop.
    VoiceId Play(std::shared_ptr<const AudioClip> _Clip, float _Volume, float _Pitch, bool _Loop);
    // Fades the voice out; an id that has ended (or 0) is ignored.
    void Stop(VoiceId _Voice);
    void StopAll();
    // Playing, or fading out after Stop.
    bool IsPlaying(VoiceId _Voice) const;
    int CountPlaying() const;

    void SetMuted(bool _Muted);
    bool IsMuted() const;

    // Writes _FrameCount stereo frames (left, right, left, ...) to _Out, replacing what was there.
    void Mix(float* _Out, int _FrameCount);

private:
    struct Voice {
        std::shared_ptr<const AudioClip> clip;
        VoiceId id = 0;   // 0: the slot is free
        double position = 0.0; // in frames of the clip
        double step = 1.0;
        float volume = 1.0f;
        float fade = 1.0f;
        float fadeStep = 0.0f; // per output frame; negative while stopping
        bool loop = false;
    };
    void MixVoice(Voice& _Voice, float* _Out, int _FrameCount);
    Voice* FindVoice(VoiceId _Voice);
    const Voice* FindVoice(VoiceId _Voice) const;
    Voice* FreeSlot();

    const int m_SampleRate;
    mutable std::mutex m_Lock;
    std::vector<Voice> m_Voices; // fixed count of slots
    VoiceId m_LastId = 0;
    bool m_Muted = false;
    float m_MuteGain = 1.0f;
    float m_Envelope = 0.0f; // the limiter's peak follower
};

} // namespace Engine
