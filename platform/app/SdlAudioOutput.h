#pragma once
// A window run's sound: SDL's audio device pulls the mixer from SDL's own audio thread (the
// mixer's lock is all the two threads share). No device (a machine without sound, or no audio
// driver) is one warning line, and the game plays on silently.

#include <cstdint>

namespace Engine {

class Mixer;

class SdlAudioOutput {
public:
    static constexpr int c_BufferFrames = 1024; // about 21 ms at 48 kHz

    explicit SdlAudioOutput(Mixer& _Mixer);
    ~SdlAudioOutput();
    SdlAudioOutput(const SdlAudioOutput&) = delete;
    SdlAudioOutput& operator=(const SdlAudioOutput&) = delete;

    bool IsOpen() const { return m_Device != 0; }
    // While the window is minimised or in the background the device stops pulling, so loops
    // do not play on behind the player's back.
    void SetPaused(bool _Paused);

private:
    static void Pull(void* _Mixer, uint8_t* _Stream, int _Bytes);

    Mixer& m_Mixer;
    uint32_t m_Device = 0;
    bool m_StartedSubsystem = false;
};

} // namespace Engine
