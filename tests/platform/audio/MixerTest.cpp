/*
 * Drives the mixer without a sound device, by pulling frames into a buffer and inspecting the
 * samples. Time passes for the voices only through these pulls, so the number of frames asked for
 * decides what has faded, ended or looped by the next check. Output is interleaved stereo: frame i
 * has its left sample at 2 * i and its right one just after. Clips of constant level or a known
 * ramp make the expected values simple to work out.
 */
#include "platform/audio/AudioClip.h"
#include "platform/audio/Mixer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

using namespace Engine;

namespace {

constexpr int c_Rate = 48000;

// A mono clip of _Frames samples, each its own index as a fraction (easy to spot in the mix).
std::shared_ptr<AudioClip> Ramp(size_t _Frames, int _Rate = c_Rate)
{
    std::vector<float> samples(_Frames);
    // The ramp starts over every 500 samples, so values stay between 0 and 0.499 however long the
    // clip is.
    for (size_t i = 0; i < _Frames; ++i) samples[i] = 0.001f * static_cast<float>(i % 500);
    return std::make_shared<AudioClip>(_Rate, 1, std::move(samples));
}

std::shared_ptr<AudioClip> Constant(size_t _Frames, float _Value, int _Rate = c_Rate)
{
    return std::make_shared<AudioClip>(_Rate, 1, std::vector<float>(_Frames, _Value));
}

std::vector<float> Pull(Mixer& _Mixer, int _Frames)
{
    // Filled with 123 beforehand, so a sample that Mix left unwritten would stand out from silence
    // and from sound.
    std::vector<float> out(2 * static_cast<size_t>(_Frames), 123.0f);
    _Mixer.Mix(out.data(), _Frames);
    return out;
}

float Peak(const std::vector<float>& _Samples)
{
    float peak = 0.0f;
    for (float sample : _Samples) peak = std::max(peak, std::fabs(sample));
    return peak;
}

} // namespace

TEST(Mixer, AOneShotPlaysItsSamplesOnBothSidesAndThenEnds)
{
    Mixer mixer(c_Rate);
    const auto clip = Ramp(300);
    const Mixer::VoiceId voice = mixer.Play(clip, 0.5f, 1.0f, false);
    ASSERT_NE(voice, 0u);
    // Pulling 100 frames more than the clip holds shows the silence after its end in the same
    // buffer.
    const std::vector<float> out = Pull(mixer, 400);
    for (int i = 0; i < 300; ++i) {
        ASSERT_FLOAT_EQ(out[2 * i], 0.5f * clip->Sample(i, 0)) << "frame " << i;
        ASSERT_FLOAT_EQ(out[2 * i + 1], out[2 * i]) << "frame " << i;
    }
    for (int i = 300; i < 400; ++i) ASSERT_EQ(out[2 * i], 0.0f) << "frame " << i;
    EXPECT_FALSE(mixer.IsPlaying(voice));
    EXPECT_EQ(mixer.CountPlaying(), 0);
}

TEST(Mixer, PitchAndTheClipsOwnRateSetHowLongItPlays)
{
    struct Case {
        int clipRate;
        float pitch;
        int expectedFrames; // of output for a clip of 1200 frames
    };
    // Expected frames are 1200 * (48000 / clip rate) / pitch. At half the rate and pitch 2 the two
    // cancel out: 1200 * 2 / 2 = 1200.
    const Case cases[] = {
        {c_Rate, 1.0f, 1200},
        {c_Rate, 2.0f, 600},
        {c_Rate, 0.5f, 2400},
        {c_Rate / 2, 1.0f, 2400},
        {c_Rate / 2, 2.0f, 1200},
    };
    for (const Case& test : cases) {
        Mixer mixer(c_Rate);
        mixer.Play(Constant(1200, 0.25f, test.clipRate), 1.0f, test.pitch, false);
        const std::vector<float> out = Pull(mixer, 3000);
        int sounding = 0;
        // Counting non-zero samples measures the playing time because the clip is a constant 0.25
        // with no zeros of its own.
        for (int i = 0; i < 3000; ++i) sounding += out[2 * i] != 0.0f;
        EXPECT_NEAR(sounding, test.expectedFrames, 1) << "clip at " << test.clipRate << " Hz, pitch " << test.pitch;
    }
}

TEST(Mixer, ALoopRunsRoundUntilStoppedThenFadesOutWithoutAStep)
{
    Mixer mixer(c_Rate);
    const Mixer::VoiceId voice = mixer.Play(Constant(100, 0.5f), 1.0f, 1.0f, true);
    // Past its fade in and many times round its 100 frames, it is still there at full level.
    const int fadeIn = static_cast<int>(Mixer::c_LoopFadeIn * c_Rate);
    std::vector<float> out = Pull(mixer, fadeIn + 1000);
    EXPECT_GT(out[2], 0.0f);
    EXPECT_LT(out[2], 0.05f) << "a loop fades in";
    EXPECT_FLOAT_EQ(out[2 * (fadeIn + 999)], 0.5f);
    EXPECT_TRUE(mixer.IsPlaying(voice));

    mixer.Stop(voice);
    const int fade = static_cast<int>(Mixer::c_StopFade * c_Rate);
    out = Pull(mixer, fade + 10);
    // Each left sample is compared with the one a frame earlier; equal values are allowed, a rise
    // is not.
    for (int i = 1; i < fade; ++i) ASSERT_LE(out[2 * i], out[2 * (i - 1)]) << "the fade out only falls, frame " << i;
    EXPECT_LT(out[0] - out[2], 0.01f) << "no step at the stop";
    EXPECT_EQ(out[2 * (fade + 5)], 0.0f);
    EXPECT_FALSE(mixer.IsPlaying(voice));
    mixer.Stop(voice); // an ended voice is ignored
}

