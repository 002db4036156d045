#include "platform/app/SdlAudioOutput.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/Mixer.h"
#include "platform/log/Log.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <thread>

using namespace Engine;

namespace {
// SDL reads the driver's name when its audio starts.
struct AudioDriver {
    explicit AudioDriver(const char* _Name) { setenv("SDL_AUDIODRIVER", _Name, 1); }
    ~AudioDriver() { unsetenv("SDL_AUDIODRIVER"); }
};
} // namespace

TEST(SdlAudioOutput, TheDevicePullsTheMixerOnItsOwnThread)
{
    AudioDriver driver("dummy");
    Mixer mixer;
    SdlAudioOutput output(mixer);
    ASSERT_TRUE(output.IsOpen());
    // A twentieth of a second of sound ends once the device has pulled that much.
    mixer.Play(std::make_shared<AudioClip>(48000, 1, std::vector<float>(2400, 0.1f)), 1.0f, 1.0f, false);
    for (int wait = 0; wait < 400 && mixer.CountPlaying() > 0; ++wait) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_EQ(mixer.CountPlaying(), 0);

    // Paused (a minimised window), it pulls nothing: a loop stays where it is.
    output.SetPaused(true);
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    const Mixer::VoiceId loop = mixer.Play(std::make_shared<AudioClip>(48000, 1, std::vector<float>(100, 0.1f)), 1.0f, 1.0f, true);
    mixer.Stop(loop);
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_TRUE(mixer.IsPlaying(loop)) << "its fade out waits for the device";
    output.SetPaused(false);
    for (int wait = 0; wait < 400 && mixer.IsPlaying(loop); ++wait) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_FALSE(mixer.IsPlaying(loop));
}

TEST(SdlAudioOutput, NoDeviceIsOneWarningAndSilence)
{
    AudioDriver driver("no-such-driver");
    Mixer mixer;
    LogCapture log;
    SdlAudioOutput output(mixer);
    EXPECT_FALSE(output.IsOpen());
    EXPECT_TRUE(log.Contains("no sound:"));
    output.SetPaused(true);
}
