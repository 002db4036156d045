// The game's sound as the runner mixes it (--audio-out): a pour is heard, and the settings'
// sound switch silences everything, in this run and the next.

#include "platform/services/PreferenceStore.h"
#include "tests/support/ForgeProcess.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <cmath>
#include <cstring>

using namespace TestSupport;
using ::testing::HasSubstr;

namespace {

constexpr int c_Rate = 48000;
constexpr double c_FrameSeconds = 1.0 / 60.0;

// The stereo samples of a float WAV file as the runner writes it.
std::vector<float> ReadSamples(const std::filesystem::path& _File)
{
    const std::string bytes = ReadFile(_File);
    const size_t data = bytes.find("data");
    if (data == std::string::npos || data + 8 > bytes.size()) return {};
    std::vector<float> samples((bytes.size() - data - 8) / 4);
    std::memcpy(samples.data(), bytes.data() + data + 8, samples.size() * 4);
    return samples;
}

// The largest sample between two moments of the run.
float Peak(const std::vector<float>& _Samples, double _From, double _To)
{
    const size_t from = std::min(_Samples.size(), static_cast<size_t>(_From * c_Rate) * 2);
    const size_t to = std::min(_Samples.size(), static_cast<size_t>(_To * c_Rate) * 2);
    float peak = 0.0f;
    for (size_t i = from; i < to; ++i) peak = std::max(peak, std::fabs(_Samples[i]));
    return peak;
}

double AtFrame(int _Frame) { return _Frame * c_FrameSeconds; }

// The first level from the menu to a pour: the metal, then the pour button held.
const char* const c_Pour = "80 tap PlayButton\n180 tap MetalButton\n240 down PourButton\n400 up\n";

} // namespace

TEST(SoundRun, APourIsHeardAndTheSoundSwitchSilencesEverythingInThisRunAndTheNext)
{
    TempDir dir;
    const auto data = dir.Path() / "data";
    const auto pour = dir.Write("pour.txt", c_Pour);
    const auto heard = dir.Path() / "heard.wav";
    const ForgeRun loud = RunForge("--headless --frames 450 --data-dir " + (dir.Path() / "loud").string() + " --input " + pour.string() +
                                       " --audio-out " + heard.string(),
                                   dir);
    ASSERT_EQ(loud.exitCode, 0) << loud.err;
    const std::vector<float> sound = ReadSamples(heard);
    ASSERT_EQ(sound.size(), static_cast<size_t>(450 * c_Rate / 60 * 2)) << "the sound of every frame, no more";
    EXPECT_EQ(Peak(sound, 0.0, AtFrame(80)), 0.0f) << "nothing before the first tap";
    EXPECT_GT(Peak(sound, AtFrame(80), AtFrame(82)), 0.01f) << "the tap on Play";
    EXPECT_GT(Peak(sound, AtFrame(260), AtFrame(400)), 0.05f) << "the stream";
    EXPECT_LE(Peak(sound, 0.0, AtFrame(450)), 0.95f) << "nothing clips";

    // Sound off in the settings, then the same pour: silent from the switch on.
    const auto off = dir.Write("off.txt", std::string("30 tap SettingsButton\n40 tap Sound\n60 tap SettingsButton\n") + c_Pour);
    const auto muted = dir.Path() / "muted.wav";
    const ForgeRun quiet = RunForge("--headless --frames 450 --data-dir " + data.string() + " --input " + off.string() + " --audio-out " + muted.string() +
                                        " --ui-dump 45",
                                    dir);
    ASSERT_EQ(quiet.exitCode, 0) << quiet.err;
    EXPECT_THAT(quiet.out, ::testing::ContainsRegex("SettingsView/Panel/Sound\".*picture=\"Pictures/SoundOff\""));
    EXPECT_EQ(Engine::PreferenceStore(data / "prefs.json").GetInt("Sound", -1), 0);
    const std::vector<float> silenced = ReadSamples(muted);
    EXPECT_GT(Peak(silenced, AtFrame(30), AtFrame(32)), 0.01f) << "the settings button's tap, before the switch";
    EXPECT_EQ(Peak(silenced, AtFrame(43), AtFrame(450)), 0.0f) << "from the switch's release and the mute's short fade on";

    // The next run remembers it: not a sound from start to end, the switch showing it off.
    const auto again = dir.Path() / "again.wav";
    const ForgeRun next = RunForge("--headless --frames 450 --data-dir " + data.string() + " --input " + pour.string() + " --audio-out " + again.string() +
                                       " --ui-dump 20",
                                   dir);
    ASSERT_EQ(next.exitCode, 0) << next.err;
    EXPECT_EQ(Peak(ReadSamples(again), 0.0, AtFrame(450)), 0.0f);
}

TEST(SoundRun, TheSoundFileIsOnlyForRunsWithAFixedStep)
{
    TempDir dir;
    const ForgeRun window = RunForge("--frames 10 --audio-out " + (dir.Path() / "x.wav").string(), dir);
    EXPECT_EQ(window.exitCode, 2);
    EXPECT_THAT(window.err, HasSubstr("--audio-out needs --headless or --offscreen"));
}
