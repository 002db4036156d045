/*
 * Turns a sound's name into a play: the base class looks it up in the bank, applies the minimum
 * interval and the pitch draw, and hands a finished request to Start, which each kind of service
 * answers in its own way. The handle that comes back is what Stop later passes to Halt. The free
 * functions forward to the service installed at the time of the call, and SoundLoop holds one
 * handle for its owner.
 */
#include "platform/services/Audio.h"
#include "platform/assets/AssetDatabase.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/Mixer.h"
#include "platform/audio/SoundBank.h"
#include "platform/core/Installed.h"
#include "platform/log/Log.h"

#include <algorithm>

namespace Engine {

AudioService::AudioService(AssetDatabase& _Assets, std::function<double()> _Clock, uint32_t _Seed)
    : m_Assets(_Assets), m_Clock(std::move(_Clock)), m_Random(_Seed)
{
}

AudioService::~AudioService() = default;

void AudioService::LoadBank()
{
    if (m_BankRead) return;
    // Set before loading, so a missing or damaged bank is reported once; later plays find m_Bank
    // null and return an empty handle.
    m_BankRead = true;
    if (!m_Assets.Exists(SoundBank::c_Path)) {
        Log::Warning(std::string("no sound bank (") + SoundBank::c_Path + " below the assets): the game plays no sound");
        return;
    }
    m_Bank = m_Assets.Load<SoundBank>(SoundBank::c_Path);
}

SoundHandle AudioService::Begin(const std::string& _Name, float _Volume, float _Pitch, bool _Loop)
{
    LoadBank();
    if (!m_Bank) return {};
    const SoundEntry* entry = m_Bank->Find(_Name);
    if (!entry) {
        // insert reports true only for a new name, which keeps a sound asked for every frame from
        // filling the log.
        if (m_Unknown.insert(_Name).second) Log::Error("no sound named \"" + _Name + "\" in " + SoundBank::c_Path);
        return {};
    }
    const double now = m_Clock();
    // With an interval of 0.1, a play at 2.00 s starts, one at 2.05 is dropped and one at 2.12
    // starts: a dropped play does not move the stored time. Loops are held to the same interval.
    if (entry->m_MinInterval > 0.0f) {
        const auto last = m_LastPlayed.find(_Name);
        if (last != m_LastPlayed.end() && now - last->second < entry->m_MinInterval) return {};
    }
    m_LastPlayed[_Name] = now;
    // 24 random bits make a fraction in [0, 1) that is the same with every standard library.
    const float fraction = static_cast<float>(m_Random() >> 8) / static_cast<float>(1u << 24);
    // A range of 0.9 to 1.1 and a fraction of 0.25 give 0.95; a caller's factor of 2 makes it 1.9.
    // Dropped plays return earlier and use up no random number.
    const float pitch = entry->m_Pitch.x + (entry->m_Pitch.y - entry->m_Pitch.x) * fraction;
    return Start(Request{entry, entry->m_Volume * _Volume, pitch * _Pitch, _Loop});
}

SoundHandle AudioService::Play(const std::string& _Name, float _Volume, float _Pitch) { return Begin(_Name, _Volume, _Pitch, false); }

SoundHandle AudioService::PlayLoop(const std::string& _Name, float _Volume, float _Pitch) { return Begin(_Name, _Volume, _Pitch, true); }

void AudioService::Stop(SoundHandle _Handle)
{
    if (_Handle) Halt(_Handle);
}

void AudioService::SetMuted(bool _Muted)
{
    // Plays go on reaching Start while muted; silencing them is left to ApplyMute.
    m_Muted = _Muted;
    ApplyMute(_Muted);
}

// Incremented before use, so the first handle is 1 and differs from 0, which means none.
SoundHandle SilentAudio::Start(const Request&) { return SoundHandle{++m_LastId}; }

SoundHandle RecordingAudio::Start(const Request& _Request)
{
    const SoundHandle handle{++m_LastId};
    m_Played.push_back(Played{_Request.entry->m_Name, _Request.volume, _Request.pitch, _Request.loop, IsMuted(), handle});
    // Kept apart from m_Played, so ClearPlayed does not make a running loop look stopped.
    if (_Request.loop) m_Loops[handle.m_Id] = _Request.entry->m_Name;
    return handle;
}

void RecordingAudio::Halt(SoundHandle _Handle) { m_Loops.erase(_Handle.m_Id); }

int RecordingAudio::CountPlayed(const std::string& _Name) const
{
    return static_cast<int>(std::count_if(m_Played.begin(), m_Played.end(), [&](const Played& _Played) { return _Played.name == _Name; }));
}

bool RecordingAudio::IsLooping(const std::string& _Name) const
{
    return std::any_of(m_Loops.begin(), m_Loops.end(), [&](const auto& _Loop) { return _Loop.second == _Name; });
}

MixingAudio::MixingAudio(AssetDatabase& _Assets, std::function<double()> _Clock, uint32_t _Seed, Mixer& _Mixer)
    : AudioService(_Assets, std::move(_Clock), _Seed), m_Mixer(_Mixer)
{
    LoadBank();
    // Null when there is no bank; then there are no clips to load.
    if (const SoundBank* bank = GetBank()) {
        for (const SoundEntry& entry : bank->m_Sounds) GetAssets().Load<AudioClip>(entry.m_Clip);
    }
}

SoundHandle MixingAudio::Start(const Request& _Request)
{
    const auto clip = GetAssets().Load<AudioClip>(_Request.entry->m_Clip);
    // The handle carries the mixer's own id, so Halt can pass it straight back.
    return SoundHandle{m_Mixer.Play(clip, _Request.volume, _Request.pitch, _Request.loop)};
}

void MixingAudio::Halt(SoundHandle _Handle) { m_Mixer.Stop(_Handle.m_Id); }

void MixingAudio::ApplyMute(bool _Muted) { m_Mixer.SetMuted(_Muted); }

namespace Audio {
SoundHandle Play(const std::string& _Name, float _Volume, float _Pitch) { return Installed<AudioService>::Get().Play(_Name, _Volume, _Pitch); }
SoundHandle PlayLoop(const std::string& _Name, float _Volume, float _Pitch) { return Installed<AudioService>::Get().PlayLoop(_Name, _Volume, _Pitch); }
void Stop(SoundHandle _Handle) { Installed<AudioService>::Get().Stop(_Handle); }
void SetMuted(bool _Muted) { Installed<AudioService>::Get().SetMuted(_Muted); }
bool IsMuted() { return Installed<AudioService>::Get().IsMuted(); }
} // namespace Audio

void SoundLoop::Play(const std::string& _Name, float _Volume, float _Pitch)
{
    // While a handle is held, another Play is ignored even for a different name; call Stop first.
    // If nothing was started the handle stays empty, and the next Play tries again.
    if (!m_Handle) m_Handle = Audio::PlayLoop(_Name, _Volume, _Pitch);
}

void SoundLoop::Stop()
{
    if (!m_Handle) return;
    // A component can outlive the runtime's service only while the runtime itself is going.
    if (AudioService* audio = Installed<AudioService>::TryGet()) audio->Stop(m_Handle);
    m_Handle = {};
}

} // namespace Engine
