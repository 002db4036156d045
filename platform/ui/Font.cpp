#include "platform/ui/Font.h"
#include "platform/assets/Fields.h"
#include "platform/services/Log.h"

#include <stb/stb_truetype.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <map>
#include <mutex>

namespace Engine {

std::shared_ptr<Font> Font::LoadFile(const std::filesystem::path& _File)
{
    std::ifstream in(_File, std::ios::binary);
    if (!in) throw EngineError("cannot read the font file " + _File.string());
    std::shared_ptr<Font> font(new Font());
    font->m_Data.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    font->m_Info = std::make_unique<stbtt_fontinfo>();
    const int offset = font->m_Data.empty() ? -1 : stbtt_GetFontOffsetForIndex(font->m_Data.data(), 0);
    if (offset < 0 || !stbtt_InitFont(font->m_Info.get(), font->m_Data.data(), offset)) {
        throw EngineError("the font file " + _File.string() + " is not a TrueType font");
    }
    stbtt_GetFontVMetrics(font->m_Info.get(), &font->m_Ascent, &font->m_Descent, &font->m_LineGap);
    font->m_Name = _File.filename().string();
    return font;
}

Font::~Font() = default;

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
    if (!description->m_BundledFile.empty()) {
        field = "m_BundledFile";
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

std::vector<uint32_t> DecodeUtf8(const std::string& _Text)
{
    constexpr uint32_t c_Replacement = 0xFFFD;
    std::vector<uint32_t> codepoints;
    codepoints.reserve(_Text.size());
    size_t i = 0;
    while (i < _Text.size()) {
        const auto lead = static_cast<unsigned char>(_Text[i]);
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
        bool valid = length > 0 && i + static_cast<size_t>(length) <= _Text.size();
        for (int k = 1; valid && k < length; ++k) {
            const auto next = static_cast<unsigned char>(_Text[i + static_cast<size_t>(k)]);
            if ((next & 0xC0) != 0x80) valid = false;
            else codepoint = (codepoint << 6) | (next & 0x3F);
        }
        static constexpr uint32_t c_Smallest[5] = {0, 0, 0x80, 0x800, 0x10000};
        if (valid && (codepoint < c_Smallest[length] || codepoint > 0x10FFFF || (codepoint >= 0xD800 && codepoint <= 0xDFFF))) valid = false;
        if (!valid) {
            codepoints.push_back(c_Replacement);
            ++i;
            continue;
        }
        codepoints.push_back(codepoint);
        i += static_cast<size_t>(length);
    }
    return codepoints;
}

} // namespace Engine
