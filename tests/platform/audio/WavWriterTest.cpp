/*
 * Writes a short stereo file with the wave writer, then checks its header and samples byte by byte
 * at fixed offsets. A second test checks that a path in a missing folder raises an engine error.
 */
#include "platform/audio/WavWriter.h"
#include "platform/core/Errors.h"
#include "tests/support/RuntimeFixture.h"

#include <gtest/gtest.h>

#include <cstring>

using namespace Engine;
using TestSupport::ReadFile;
using TestSupport::TempDir;

namespace {
template <class T>
T At(const std::string& _Bytes, size_t _Offset)
{
    // Copied bytewise because an offset such as 46 or 54 need not be aligned for T.
    T value;
    std::memcpy(&value, _Bytes.data() + _Offset, sizeof(T));
    return value;
}
} // namespace

TEST(WavWriter, WritesAFloatWaveFileThatReadsBackAsWritten)
{
    TempDir dir;
    const auto file = dir.Path() / "out.wav";
    {
        // The inner scope destroys the writer before the file is read.
        WavWriter writer(file, 48000, 2);
        const float first[] = {0.5f, -0.5f, 1.25f, -1.0f};
        const float second[] = {0.0f, 0.25f};
        // The count is in frames, not floats: four floats over two channels are 2 frames.
        writer.Write(first, 2);
        writer.Write(second, 1);
        EXPECT_EQ(writer.GetFramesWritten(), 3);
    }
    const std::string bytes = ReadFile(file);
    // 58 header bytes, then 3 frames of 2 channels at 4 bytes each: 82 in all.
    ASSERT_EQ(bytes.size(), 58u + 3u * 8u);
    EXPECT_EQ(bytes.substr(0, 4), "RIFF");
    EXPECT_EQ(At<uint32_t>(bytes, 4), bytes.size() - 8);
    EXPECT_EQ(bytes.substr(8, 8), "WAVEfmt ");
    EXPECT_EQ(At<uint16_t>(bytes, 20), 3) << "IEEE float samples";
    EXPECT_EQ(At<uint16_t>(bytes, 22), 2);
    EXPECT_EQ(At<uint32_t>(bytes, 24), 48000u);
    EXPECT_EQ(At<uint16_t>(bytes, 34), 32);
    EXPECT_EQ(bytes.substr(38, 4), "fact");
    EXPECT_EQ(At<uint32_t>(bytes, 46), 3u);
    EXPECT_EQ(bytes.substr(50, 4), "data");
    EXPECT_EQ(At<uint32_t>(bytes, 54), 24u);
    EXPECT_EQ(At<float>(bytes, 58 + 8), 1.25f) << "overs are kept as they were";
    // The sixth and last sample: five floats of 4 bytes come before it, which also shows the
    // second write followed the first.
    EXPECT_EQ(At<float>(bytes, 58 + 20), 0.25f);
}

TEST(WavWriter, AFileThatCannotBeMadeIsAnError)
{
    TempDir dir;
    EXPECT_THROW(WavWriter(dir.Path() / "no" / "such" / "folder.wav", 48000, 2), EngineError);
}
