/*
 * Turns a TrueType file into a Font that answers metric, kerning and bitmap queries, and decodes
 * UTF-8 text into the code points those queries take. LoadFontAsset picks a file named by a font
 * asset, either below the assets or through FindSystemFont, and passes it to LoadFile. LoadFile
 * reads the bytes, has FontTables check them before stb_truetype parses them, and keeps bytes and
 * parser state together in the Font. Queries then bring font units to the requested em size
 * through Scale.
 */
#include "platform/ui/Font.h"
#include "platform/assets/Fields.h"
#include "platform/log/Log.h"

#include <stb/stb_truetype.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <map>
#include <mutex>

namespace Engine {

namespace {

// The font parser trusts every offset and count it reads, so a damaged file (one cut short, most
// often) would have it read past the end of the data. These checks cover what it reads: the
// table directory, each table's extent, and the counts that index into other tables.
class FontTables {
public:
    explicit FontTables(const std::vector<unsigned char>& _Data) : m_Data(_Data) {}

    // The offset of the first font's table directory, or an empty reason when the file is sound.
    std::string Check(uint32_t& _FontStart)
    {
        if (m_Data.size() < 12) return "it is " + std::to_string(m_Data.size()) + " bytes long, too short for a font";
        _FontStart = 0;
        if (Tag(0) == "ttcf") {
            // In a collection the offset of the first font sits at byte 12, after the tag, version
            // and font count, hence the 16 bytes asked for here.
            if (!Fits(0, 16) || U32(8) == 0) return "its collection header is cut short";
            _FontStart = U32(12);
        }
        if (!Fits(_FontStart, 12)) return "its table directory lies past the end of the file";
        const uint32_t count = U16(_FontStart + 4);
        if (!Fits(_FontStart + 12, uint64_t{count} * 16)) {
            return "its table directory lists " + std::to_string(count) + " tables but the file ends inside it";
        }
        for (uint32_t i = 0; i < count; ++i) {
            const uint32_t record = _FontStart + 12 + i * 16;
            const std::string tag = Tag(record);
            const uint32_t offset = U32(record + 8);
            const uint32_t length = U32(record + 12);
            if (!Fits(offset, length)) {
                return "its table '" + tag + "' (" + std::to_string(length) + " bytes at " + std::to_string(offset) + ") runs past the end of the " +
                       std::to_string(m_Data.size()) + "-byte file";
            }
            // The first of several tables with the same tag wins, as in stb_truetype's own lookup,
            // so the extent checked is the one read later.
            if (!m_Tables.count(tag)) m_Tables[tag] = {offset, length};
        }
        for (const char* tag : {"cmap", "head", "hhea", "hmtx", "maxp", "loca", "glyf"}) {
            if (!m_Tables.count(tag)) return std::string("it has no '") + tag + "' table (TrueType outlines are needed)";
        }
        // Comes last because CheckCounts looks tables up with at(), which throws for a missing
        // tag.
        return CheckCounts();
    }

private:
    struct Extent {
        uint32_t offset;
        uint32_t length;
    };

    // Subtracting instead of adding keeps a large length from wrapping the sum, and the first test
    // keeps the subtraction from going below zero. In a 120-byte file, offset 100 with length 30
    // compares 30 with 20 and fails.
    bool Fits(uint64_t _Offset, uint64_t _Length) const { return _Offset <= m_Data.size() && _Length <= m_Data.size() - _Offset; }
    // Fonts store numbers high byte first: the bytes 0x01 0x02 give 258. The caller must already
    // have shown that the bytes exist.
    uint32_t U16(uint64_t _At) const { return uint32_t{m_Data[_At]} << 8 | m_Data[_At + 1]; }
    uint32_t U32(uint64_t _At) const { return U16(_At) << 16 | U16(_At + 2); }
    std::string Tag(uint64_t _At) const { return std::string(reinterpret_cast<const char*>(m_Data.data() + _At), 4); }
    // A table at least this long, for the fields read at fixed places in it.
    bool AtLeast(const char* _Tag, uint64_t _Length) const { return m_Tables.at(_Tag).length >= _Length; }

