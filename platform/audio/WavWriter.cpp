/*
 * Streams float samples into a WAV file whose final sizes are unknown until the end. The
 * constructor writes a header for zero frames, which reserves its place, and Write appends samples
 * behind it and counts the frames. Close writes the header again over the first one, now with the
 * real sizes, so the header must keep the same length both times.
 */
#include "platform/audio/WavWriter.h"
#include "platform/core/Errors.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <limits>
#include <vector>

namespace Engine {

static_assert(std::endian::native == std::endian::little, "WAV files are little-endian, as the samples are written straight from memory");

namespace {
constexpr uint16_t c_FloatFormat = 3;
// RIFF with WAVE takes 12 bytes, fmt 8 + 18, fact 12 and the start of data 8, which makes 58.
constexpr int c_HeaderBytes = 58; // RIFF, fmt (18 bytes), fact, data headers

// A string literal picks this overload over the template, which would store the pointer's own
// bytes.
void Put(std::vector<char>& _Bytes, const char* _Tag) { _Bytes.insert(_Bytes.end(), _Tag, _Tag + 4); }
// The argument's type decides how many bytes are written, so the header casts each value to the
// width of its field.
template <class T>
void Put(std::vector<char>& _Bytes, T _Value)
{
    char raw[sizeof(T)];
    std::memcpy(raw, &_Value, sizeof(T));
    _Bytes.insert(_Bytes.end(), raw, raw + sizeof(T));
}
} // namespace

WavWriter::WavWriter(const std::filesystem::path& _File, int _SampleRate, int _Channels)
    : m_Path(_File), m_File(_File, std::ios::binary | std::ios::trunc), m_SampleRate(_SampleRate), m_Channels(_Channels)
{
    if (!m_File) throw EngineError("cannot write the sound file " + _File.string());
    WriteHeader();
}

WavWriter::~WavWriter()
{
    try {
        Close();
    } catch (const EngineError&) {
        // A destructor cannot report it; Close called by the owner does.
    }
}

void WavWriter::WriteHeader()
{
    const uint64_t dataBytes = static_cast<uint64_t>(m_Frames) * static_cast<uint64_t>(m_Channels) * 4u;
    // The size fields have 32 bits; the cap leaves room for the header bytes added below, so that
    // sum cannot wrap.
    const uint32_t data = static_cast<uint32_t>(std::min<uint64_t>(dataBytes, std::numeric_limits<uint32_t>::max() - c_HeaderBytes));
    std::vector<char> header;
    Put(header, "RIFF");
    // The RIFF size leaves out its own tag and size field, so a file without samples gives 50.
    Put(header, static_cast<uint32_t>(c_HeaderBytes - 8 + data));
    Put(header, "WAVE");
    Put(header, "fmt ");
    Put(header, uint32_t{18});
    Put(header, c_FloatFormat);
    Put(header, static_cast<uint16_t>(m_Channels));
    Put(header, static_cast<uint32_t>(m_SampleRate));
    Put(header, static_cast<uint32_t>(m_SampleRate * m_Channels * 4));
    Put(header, static_cast<uint16_t>(m_Channels * 4));
    Put(header, uint16_t{32});
    Put(header, uint16_t{0});
    // Files of samples that are not plain integers carry their length in frames.
    Put(header, "fact");
    Put(header, uint32_t{4});
    Put(header, static_cast<uint32_t>(std::min<int64_t>(m_Frames, std::numeric_limits<uint32_t>::max())));
    Put(header, "data");
    Put(header, data);
    m_File.seekp(0);
    m_File.write(header.data(), static_cast<std::streamsize>(header.size()));
    // Without this return to the end, the next Write would not append after the samples already
    // there.
    m_File.seekp(0, std::ios::end);
}

void WavWriter::Write(const float* _Samples, int64_t _FrameCount)
{
    if (!m_File.is_open()) throw EngineError("the sound file " + m_Path.string() + " is already closed");
    if (_FrameCount <= 0) return;
    m_File.write(reinterpret_cast<const char*>(_Samples), static_cast<std::streamsize>(_FrameCount * m_Channels * 4));
    if (!m_File) throw EngineError("cannot write the sound file " + m_Path.string());
    m_Frames += _FrameCount;
}

void WavWriter::Close()
{
    // A second call ends here, so the destructor does nothing after an explicit Close.
    if (!m_File.is_open()) return;
    WriteHeader();
    m_File.close();
    // Closing flushes buffered data, so a full disk may show only now; a failed header write is
    // still marked on the stream and is caught here too.
    if (m_File.fail()) throw EngineError("cannot finish the sound file " + m_Path.string());
}

} // namespace Engine