TEST(Mixer, MutedOutputIsSilentWhileVoicesPlayOn)
{
    Mixer mixer(c_Rate);
    const Mixer::VoiceId loop = mixer.Play(Constant(480, 0.5f), 1.0f, 1.0f, true);
    const Mixer::VoiceId shot = mixer.Play(Constant(4800, 0.2f), 1.0f, 1.0f, false);
    mixer.SetMuted(true);
    const int fade = static_cast<int>(Mixer::c_MuteFade * c_Rate);
    std::vector<float> out = Pull(mixer, fade + 10);
    EXPECT_GT(out[0], 0.0f) << "the mute fades, it does not cut";
    // The first pull used up the mute fade, so this one must be exactly zero. Its 5000 frames also
    // outlast the 4800 of the one-shot.
    out = Pull(mixer, 5000);
    EXPECT_EQ(Peak(out), 0.0f);
    EXPECT_TRUE(mixer.IsPlaying(loop));
    EXPECT_FALSE(mixer.IsPlaying(shot)) << "a one-shot ran its course unheard";

    mixer.SetMuted(false);
    // Unmuting fades as well, so that stretch is pulled and dropped before the level is checked.
    // Only the loop is left by then, hence 0.5.
    Pull(mixer, fade + 10);
    out = Pull(mixer, 100);
    EXPECT_FLOAT_EQ(out[0], 0.5f);
}

TEST(Mixer, TheLimiterKeepsPilesOfLoudVoicesUnderTheCeilingAndLeavesQuietOnesAlone)
{
    Mixer loud(c_Rate);
    // Unlimited, these would add up to 20 * 0.9 = 18.
    for (int i = 0; i < 20; ++i) loud.Play(Constant(4800, 0.9f), 1.0f, 1.0f, false);
    EXPECT_LE(Peak(Pull(loud, 4800)), Mixer::c_Ceiling);

    Mixer quiet(c_Rate);
    const auto clip = Ramp(1000);
    quiet.Play(clip, 1.0f, 1.0f, false);
    const std::vector<float> out = Pull(quiet, 1000);
    // A lone voice peaking at 0.499 must come through sample for sample, without any scaling from
    // the limiter.
    for (int i = 0; i < 1000; ++i) ASSERT_FLOAT_EQ(out[2 * i], clip->Sample(i, 0)) << "frame " << i;
}

TEST(Mixer, AFullMixerGivesTheLongestPlayedOneShotsPlaceAndNeverALoops)
{
    Mixer mixer(c_Rate, 3);
    const Mixer::VoiceId loop = mixer.Play(Constant(100, 0.1f), 1.0f, 1.0f, true);
    const Mixer::VoiceId first = mixer.Play(Constant(48000, 0.1f), 1.0f, 1.0f, false);
    // Gives the first one-shot a head start of 100 frames, which makes it the longest played when
    // the third needs a place.
    Pull(mixer, 100);
    const Mixer::VoiceId second = mixer.Play(Constant(48000, 0.1f), 1.0f, 1.0f, false);
    const Mixer::VoiceId third = mixer.Play(Constant(48000, 0.1f), 1.0f, 1.0f, false);
    ASSERT_NE(third, 0u);
    EXPECT_TRUE(mixer.IsPlaying(loop));
    EXPECT_FALSE(mixer.IsPlaying(first));
    EXPECT_TRUE(mixer.IsPlaying(second));

    Mixer loops(c_Rate, 2);
    loops.Play(Constant(100, 0.1f), 1.0f, 1.0f, true);
    loops.Play(Constant(100, 0.1f), 1.0f, 1.0f, true);
    // With both places held by loops there is nothing to give up, so the new sound is refused with
    // id 0 and the loops go on.
    EXPECT_EQ(loops.Play(Constant(100, 0.1f), 1.0f, 1.0f, false), 0u);
    EXPECT_EQ(loops.CountPlaying(), 2);
}

// Id 0 means that no voice was started. A missing clip, a volume of zero or NAN, and a pitch of
// zero or below are all turned down, for a loop as for a one-shot, and none of them may take up a
// place.
TEST(Mixer, PlaysThatCannotSoundStartNothing)
{
    Mixer mixer(c_Rate);
    const auto clip = Constant(100, 0.5f);
    EXPECT_EQ(mixer.Play(nullptr, 1.0f, 1.0f, false), 0u);
    EXPECT_EQ(mixer.Play(clip, 0.0f, 1.0f, false), 0u);
    EXPECT_EQ(mixer.Play(clip, 1.0f, 0.0f, false), 0u);
    EXPECT_EQ(mixer.Play(clip, 1.0f, -1.0f, true), 0u);
    EXPECT_EQ(mixer.Play(clip, NAN, 1.0f, false), 0u);
    EXPECT_EQ(mixer.CountPlaying(), 0);
}