    // Goes in order of dependency: fixed header fields, then the counts read from them, then the
    // tables whose size follows from those counts. An empty result means no damage was found.
    std::string CheckCounts() const
    {
        if (!AtLeast("head", 54) || !AtLeast("hhea", 36) || !AtLeast("maxp", 6) || !AtLeast("cmap", 4)) return "one of its header tables is cut short";
        const uint32_t glyphs = U16(m_Tables.at("maxp").offset + 4);
        const uint32_t metrics = U16(m_Tables.at("hhea").offset + 34);
        const bool longOffsets = U16(m_Tables.at("head").offset + 50) != 0;
        // Also keeps the unsigned glyphs - metrics in the next check from wrapping.
        if (metrics == 0 || metrics > glyphs) return "its glyph metrics do not match its glyph count";
        // The first glyphs have a 4-byte advance and bearing pair, the rest a 2-byte bearing
        // alone: 5 glyphs with 3 metrics need 3 * 4 + 2 * 2 = 16 bytes.
        if (!AtLeast("hmtx", uint64_t{metrics} * 4 + uint64_t{glyphs - metrics} * 2)) return "its 'hmtx' table is too short for its glyphs";
        const Extent loca = m_Tables.at("loca");
        if (!AtLeast("loca", (uint64_t{glyphs} + 1) * (longOffsets ? 4 : 2))) return "its 'loca' table is too short for its glyphs";
        const uint64_t glyf = m_Tables.at("glyf").length;
        // Includes g == glyphs, because 'loca' has one extra entry that marks the end of the last
        // glyph.
        for (uint32_t g = 0; g <= glyphs; ++g) {
            // Short entries store half the byte offset, so 300 stands for byte 600; long entries
            // store it whole.
            const uint64_t at = longOffsets ? U32(loca.offset + uint64_t{g} * 4) : uint64_t{U16(loca.offset + uint64_t{g} * 2)} * 2;
            if (at > glyf) return "glyph " + std::to_string(g) + " lies past the end of its 'glyf' table";
        }
        const Extent cmap = m_Tables.at("cmap");
        const uint32_t encodings = U16(cmap.offset + 2);
        if (!AtLeast("cmap", 4 + uint64_t{encodings} * 8)) return "its 'cmap' table is cut short";
        for (uint32_t i = 0; i < encodings; ++i) {
            const uint64_t subtable = U32(cmap.offset + 4 + uint64_t{i} * 8 + 4);
            if (subtable + 8 > cmap.length) return "a character map lies past the end of its 'cmap' table";
            // Formats 8 and up give their length in 32 bits after a reserved word.
            const uint64_t at = cmap.offset + subtable;
            const uint32_t format = U16(at);
            const uint64_t length = format >= 8 ? U32(at + 4) : U16(at + 2);
            if (subtable + length > cmap.length) return "a character map runs past the end of its 'cmap' table";
            // Format 4 has four arrays with a 2-byte value per segment, besides 16 fixed bytes,
            // and the field at +6 holds twice the segment count. Ten segments store 20 there and
            // need 16 + 20 * 4 = 96 bytes.
            if (format == 4 && (length < 14 || 16 + uint64_t{U16(at + 6)} * 4 > length)) return "a character map is cut short";
        }
        return {};
    }

