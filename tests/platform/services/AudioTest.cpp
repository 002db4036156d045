/*
 * Checks the sound service from the named play call down to what is recorded or mixed. The earlier
 * tests read back the plays kept by the runtime's RecordingAudio, while the last one swaps in a
 * MixingAudio and measures the samples it produces. Engine time moves on only through RunFrames,
 * and the least interval between plays is measured against it.
 */
#include "platform/assets/AssetDatabase.h"
#include "platform/audio/Mixer.h"
#include "platform/audio/SoundBank.h"
#include "platform/services/Audio.h"
#include "platform/log/Log.h"
#include "tests/support/RuntimeFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

using namespace Engine;

namespace {

// The game's own sound bank, in a fresh runtime.
class AudioService_ : public TestSupport::RuntimeFixture {
protected:
    // The reference cast throws std::bad_cast once another audio form is installed, so this is for
    // tests that keep the recording one.
    RecordingAudio& Recorded() { return dynamic_cast<RecordingAudio&>(GetRuntime().GetAudio()); }
};

// Returns the largest absolute sample over both channels, hence two floats per frame. Some calls
// drop the result and only run the mixer onward.
float Peak(Mixer& _Mixer, int _Frames)
{
    std::vector<float> out(2 * static_cast<size_t>(_Frames));
    _Mixer.Mix(out.data(), _Frames);
    float peak = 0.0f;
    for (float sample : out) peak = std::max(peak, std::fabs(sample));
    return peak;
}

} // namespace

TEST_F(AudioService_, APlayTakesTheBanksVolumeAndPitchTimesTheCallers)
{
    const SoundEntry& bank = *Resources::Load<SoundBank>(SoundBank::c_Path)->Find("HammerHit");
    for (int i = 0; i < 20; ++i) {
        RunFrames(10); // past the sound's least interval
        Audio::Play("HammerHit", 0.5f, 2.0f);
    }
    const auto& played = Recorded().GetPlayed();
    ASSERT_EQ(played.size(), 20u);
    float lowest = 10.0f, highest = 0.0f;
    for (const RecordingAudio::Played& play : played) {
        EXPECT_FLOAT_EQ(play.volume, bank.m_Volume * 0.5f);
        EXPECT_FALSE(play.loop);
        lowest = std::min(lowest, play.pitch);
        highest = std::max(highest, play.pitch);
    }
    // The bank's pitch range is scaled by the caller's 2.0, so both bounds are doubled.
    EXPECT_GE(lowest, 2.0f * bank.m_Pitch.x);
    EXPECT_LE(highest, 2.0f * bank.m_Pitch.y);
    EXPECT_GT(highest - lowest, 0.02f) << "the pitch varies from play to play";
}

TEST_F(AudioService_, PlaysCloserThanTheSoundsLeastIntervalAreLeftOut)
{
    // HammerHit: at most one per 0.06 s of engine time.
    RunFrames(1);
    const double start = GetRuntime().GetWorld().GetTimeExact();
    EXPECT_TRUE(Audio::Play("HammerHit"));
    EXPECT_FALSE(Audio::Play("HammerHit"));
    // Stopping at 0.059 keeps the refused plays clear of rounding at the 0.06 limit. The refused
    // plays must not restart the interval, or the play after the loop would fail too.
    while (GetRuntime().GetWorld().GetTimeExact() - start < 0.059) {
        EXPECT_FALSE(Audio::Play("HammerHit"));
        RunFrames(1);
    }
    RunFrames(1);
    EXPECT_TRUE(Audio::Play("HammerHit"));
    EXPECT_TRUE(Audio::Play("SwordCut")) << "each sound keeps its own time";
    EXPECT_EQ(Recorded().CountPlayed("HammerHit"), 2);
}

TEST_F(AudioService_, AnUnknownNameIsOneErrorLineAndPlaysNothing)
{
    LogCapture log;
    EXPECT_FALSE(Audio::Play("HamerHit"));
    EXPECT_FALSE(Audio::PlayLoop("HamerHit"));
    EXPECT_TRUE(log.Contains("no sound named \"HamerHit\" in Sounds/SoundBank.json"));
    EXPECT_EQ(log.Count("no sound named"), 1u) << "said once, not at every play";
    EXPECT_TRUE(Recorded().GetPlayed().empty());
}

TEST_F(AudioService_, ALoopOwnedByAComponentStopsWhenItsOwnerGoes)
{
    {
        SoundLoop loop;
        loop.Play("GrinderLoop");
        loop.Play("GrinderLoop");
        EXPECT_TRUE(loop.IsPlaying());
        EXPECT_TRUE(Recorded().IsLooping("GrinderLoop"));
        EXPECT_EQ(Recorded().CountPlayed("GrinderLoop"), 1) << "playing a running loop again starts no second one";
        loop.Stop();
        EXPECT_FALSE(Recorded().IsLooping("GrinderLoop"));
        // Started again and left running, so that the end of the scope has to silence it.
        loop.Play("GrinderLoop");
    }
    EXPECT_FALSE(Recorded().IsLooping("GrinderLoop"));
}

TEST_F(AudioService_, TheMixingFormIsHeardUnlessMuted)
{
    Mixer mixer;
    GetRuntime().SetAudio(std::make_unique<MixingAudio>(GetRuntime().GetAssets(), [] { return 0.0; }, 0u, mixer));
    SoundLoop torch;
    torch.Play("TorchLoop");
    EXPECT_GT(Peak(mixer, 4800), 0.05f);
    Audio::SetMuted(true);
    EXPECT_TRUE(mixer.IsMuted());
    // The first block after a mute change is not judged; silence is required from the second on.
    Peak(mixer, 4800);
    EXPECT_EQ(Peak(mixer, 4800), 0.0f);
    Audio::Play("SwordCut");
    EXPECT_EQ(Peak(mixer, 4800), 0.0f);
    Audio::SetMuted(false);
    Peak(mixer, 4800);
    EXPECT_GT(Peak(mixer, 4800), 0.05f);
    torch.Stop();
    // Gives the stopped loop, and the SwordCut started while muted, time to end before the count.
    Peak(mixer, 48000);
    EXPECT_EQ(mixer.CountPlaying(), 0);
}
