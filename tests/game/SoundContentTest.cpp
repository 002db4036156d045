// What the game's sound bank gives: every sound decodes, begins and ends without a click, and
// the loops run round without a seam.

#include "platform/assets/AssetDatabase.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/SoundBank.h"
#include "tests/support/RuntimeFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>

using namespace Engine;

namespace {

const std::set<std::string> c_Loops = {"PourStream", "QuenchBubbles", "TorchLoop", "GrinderLoop"};

float LargestStep(const AudioClip& _Clip)
{
    float largest = 0.0f;
    for (size_t i = 1; i < _Clip.GetFrameCount(); ++i) largest = std::max(largest, std::fabs(_Clip.Sample(i, 0) - _Clip.Sample(i - 1, 0)));
    return largest;
}

float Squares(const AudioClip& _Clip, size_t _From, size_t _To)
{
    double sum = 0.0;
    for (size_t i = _From; i < _To; ++i) sum += static_cast<double>(_Clip.Sample(i, 0)) * _Clip.Sample(i, 0);
    return static_cast<float>(sum);
}

} // namespace

class SoundContent : public TestSupport::RuntimeFixture {};

TEST_F(SoundContent, EverySoundDecodesAndEndsWithoutAClick)
{
    const auto bank = Resources::Load<SoundBank>(SoundBank::c_Path);
    ASSERT_GE(bank->m_Sounds.size(), 20u);
    for (const SoundEntry& entry : bank->m_Sounds) {
        SCOPED_TRACE(entry.m_Name);
        const auto clip = Resources::Load<AudioClip>(entry.m_Clip);
        EXPECT_GT(clip->GetLength(), 0.02f);
        EXPECT_LT(clip->GetLength(), 4.0f) << "effects are short";
        float peak = 0.0f;
        for (float sample : clip->GetSamples()) peak = std::max(peak, std::fabs(sample));
        EXPECT_GT(peak, 0.5f);
        EXPECT_LE(peak, 1.0f);
        if (c_Loops.count(entry.m_Name)) continue;
        const size_t last = clip->GetFrameCount() - 1;
        EXPECT_LT(std::fabs(clip->Sample(last, 0)), 0.01f) << "a one-shot ends at rest";
    }
}

TEST_F(SoundContent, LoopsRunRoundWithoutASeam)
{
    const auto bank = Resources::Load<SoundBank>(SoundBank::c_Path);
    for (const std::string& name : c_Loops) {
        SCOPED_TRACE(name);
        const SoundEntry* entry = bank->Find(name);
        ASSERT_NE(entry, nullptr);
        const auto clip = Resources::Load<AudioClip>(entry->m_Clip);
        const size_t frames = clip->GetFrameCount();
        // The step from the last sample back to the first is no larger than the clip's own.
        EXPECT_LE(std::fabs(clip->Sample(0, 0) - clip->Sample(frames - 1, 0)), LargestStep(*clip));
        // Nor does the level dip or swell there: the quarter second either side of the seam is
        // as loud as the whole loop.
        const size_t quarter = static_cast<size_t>(clip->GetSampleRate() / 4);
        const float seam = std::sqrt(0.5f * (Squares(*clip, frames - quarter, frames) + Squares(*clip, 0, quarter)) / static_cast<float>(quarter));
        const float whole = std::sqrt(Squares(*clip, 0, frames) / static_cast<float>(frames));
        EXPECT_NEAR(20.0f * std::log10(seam / whole), 0.0f, 2.0f);
    }
}