    const std::vector<unsigned char>& m_Data;
    std::map<std::string, Extent> m_Tables;
};

} // namespace

std::shared_ptr<Font> Font::LoadFile(const std::filesystem::path& _File)
{
    std::ifstream in(_File, std::ios::binary);
    if (!in) throw EngineError("cannot read the font file " + _File.string());
    std::shared_ptr<Font> font(new Font());
    // In one read: a font is hundreds of kilobytes, too many to take a character at a time.
    in.seekg(0, std::ios::end);
    const std::streamoff size = in.tellg();
    in.seekg(0, std::ios::beg);
    // tellg gives -1 on a failed stream, which must not reach the cast to size_t.
    if (size < 0) throw EngineError("cannot read the font file " + _File.string());
    font->m_Data.resize(static_cast<size_t>(size));
    if (!in.read(reinterpret_cast<char*>(font->m_Data.data()), size)) throw EngineError("cannot read the font file " + _File.string());
    uint32_t start = 0;
    if (const std::string damage = FontTables(font->m_Data).Check(start); !damage.empty()) {
        throw EngineError("the font file " + _File.string() + " is damaged: " + damage);
    }
    font->m_Info = std::make_unique<stbtt_fontinfo>();
    // stb_truetype keeps a pointer to the bytes, not a copy, so m_Data must not be resized or
    // replaced while m_Info is in use.
    if (!stbtt_InitFont(font->m_Info.get(), font->m_Data.data(), static_cast<int>(start))) {
        throw EngineError("the font file " + _File.string() + " is not a TrueType font");
    }
    stbtt_GetFontVMetrics(font->m_Info.get(), &font->m_Ascent, &font->m_Descent, &font->m_LineGap);
    font->m_Name = _File.filename().string();
    return font;
}

// Defined here because unique_ptr needs the complete stbtt_fontinfo to delete it, and the header
// only declares that type.
Font::~Font() = default;

// Remembers misses as well as hits, so a font installed after a failed search stays unfound until
// the program restarts. The lock is held through the folder walk, which makes a second caller wait
// for the stored answer instead of walking the folders again.
std::optional<std::filesystem::path> Font::FindSystemFont(const std::string& _FileName)
{
    static std::mutex s_Lock;
    static std::map<std::string, std::optional<std::filesystem::path>> s_Found;
    std::lock_guard<std::mutex> lock(s_Lock);
    if (const auto known = s_Found.find(_FileName); known != s_Found.end()) return known->second;

    std::vector<std::filesystem::path> folders{"/usr/share/fonts", "/usr/local/share/fonts"};
    if (const char* home = std::getenv("HOME"); home && *home) folders.push_back(std::filesystem::path(home) / ".local/share/fonts");
    std::optional<std::filesystem::path> found;
    for (const auto& folder : folders) {
        std::error_code error;
        for (auto it = std::filesystem::recursive_directory_iterator(folder, std::filesystem::directory_options::skip_permission_denied, error);
             !error && it != std::filesystem::recursive_directory_iterator(); it.increment(error)) {
            if (it->path().filename() == _FileName && it->is_regular_file(error)) {
                found = it->path();
                break;
            }
        }
        if (found) break;
    }
    s_Found[_FileName] = found;
    return found;
}

std::shared_ptr<const Font> Font::Default()
{
    // A function-local static is initialised once even when several threads call, so the search
    // and its warning are not repeated and a null result is kept too.
    static const std::shared_ptr<const Font> s_Default = []() -> std::shared_ptr<const Font> {
        const char* c_DefaultFile = "DejaVuSans.ttf";
        const auto file = FindSystemFont(c_DefaultFile);
        if (!file) {
            Log::Warning(std::string("no ") + c_DefaultFile + " under the system font folders (install fonts-dejavu-core); texts without a font stay empty");
            return nullptr;
        }
        try {
            return LoadFile(*file);
        } catch (const EngineError& error) {
            Log::Warning(error.what());
            return nullptr;
        }
    }();
    return s_Default;
}

// Pixels per font unit. In a face with 2048 units to the em, size 32 gives 1/64, so an advance of
// 1024 units becomes 16.
float Font::Scale(float _Size) const { return stbtt_ScaleForMappingEmToPixels(m_Info.get(), _Size); }

float Font::Advance(uint32_t _Codepoint, float _Size) const
{
    int advance = 0;
    int bearing = 0;
    stbtt_GetCodepointHMetrics(m_Info.get(), static_cast<int>(_Codepoint), &advance, &bearing);
    return static_cast<float>(advance) * Scale(_Size);
}

float Font::Kerning(uint32_t _Left, uint32_t _Right, float _Size) const
{
    return static_cast<float>(stbtt_GetCodepointKernAdvance(m_Info.get(), static_cast<int>(_Left), static_cast<int>(_Right))) * Scale(_Size);
}

bool Font::HasGlyph(uint32_t _Codepoint) const { return stbtt_FindGlyphIndex(m_Info.get(), static_cast<int>(_Codepoint)) != 0; }

GlyphBitmap Font::Rasterize(uint32_t _Codepoint, int _PixelSize) const
{
    GlyphBitmap bitmap;
    const float scale = Scale(static_cast<float>(_PixelSize));
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    // The box is relative to the pen with y down, so rows above the baseline are negative: corners
    // (1, -12) and (9, 0) give an 8 by 12 bitmap at offset (1, -12).
    stbtt_GetCodepointBitmapBox(m_Info.get(), static_cast<int>(_Codepoint), scale, scale, &x0, &y0, &x1, &y1);
    bitmap.width = std::max(0, x1 - x0);
    bitmap.height = std::max(0, y1 - y0);
    bitmap.offsetX = x0;
    bitmap.offsetY = y0;
    bitmap.coverage.assign(static_cast<size_t>(bitmap.width) * static_cast<size_t>(bitmap.height), 0);
    if (!bitmap.coverage.empty()) {
        stbtt_MakeCodepointBitmap(m_Info.get(), bitmap.coverage.data(), bitmap.width, bitmap.height, bitmap.width, scale, scale, static_cast<int>(_Codepoint));
    }
    return bitmap;
}

FORGE_DEFINE_TYPE(FontDescription)

void FontDescription::DeclareFields(Fields<FontDescription>& _Fields)
{
    _Fields.Add("m_FileName", &FontDescription::m_FileName);
    _Fields.Add("m_BundledFile", &FontDescription::m_BundledFile);
}

std::shared_ptr<Font> LoadFontAsset(AssetDatabase& _Assets, const std::string& _AssetPath)
{
    const std::string path = _Assets.Normalize(_AssetPath);
    const auto description = LoadRecordAsset<FontDescription>(_Assets, path);
    std::filesystem::path file;
    std::string field;
    // When both names are set the bundled file wins. The field variable records which one was
    // used, so that later errors point at it.
    if (!description->m_BundledFile.empty()) {
        field = "m_BundledFile";
        // The check below normalises first: Fonts/../../X.ttf becomes ../X.ttf and is refused,
        // while Fonts/../X.ttf becomes X.ttf and passes.
        const std::filesystem::path relative(description->m_BundledFile);
        // Fonts of the game stay inside its assets.
        if (relative.is_absolute() || relative.lexically_normal().string().starts_with("..")) {
            throw AssetError(path, field, "a bundled font is a path below the assets directory");
        }
        file = _Assets.FullPath(relative.lexically_normal().generic_string());
        if (!std::filesystem::is_regular_file(file)) throw AssetError(path, field, "no font file " + description->m_BundledFile + " in the assets");
    } else if (!description->m_FileName.empty()) {
        field = "m_FileName";
        if (description->m_FileName.find('/') != std::string::npos || description->m_FileName.find('\\') != std::string::npos) {
            throw AssetError(path, field, "a system font is named by its file name alone");
        }
        const auto found = Font::FindSystemFont(description->m_FileName);
        if (!found) throw AssetError(path, field, "no font file " + description->m_FileName + " under the system font folders (is fonts-dejavu-core installed?)");
        file = *found;
    } else {
        throw AssetError(path, "", "a font names m_FileName (a system font) or m_BundledFile (one in the assets)");
    }
    try {
        return Font::LoadFile(file);
    } catch (const EngineError& error) {
        throw AssetError(path, field, error.what());
    }
}

// The lead byte gives the length and the top bits, and each following byte adds six more: 0xC3
// 0xA9 becomes (0x03 << 6) | 0x29 = 0xE9.
std::vector<uint32_t> DecodeUtf8(const std::string& _Text)
{
    constexpr uint32_t c_Replacement = 0xFFFD;
    std::vector<uint32_t> codepoints;
    codepoints.reserve(_Text.size());
    size_t i = 0;
    while (i < _Text.size()) {
        const auto lead = static_cast<unsigned char>(_Text[i]);
        // Stays 0 for a stray continuation byte or a lead of 0xF8 and up, which marks the sequence
        // invalid below.
        int length = 0;
        uint32_t codepoint = 0;
        if (lead < 0x80) {
            length = 1;
            codepoint = lead;
        } else if ((lead & 0xE0) == 0xC0) {
            length = 2;
            codepoint = lead & 0x1F;
        } else if ((lead & 0xF0) == 0xE0) {
            length = 3;
            codepoint = lead & 0x0F;
        } else if ((lead & 0xF8) == 0xF0) {
            length = 4;
            codepoint = lead & 0x07;
        }
        // The length test comes before the loop, so a sequence cut off by the end of the text is
        // not read past it.
        bool valid = length > 0 && i + static_cast<size_t>(length) <= _Text.size();
        for (int k = 1; valid && k < length; ++k) {
            const auto next = static_cast<unsigned char>(_Text[i + static_cast<size_t>(k)]);
            if ((next & 0xC0) != 0x80) valid = false;
            else codepoint = (codepoint << 6) | (next & 0x3F);
        }
        // The smallest value each length may encode. 0xC0 0xAF decodes to 0x2F, below 0x80, so
        // this overlong form is rejected, as are surrogates.
        static constexpr uint32_t c_Smallest[5] = {0, 0, 0x80, 0x800, 0x10000};
        if (valid && (codepoint < c_Smallest[length] || codepoint > 0x10FFFF || (codepoint >= 0xD800 && codepoint <= 0xDFFF))) valid = false;
        if (!valid) {
            codepoints.push_back(c_Replacement);
            // Skips one byte, not the whole claimed length, so a good character after a broken
            // sequence survives: 0xE2 0x82 0x41 gives two replacements and then 'A'.
            ++i;
            continue;
        }
        codepoints.push_back(codepoint);
        i += static_cast<size_t>(length);
    }
    return codepoints;
}

} // namespace Engine
