/*
 * Caches rasterised glyphs in one square texture and hands out their place in it. Get returns a
 * known glyph at once; otherwise it rasterises, finds room through Pack, writes the coverage into
 * the texture and stores the entry. When Pack finds no room, Reset builds a new texture and
 * packer, either larger with the glyphs copied over or small and empty. Texture, packer, nodes and
 * m_Size describe the same square and are replaced together.
 */
#include "platform/ui/GlyphAtlas.h"
#include "platform/log/Log.h"
#include "platform/render/Texture.h"
#include "platform/ui/Font.h"

#include <stb/stb_rect_pack.h>

#include <algorithm>
#include <vector>

namespace Engine {

// One empty pixel around every glyph keeps bilinear filtering from bleeding in its neighbours.
static constexpr int c_Padding = 1;

GlyphAtlas::GlyphAtlas() { Reset(c_InitialSize, false); }

GlyphAtlas::~GlyphAtlas() = default;

void GlyphAtlas::Reset(int _Size, bool _KeepGlyphs)
{
    // Holds the old picture alive until its glyphs are copied, since m_Texture is replaced below.
    const std::shared_ptr<Texture> old = m_Texture;
    std::vector<uint8_t> pixels(static_cast<size_t>(_Size) * static_cast<size_t>(_Size) * 4u, 0);
    // Transparent pixels are white too, so filtering at a glyph's edge blends only alpha and does
    // not darken the colour.
    for (size_t i = 0; i < pixels.size(); i += 4) pixels[i] = pixels[i + 1] = pixels[i + 2] = 255;
    m_Texture = std::make_shared<Texture>(_Size, _Size, std::move(pixels));
    m_Texture->SetName("glyph atlas");
    m_Size = _Size;
    m_Packer = std::make_unique<stbrp_context>();
    // The packer works inside this array, so it must live as long as m_Packer. One node per pixel
    // of width lets stb_rect_pack place rectangles without rounding widths up.
    m_Nodes = std::make_unique<stbrp_node[]>(static_cast<size_t>(_Size));
    stbrp_init_target(m_Packer.get(), _Size, _Size, m_Nodes.get(), _Size);
    ++m_Generation;

    if (!_KeepGlyphs || !old) {
        m_Glyphs.clear();
        return;
    }
    // Larger: every glyph moves over, tallest first as the packer likes them.
    std::vector<Entry*> entries;
    for (auto& [key, entry] : m_Glyphs) entries.push_back(&entry);
    std::stable_sort(entries.begin(), entries.end(), [](const Entry* _A, const Entry* _B) { return _A->slot.height > _B->slot.height; });
    const std::vector<uint8_t>& from = old->GetPixels();
    std::vector<uint8_t>& to = m_Texture->EditPixels();
    const int oldSize = old->GetWidth();
    for (Entry* entry : entries) {
        // Blank and oversized glyphs never got a slot, so they have no pixels to move.
        if (entry->slot.width == 0) continue;
        Slot slot;
        if (!Pack(entry->slot.width, entry->slot.height, slot)) continue;
        for (int row = 0; row < slot.height; ++row) {
            const size_t source = (static_cast<size_t>(entry->slot.y + row) * static_cast<size_t>(oldSize) + static_cast<size_t>(entry->slot.x)) * 4u;
            const size_t target = (static_cast<size_t>(slot.y + row) * static_cast<size_t>(m_Size) + static_cast<size_t>(slot.x)) * 4u;
            std::copy_n(from.begin() + static_cast<std::ptrdiff_t>(source), static_cast<size_t>(slot.width) * 4u, to.begin() + static_cast<std::ptrdiff_t>(target));
        }
        entry->slot = slot;
        SetCoordinates(entry->glyph, slot);
    }
}

// Depends on m_Size matching the current texture. In a 512 atlas, an 8 by 12 glyph in the slot at
// (0, 0) starts at pixel (1, 1) after padding and gets uvMin (1/512, 1 - 13/512) and uvMax (9/512,
// 1 - 1/512).
void GlyphAtlas::SetCoordinates(AtlasGlyph& _Glyph, const Slot& _Slot) const
{
    // Slots count rows from the top of the picture; texture coordinates from the bottom.
    const float size = static_cast<float>(m_Size);
    const float left = static_cast<float>(_Slot.x + c_Padding);
    const float top = static_cast<float>(_Slot.y + c_Padding);
    _Glyph.uvMin = Vector2(left / size, 1.0f - (top + _Glyph.size.y) / size);
    _Glyph.uvMax = Vector2((left + _Glyph.size.x) / size, 1.0f - top / size);
}

bool GlyphAtlas::Pack(int _Width, int _Height, Slot& _Slot)
{
    stbrp_rect rect{};
    rect.w = _Width;
    rect.h = _Height;
    if (!stbrp_pack_rects(m_Packer.get(), &rect, 1) || !rect.was_packed) return false;
    _Slot = {rect.x, rect.y, _Width, _Height};
    return true;
}

const AtlasGlyph& GlyphAtlas::Get(const Font& _Font, uint32_t _Codepoint, int _PixelSize)
{
    const auto key = std::make_tuple(&_Font, _Codepoint, _PixelSize);
    if (const auto found = m_Glyphs.find(key); found != m_Glyphs.end()) return found->second.glyph;

    const GlyphBitmap bitmap = _Font.Rasterize(_Codepoint, _PixelSize);
    Entry entry{};
    entry.glyph.offset = Vector2(static_cast<float>(bitmap.offsetX), static_cast<float>(bitmap.offsetY));
    entry.glyph.size = Vector2(static_cast<float>(bitmap.width), static_cast<float>(bitmap.height));
    if (bitmap.width > 0 && bitmap.height > 0) {
        const int width = bitmap.width + 2 * c_Padding;
        const int height = bitmap.height + 2 * c_Padding;
        if (width > c_MaxSize || height > c_MaxSize) {
            entry.glyph.size = Vector2(0.0f); // larger than any atlas: drawn as a blank
        } else {
            // Ends because each failure doubles the size up to c_MaxSize, and after starting over
            // the atlas grows again with nothing else in it until this glyph fits.
            while (!Pack(width, height, entry.slot)) {
                if (m_Size < c_MaxSize) {
                    Reset(m_Size * 2, true);
                } else {
                    Log::Debug("glyph atlas full; starting over");
                    Reset(c_InitialSize, false);
                }
            }
            std::vector<uint8_t>& pixels = m_Texture->EditPixels();
            for (int row = 0; row < bitmap.height; ++row) {
                for (int column = 0; column < bitmap.width; ++column) {
                    const size_t target = (static_cast<size_t>(entry.slot.y + c_Padding + row) * static_cast<size_t>(m_Size) +
                                           static_cast<size_t>(entry.slot.x + c_Padding + column)) * 4u;
                    pixels[target + 3] = bitmap.coverage[static_cast<size_t>(row) * static_cast<size_t>(bitmap.width) + static_cast<size_t>(column)];
                }
            }
            SetCoordinates(entry.glyph, entry.slot);
        }
    }
    // Stored only after packing, since Reset may clear or move what m_Glyphs holds. The map keeps
    // the returned reference valid through later insertions, until a Reset that drops the glyphs.
    return m_Glyphs.emplace(key, entry).first->second.glyph;
}

} // namespace Engine
