#pragma once
// GlyphAtlas: rasterised glyphs packed into one picture (white, coverage in alpha), so that
// every text of a frame draws from one texture. Glyphs are rasterised at the pixel size they
// appear on screen, the first time they are asked for. A full atlas doubles its size (up to
// c_MaxSize, keeping every glyph where it was), then starts over empty; either way its
// generation changes, and coordinates handed out before are stale.

#include "platform/math/MathTypes.h"

#include <cstdint>
#include <map>
#include <memory>
#include <tuple>

struct stbrp_context;
struct stbrp_node;

namespace Engine {

class Font;
class Texture;

struct AtlasGlyph {
    // Top-left corner of the bitmap from the pen on the baseline, pixels, y down.
    Vector2 offset{0.0f};
    Vector2 size{0.0f}; // pixels; zero for blanks
    // Picture coordinates of the bitmap's lower-left and upper-right corners ((0, 0) is the
    // atlas's bottom-left, as textures are bound).
    Vector2 uvMin{0.0f};
    Vector2 uvMax{0.0f};
};

class GlyphAtlas {
public:
    static constexpr int c_InitialSize = 512;
    static constexpr int c_MaxSize = 4096;

    GlyphAtlas();
    ~GlyphAtlas();
    GlyphAtlas(const GlyphAtlas&) = delete;
    GlyphAtlas& operator=(const GlyphAtlas&) = delete;

    const AtlasGlyph& Get(const Font& _Font, uint32_t _Codepoint, int _PixelSize);
    const Texture& GetTexture() const { return *m_Texture; }
    uint64_t GetGeneration() const { return m_Generation; }

private:
    struct Slot {
        int x, y, width, height;
    };
    void Reset(int _Size, bool _KeepGlyphs);
    bool Pack(int _Width, int _Height, Slot& _Slot);
    void SetCoordinates(AtlasGlyph& _Glyph, const Slot& _Slot) const;

    std::shared_ptr<Texture> m_Texture;
    int m_Size = 0;
    std::unique_ptr<stbrp_context> m_Packer;
    std::unique_ptr<stbrp_node[]> m_Nodes;
    struct Entry {
        AtlasGlyph glyph;
        Slot slot;
    };
    std::map<std::tuple<const Font*, uint32_t, int>, Entry> m_Glyphs;
    uint64_t m_Generation = 0;
};

} // namespace Engine
