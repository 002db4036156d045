// Damaged font files: a file cut short or a directory that lies is a clear error, never a read
// past the end of the data.

#include "platform/assets/AssetDatabase.h"
#include "platform/core/Errors.h"
#include "platform/ui/Font.h"
#include "tests/support/RuntimeFixture.h"

#include <gmock/gmock.h>

#include <functional>

using namespace Engine;
using TestSupport::TempDir;
using ::testing::HasSubstr;

namespace {

// Returns the bytes of the installed font, or an empty string if it is not found; the tests take
// that as their cue to skip.
std::string SystemFont()
{
    const auto file = Font::FindSystemFont("DejaVuSans.ttf");
    return file ? TestSupport::ReadFile(*file) : std::string();
}

// Font files store numbers with the high byte first. Each byte goes through unsigned char because
// a plain char may be signed, and a byte of 0x80 or more would then spread its sign over the upper
// bits.
uint32_t ReadU16(const std::string& _Data, size_t _At)
{
    return static_cast<uint32_t>(static_cast<unsigned char>(_Data[_At])) << 8 | static_cast<unsigned char>(_Data[_At + 1]);
}
// The first two bytes become the upper half: 00 01 00 00 reads as 65536.
uint32_t ReadU32(const std::string& _Data, size_t _At) { return ReadU16(_Data, _At) << 16 | ReadU16(_Data, _At + 2); }
// The casts drop whatever does not fit in 16 bits. WriteU32 relies on that when it passes the
// whole value for its lower half.
void WriteU16(std::string& _Data, size_t _At, uint32_t _Value)
{
    _Data[_At] = static_cast<char>(_Value >> 8);
    _Data[_At + 1] = static_cast<char>(_Value);
}
void WriteU32(std::string& _Data, size_t _At, uint32_t _Value)
{
    WriteU16(_Data, _At, _Value >> 16);
    WriteU16(_Data, _At + 2, _Value);
}

// Where the directory record of a table starts.
size_t Record(const std::string& _Data, const char* _Tag)
{
    // The number of tables is at byte 4. The records start after a 12-byte header and take 16
    // bytes each, so the second is at 28.
    for (uint32_t i = 0; i < ReadU16(_Data, 4); ++i) {
        if (_Data.compare(12 + i * 16, 4, _Tag) == 0) return 12 + i * 16;
    }
    return std::string::npos;
}
// In a record the tag is at 0, the table's offset at 8 and its length at 12. The damages below
// overwrite the last two to make the directory lie.
size_t TableAt(const std::string& _Data, const char* _Tag) { return ReadU32(_Data, Record(_Data, _Tag) + 8); }

// One way to spoil a font: apply edits the bytes in place, reason is a piece of the error text it
// must lead to, and name labels the case in a failure.
struct Damage {
    const char* name;
    std::function<void(std::string&)> apply;
    const char* reason;
};

} // namespace

