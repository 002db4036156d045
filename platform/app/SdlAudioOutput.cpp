/*
 * Opens SDL's default audio device in the constructor and has it call Pull for sound until the
 * destructor closes it. A failure leaves m_Device at 0, which SetPaused and the destructor check
 * before they touch the device. The device keeps a plain pointer to the mixer, so the mixer must
 * outlive this object.
 */
#include "platform/app/SdlAudioOutput.h"
#include "platform/audio/Mixer.h"
#include "platform/log/Log.h"

#include <SDL2/SDL.h>

#include <string>

namespace Engine {

SdlAudioOutput::SdlAudioOutput(Mixer& _Mixer) : m_Mixer(_Mixer)
{
    if (SDL_WasInit(SDL_INIT_AUDIO) == 0) {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            Log::Warning(std::string("no sound: SDL has no audio driver here (") + SDL_GetError() + ")");
            return;
        }
        // Only a subsystem started here is shut down by the destructor.
        m_StartedSubsystem = true;
    }
    SDL_AudioSpec wanted{};
    wanted.freq = m_Mixer.GetSampleRate();
    wanted.format = AUDIO_F32SYS;
    wanted.channels = 2;
    wanted.samples = c_BufferFrames;
    wanted.callback = &SdlAudioOutput::Pull;
    wanted.userdata = &m_Mixer;
    // No changes allowed: SDL converts to whatever the device takes, so the mixer always fills
    // stereo floats at its own rate.
    SDL_AudioSpec obtained{};
    m_Device = SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained, 0);
    if (m_Device == 0) {
        Log::Warning(std::string("no sound: no audio device could be opened (") + SDL_GetError() + ")");
        return;
    }
    // SDL opens a device paused; this starts the callbacks.
    SDL_PauseAudioDevice(m_Device, 0);
}

SdlAudioOutput::~SdlAudioOutput()
{
    if (m_Device != 0) SDL_CloseAudioDevice(m_Device);
    if (m_StartedSubsystem) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudioOutput::SetPaused(bool _Paused)
{
    if (m_Device != 0) SDL_PauseAudioDevice(m_Device, _Paused ? 1 : 0);
}

void SdlAudioOutput::Pull(void* _Mixer, uint8_t* _Stream, int _Bytes)
{
    // A frame is two floats, 8 bytes, so 8192 bytes are 1024 frames.
    static_cast<Mixer*>(_Mixer)->Mix(reinterpret_cast<float*>(_Stream), _Bytes / static_cast<int>(2 * sizeof(float)));
}

} // namespace Engine
