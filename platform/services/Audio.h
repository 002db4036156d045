#pragma once
// Sound, as the game asks for it: a sound of the sound bank (platform/audio/SoundBank.h) by
// name, once or as a loop, each play at a volume and a pitch of its own (factors on the bank's),
// and a master mute. A loop plays until it is stopped by its handle (SoundLoop does it when its
// owner goes).
//
//   Audio::Play("HammerHit", 1.0f, _Tool.m_HitPitch);
//   m_Stream.Play("PourStream"); ... m_Stream.Stop();      // SoundLoop m_Stream;
//
// The service comes in three forms, one per kind of run: MixingAudio hands the plays to the
// mixer that an output pulls (a window, the browser, --audio-out); SilentAudio plays nothing
// (headless and offscreen runs); RecordingAudio keeps what was asked, for tests. All three read
// the bank the same way: an unknown name is an error line (once per name) and plays nothing, a
// play within the sound's m_MinInterval of the last is left out, and the pitch factor is drawn
// from the sound's m_Pitch range by the service's own random source, so sound never changes
// the game's random numbers.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <random>
#include <set>
#include <string>
#include <vector>

namespace Engine {

class AssetDatabase;
class Mixer;
struct SoundBank;
struct SoundEntry;

// One play; none (0) when nothing was started.
struct SoundHandle {
    uint32_t m_Id = 0;
    explicit operator bool() const { return m_Id != 0; }
    bool operator==(const SoundHandle&) const = default;
};

class AudioService {
public:
    // _Clock gives the engine time in seconds (for m_MinInterval); _Seed seeds the pitch draws.
    AudioService(AssetDatabase& _Assets, std::function<double()> _Clock, uint32_t _Seed);
    virtual ~AudioService();
    AudioService(const AudioService&) = delete;
    AudioService& operator=(const AudioService&) = delete;

    SoundHandle Play(const std::string& _Name, float _Volume = 1.0f, float _Pitch = 1.0f);
    SoundHandle PlayLoop(const std::string& _Name, float _Volume = 1.0f, float _Pitch = 1.0f);
    // Ends a play (a loop, or a one-shot early); a handle that has ended, or none, is ignored.
    void Stop(SoundHandle _Handle);

    void SetMuted(bool _Muted);
    bool IsMuted() const { return m_Muted; }

    // Reads the bank now rather than at the first play: a damaged bank is an AssetError naming
    // the file and the field, and a missing one a warning (the game is then silent).
    void LoadBank();

protected:
    // What a play comes to once the bank has been read: its volume and pitch are the bank's
    // times the caller's.
    struct Request {
        const SoundEntry* entry;
        float volume;
        float pitch;
        bool loop;
    };
    virtual SoundHandle Start(const Request& _Request) = 0;
    virtual void Halt(SoundHandle _Handle) = 0;
    virtual void ApplyMute(bool _Muted) {}
    AssetDatabase& GetAssets() const { return m_Assets; }
    const SoundBank* GetBank() const { return m_Bank.get(); }

private:
    SoundHandle Begin(const std::string& _Name, float _Volume, float _Pitch, bool _Loop);

    AssetDatabase& m_Assets;
    std::function<double()> m_Clock;
    std::mt19937 m_Random;
    std::shared_ptr<const SoundBank> m_Bank;
    bool m_BankRead = false;
    bool m_Muted = false;
    std::set<std::string> m_Unknown;     // names already reported
    std::map<std::string, double> m_LastPlayed;
};

// Plays nothing; handles still come and go, so callers behave as with sound.
class SilentAudio : public AudioService {
public:
    using AudioService::AudioService;

protected:
    SoundHandle Start(const Request& _Request) override;
    void Halt(SoundHandle _Handle) override {}

private:
    uint32_t m_LastId = 0;
};

// Keeps every play asked for and knows which loops are running.
class RecordingAudio : public AudioService {
public:
    using AudioService::AudioService;

    struct Played {
        std::string name;
        float volume; // after the bank's factor
        float pitch;  // after the bank's range
        bool loop;
        bool muted;   // the master mute was on
        SoundHandle handle;
    };
    const std::vector<Played>& GetPlayed() const { return m_Played; }
    void ClearPlayed() { m_Played.clear(); }
    // Plays of _Name (one-shots and loops) since the last ClearPlayed.
    int CountPlayed(const std::string& _Name) const;
    // A loop of _Name has started and not been stopped.
    bool IsLooping(const std::string& _Name) const;

protected:
    SoundHandle Start(const Request& _Request) override;
    void Halt(SoundHandle _Handle) override;

private:
    uint32_t m_LastId = 0;
    std::vector<Played> m_Played;
    std::map<uint32_t, std::string> m_Loops; // running loops by handle
};

// Hands the plays to a mixer. Reads the bank and decodes every clip when made, so no play waits
// for a decoder.
class MixingAudio : public AudioService {
public:
    MixingAudio(AssetDatabase& _Assets, std::function<double()> _Clock, uint32_t _Seed, Mixer& _Mixer);

protected:
    SoundHandle Start(const Request& _Request) override;
    void Halt(SoundHandle _Handle) override;
    void ApplyMute(bool _Muted) override;

private:
    Mixer& m_Mixer;
};

// The runtime's service.
namespace Audio {
SoundHandle Play(const std::string& _Name, float _Volume = 1.0f, float _Pitch = 1.0f);
SoundHandle PlayLoop(const std::string& _Name, float _Volume = 1.0f, float _Pitch = 1.0f);
void Stop(SoundHandle _Handle);
void SetMuted(bool _Muted);
bool IsMuted();
} // namespace Audio

// A loop owned by a component: stops when told to and when its owner goes.
class SoundLoop {
public:
    SoundLoop() = default;
    ~SoundLoop() { Stop(); }
    SoundLoop(const SoundLoop&) = delete;
    SoundLoop& operator=(const SoundLoop&) = delete;

    // Starts the loop unless it is already running.
    void Play(const std::string& _Name, float _Volume = 1.0f, float _Pitch = 1.0f);
    void Stop();
    bool IsPlaying() const { return static_cast<bool>(m_Handle); }

private:
    SoundHandle m_Handle;
};

} // namespace Engine
