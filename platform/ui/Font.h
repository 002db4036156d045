#pragma once
// Font: a TrueType face read through stb_truetype. Sizes are em sizes in the caller's units
// (a 60-unit text has an em of 60 canvas units). Glyph pictures are rasterised at a pixel size
// on demand (GlyphAtlas keeps them).
//
// Font files: a font asset ("@Fonts/Title", a JSON file) names either m_BundledFile, a .ttf
// below the assets directory, or m_FileName, a font file searched at run time under the
// system's font folders (/usr/share/fonts, /usr/local/share/fonts, ~/.local/share/fonts), as
// installed by Debian's fonts-dejavu-core. A text without a font uses Font::Default(), DejaVu
// Sans from the system folders.

#include "platform/core/TypeInfo.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

struct stbtt_fontinfo;

namespace Engine {

class AssetDatabase;

struct GlyphBitmap {
    int width = 0;
    int height = 0;
    // Offset of the bitmap's top-left corner from the pen on the baseline, pixels, y down.
    int offsetX = 0;
    int offsetY = 0;
    std::vector<uint8_t> coverage; // width * height, rows from the top
};

class Font {
public:
    // Reads a TrueType file; throws EngineError when it cannot.
    static std::shared_ptr<Font> LoadFile(const std::filesystem::path& _File);
    // DejaVu Sans from the system font folders, or nullptr (with one warning) when it is missing.
    static std::shared_ptr<const Font> Default();
    // The first file of that name below the system font folders.
    static std::optional<std::filesystem::path> FindSystemFont(const std::string& _FileName);

    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    const std::string& GetName() const { return m_Name; }
    // Vertical metrics for an em size: ascent above the baseline (positive), descent below it
    // (negative), and the gap between lines.
    float Ascent(float _Size) const { return static_cast<float>(m_Ascent) * Scale(_Size); }
    float Descent(float _Size) const { return static_cast<float>(m_Descent) * Scale(_Size); }
    float LineGap(float _Size) const { return static_cast<float>(m_LineGap) * Scale(_Size); }
    float Advance(uint32_t _Codepoint, float _Size) const;
    float Kerning(uint32_t _Left, uint32_t _Right, float _Size) const;
    bool HasGlyph(uint32_t _Codepoint) const;
    GlyphBitmap Rasterize(uint32_t _Codepoint, int _PixelSize) const;

private:
    Font() = default;
    float Scale(float _Size) const;

    std::string m_Name;
    std::vector<unsigned char> m_Data;
    std::unique_ptr<stbtt_fontinfo> m_Info;
    int m_Ascent = 0;
    int m_Descent = 0;
    int m_LineGap = 0;
};

// The font asset file: {"m_FileName": "DejaVuSans-Bold.ttf"} or {"m_BundledFile": "Fonts/X.ttf"}.
struct FontDescription {
    FORGE_RECORD_TYPE(FontDescription)
public:
    std::string m_FileName;
    std::string m_BundledFile;
};

// Loads a font asset; an AssetError names the file and the field when the font is not found.
std::shared_ptr<Font> LoadFontAsset(AssetDatabase& _Assets, const std::string& _Path);

// Decodes UTF-8; malformed bytes become U+FFFD.
std::vector<uint32_t> DecodeUtf8(const std::string& _Text);

} // namespace Engine