TEST(FontFile, ADamagedFileIsAClearErrorNamingTheDamage)
{
    const std::string intact = SystemFont();
    if (intact.empty()) GTEST_SKIP() << "DejaVu Sans is installed by tools/setup.sh (fonts-dejavu-core)";
    // Each size is chosen for the check it should reach. 8 bytes is less than the 12-byte header,
    // 100 ends in the middle of the sixth record, and 2000 keeps the directory but cuts the
    // tables. The offset 0xFFFFFFF0 lies so close to the 32-bit limit that adding the table's
    // length in 32 bits would wrap round to a small number and seem to fit.
    const Damage damages[] = {
        {"cut to 2000 bytes", [](std::string& _Data) { _Data.resize(2000); }, "runs past the end of the 2000-byte file"},
        {"cut to 8 bytes", [](std::string& _Data) { _Data.resize(8); }, "it is 8 bytes long, too short for a font"},
        {"cut inside the directory", [](std::string& _Data) { _Data.resize(100); }, "the file ends inside it"},
        {"one byte short", [](std::string& _Data) { _Data.pop_back(); }, "runs past the end of the"},
        {"a table longer than the file",
         [](std::string& _Data) { WriteU32(_Data, Record(_Data, "glyf") + 12, 0x7FFFFFFF); }, "its table 'glyf' (2147483647 bytes at"},
        {"a table that starts past the end",
         [](std::string& _Data) { WriteU32(_Data, Record(_Data, "hmtx") + 8, 0xFFFFFFF0); }, "its table 'hmtx'"},
        {"no outlines", [](std::string& _Data) { _Data.replace(Record(_Data, "glyf"), 4, "gxyf"); }, "it has no 'glyf' table"},
        {"more glyphs than the tables hold",
         [](std::string& _Data) { WriteU16(_Data, TableAt(_Data, "maxp") + 4, 0xFFFF); }, "is too short for its glyphs"},
        {"a glyph past its table",
         [](std::string& _Data) {
             // The head table says whether loca holds 4-byte or 2-byte offsets. The entry for
             // glyph 1 is therefore at byte 4 or byte 2, and it has to be overwritten in the
             // matching width.
             const bool longOffsets = ReadU16(_Data, TableAt(_Data, "head") + 50) != 0;
             const size_t loca = TableAt(_Data, "loca");
             if (longOffsets) WriteU32(_Data, loca + 4, 0x7FFFFFFF);
             else WriteU16(_Data, loca + 2, 0xFFFF);
         },
         "glyph 1 lies past the end of its 'glyf' table"},
        {"a character map past its table",
         [](std::string& _Data) { WriteU32(_Data, TableAt(_Data, "cmap") + 8, 0x00FFFFFF); }, "a character map lies past the end"},
    };
    TempDir dir;
    for (const Damage& damage : damages) {
        // Every damage starts from a fresh copy, so they do not add up.
        std::string data = intact;
        damage.apply(data);
        const auto file = dir.Write("Damaged.ttf", data);
        try {
            Font::LoadFile(file);
            // Reached only if the load did not throw. Unlike FAIL, this records the failure and
            // lets the remaining damages run.
            ADD_FAILURE() << damage.name << ": loaded";
        } catch (const EngineError& error) {
            EXPECT_THAT(error.what(), HasSubstr("Damaged.ttf is damaged: ")) << damage.name;
            EXPECT_THAT(error.what(), HasSubstr(damage.reason)) << damage.name;
        }
    }
    // The fonts as installed pass the same checks and draw.
    for (const char* name : {"DejaVuSans.ttf", "DejaVuSans-Bold.ttf"}) {
        const auto font = Font::LoadFile(*Font::FindSystemFont(name));
        EXPECT_TRUE(font->HasGlyph('A')) << name;
        EXPECT_GT(font->Rasterize('A', 40).width, 10) << name;
    }
}

TEST(FontFile, ABundledFontCutShortIsADataErrorOfItsAsset)
{
    const std::string intact = SystemFont();
    if (intact.empty()) GTEST_SKIP() << "DejaVu Sans is installed by tools/setup.sh (fonts-dejavu-core)";
    TempDir assets;
    // At 2000 bytes the directory is still whole, so the error is about a table, as the last check
    // expects.
    assets.Write("Fonts/Title.ttf", intact.substr(0, 2000));
    // The asset only names the font file. The error has to point at this JSON and its field, while
    // its text still names the damaged font.
    assets.Write("Fonts/Title.json", R"({"m_BundledFile": "Fonts/Title.ttf"})");
    Runtime::Settings settings;
    // Must be set before the Runtime is built from these settings.
    settings.assetsDirectory = assets.Path();
    Runtime runtime(settings);
    try {
        LoadFontAsset(runtime.GetAssets(), "Fonts/Title");
        FAIL() << "a cut font loaded";
    } catch (const AssetError& error) {
        EXPECT_EQ(error.GetFile(), "Fonts/Title.json");
        EXPECT_EQ(error.GetField(), "m_BundledFile");
        EXPECT_THAT(error.what(), HasSubstr("Title.ttf is damaged: its table"));
    }
}
