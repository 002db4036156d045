/*
 * Decodes a real Ogg Vorbis sound, then damaged copies of it, and checks the rules for building a
 * clip from raw samples. A bad file must either raise an AssetError naming it or give finite
 * samples of a bounded length; bad constructor arguments must raise an EngineError.
 */
#include "platform/audio/AudioClip.h"
#include "platform/core/Errors.h"
#include "tests/support/RuntimeFixture.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

using namespace Engine;

namespace {

// A file that cannot be opened gives an empty vector, not an error.
std::vector<uint8_t> ReadBytes(const std::filesystem::path& _File)
{
    std::ifstream in(_File, std::ios::binary);
    return std::vector<uint8_t>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

const std::filesystem::path c_Sound = std::filesystem::path(FORGE_ASSETS_DIR) / "Sounds/HammerHit.ogg";

} // namespace

TEST(AudioClip, DecodesAnOggVorbisFileOfTheGame)
{
    const auto clip = AudioClip::LoadVorbis(c_Sound, "Sounds/HammerHit.ogg");
    EXPECT_EQ(clip->GetSampleRate(), 44100);
    EXPECT_EQ(clip->GetChannels(), 1);
    EXPECT_NEAR(clip->GetLength(), 1.2f, 0.01f);
    float peak = 0.0f;
    for (float sample : clip->GetSamples()) peak = std::max(peak, std::fabs(sample));
    EXPECT_GT(peak, 0.5f);
    EXPECT_LE(peak, 1.0f);
}

TEST(AudioClip, ADamagedOrMissingFileIsAnAssetErrorNamingIt)
{
    const std::vector<uint8_t> whole = ReadBytes(c_Sound);
    // Guards the code below, which takes the first 60 bytes and flips bytes from 200 on.
    ASSERT_GT(whole.size(), 4000u);
    std::vector<uint8_t> flipped = whole;
    // The first 200 bytes stay intact; after them every seventh byte is changed.
    for (size_t i = 200; i < flipped.size(); i += 7) flipped[i] ^= 0x5a;
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
    };
    const Case cases[] = {
        {"empty", {}},
        {"a picture", {0x89, 'P', 'N', 'G', 0x0d, 0x0a, 0x1a, 0x0a, 0, 0, 0, 0}},
        {"only its first page", std::vector<uint8_t>(whole.begin(), whole.begin() + 60)},
        {"its bytes flipped", flipped},
    };
    for (const Case& test : cases) {
        try {
            const auto clip = AudioClip::DecodeVorbis(test.bytes, "Sounds/Broken.ogg");
            // A stream cut or spoilt past its headers may still give some sound; never more than
            // the whole file held, and never a value out of range.
            for (float sample : clip->GetSamples()) ASSERT_TRUE(std::isfinite(sample)) << test.what;
            // Two seconds is a loose bound for a sound of about 1.2.
            EXPECT_LE(clip->GetFrameCount(), 2u * 44100u) << test.what;
        } catch (const AssetError& error) {
            EXPECT_EQ(error.GetFile(), "Sounds/Broken.ogg") << test.what;
        }
    }
    // The loop above accepts either outcome, so the inputs that must be refused are pinned down
    // here.
    EXPECT_THROW(AudioClip::DecodeVorbis({}, "Sounds/Broken.ogg"), AssetError);
    EXPECT_THROW(AudioClip::DecodeVorbis(std::vector<uint8_t>(whole.begin(), whole.begin() + 60), "Sounds/Broken.ogg"), AssetError);
    EXPECT_THROW(AudioClip::LoadVorbis("/nonexistent/Missing.ogg", "Sounds/Missing.ogg"), AssetError);
}

TEST(AudioClip, OnlyMonoAndStereoAtARealRateAreMade)
{
    EXPECT_NO_THROW(AudioClip(44100, 2, std::vector<float>(8)));
    // Nine samples divide evenly by three, so only the channel count can be the reason for the
    // refusal.
    EXPECT_THROW(AudioClip(44100, 3, std::vector<float>(9)), EngineError);
    EXPECT_THROW(AudioClip(0, 1, std::vector<float>(8)), EngineError);
    // Seven samples leave the last stereo frame without its right side.
    EXPECT_THROW(AudioClip(44100, 2, std::vector<float>(7)), EngineError);
}
