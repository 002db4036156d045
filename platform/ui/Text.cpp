/*
 * Turns a string into textured quads in screen pixels. BuildGeometry takes the glyph pens from
 * GetLayout, fetches each glyph's picture from the atlas at its size on screen and adds one quad
 * for it to the draw list. The settings are public fields without setters, so GetLayout notices a
 * change by comparing a CacheKey of all its inputs with the last one. It is const but writes the
 * mutable cache, and the reference it returns shows new contents after the next change.
 */
#include "platform/ui/Text.h"
#include "platform/assets/Fields.h"
#include "platform/render/Texture.h"
#include "platform/ui/Font.h"
#include "platform/ui/GlyphAtlas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiDrawList.h"

#include <algorithm>
#include <cmath>

namespace Engine {

FORGE_DEFINE_TYPE(Text)

void Text::DeclareFields(Fields<Text>& _Fields)
{
    _Fields.Add("m_Text", &Text::m_Text);
    _Fields.Add("m_Font", &Text::m_Font);
    _Fields.Add("m_FontSize", &Text::m_FontSize);
    _Fields.Add("m_Alignment", &Text::m_Alignment);
    _Fields.Add("m_LineSpacing", &Text::m_LineSpacing);
    _Fields.Add("m_HorizontalOverflow", &Text::m_HorizontalOverflow);
    _Fields.Add("m_BestFit", &Text::m_BestFit);
    _Fields.Add("m_MinSize", &Text::m_MinSize);
    _Fields.Add("m_MaxSize", &Text::m_MaxSize);
}

Text::Text() { m_RaycastTarget = false; }

// Each input of the layout must take part here and in the key built by GetLayout; one left out
// would leave a stale layout on screen when it changes. Fonts are compared by address.
bool Text::CacheKey::operator==(const CacheKey& _Other) const
{
    return text == _Other.text && font == _Other.font && fontSize == _Other.fontSize && alignment == _Other.alignment &&
           lineSpacing == _Other.lineSpacing && overflow == _Other.overflow && bestFit == _Other.bestFit && minSize == _Other.minSize &&
           maxSize == _Other.maxSize && rect.x == _Other.rect.x && rect.y == _Other.rect.y && rect.width == _Other.rect.width &&
           rect.height == _Other.rect.height;
}

const Font* Text::GetFont() const
{
    if (m_Font) return m_Font.get();
    return Font::Default().get();
}

TextSettings Text::Settings() const
{
    TextSettings settings;
    settings.font = GetFont();
    settings.fontSize = static_cast<float>(m_FontSize);
    settings.alignment = m_Alignment;
    settings.lineSpacing = m_LineSpacing;
    settings.wrap = m_HorizontalOverflow == HorizontalOverflow::WRAP;
    return settings;
}

const TextLayoutResult& Text::GetLayout() const
{
    const RectTransform* transform = GetRectTransform();
    // The values follow the order in which CacheKey declares its members.
    CacheKey key{m_Text, GetFont(), m_FontSize, m_Alignment, m_LineSpacing, m_HorizontalOverflow, m_BestFit, m_MinSize, m_MaxSize,
                 transform ? transform->GetRect() : Rect{}};
    if (m_CacheValid && key == m_CacheKey) return m_Layout;
    // The key is moved away here, so the code below reads the rectangle from m_CacheKey.
    m_CacheKey = std::move(key);
    m_CacheValid = true;
    m_Codepoints = DecodeUtf8(m_Text);
    TextSettings settings = Settings();
    // The size found replaces m_FontSize and reaches BuildGeometry as the layout's fontSize.
    if (m_BestFit) settings.fontSize = TextLayout::BestFitSize(m_Codepoints, settings, m_CacheKey.rect, m_MinSize, m_MaxSize);
    m_Layout = TextLayout::Layout(m_Codepoints, settings, m_CacheKey.rect);
    return m_Layout;
}

// Measures at m_FontSize, without wrapping or best fit, and bypasses the cache.
Vector2 Text::GetPreferredSize() const { return TextLayout::PreferredSize(DecodeUtf8(m_Text), Settings()); }

void Text::BuildGeometry(UiDrawContext& _Context) const
{
    const RectTransform* transform = GetRectTransform();
    const Font* font = GetFont();
    if (!transform || !font || m_Text.empty()) return;
    Color color = GetDrawColor();
    color.a *= _Context.alpha;
    if (color.a <= 0.0f) return;
    const TextLayoutResult& layout = GetLayout();
    if (layout.glyphs.empty()) return;

    // Rasterise at the size the glyphs have on screen; units per pixel bring them back.
    const Matrix4x4& toScreen = transform->LocalToWorldMatrix();
    const float pixelsPerUnit = _Context.canvasScale;
    // Huge sizes are drawn scaled up from c_MaxGlyphPixels, which keeps the atlas small.
    const long exactSize = std::lround(layout.fontSize * pixelsPerUnit);
    // The lower bound of 1 keeps the next division valid for tiny texts. A size of 300 at canvas
    // scale 2 wants 600 pixels and gets 400; each picture pixel then covers 0.75 units, which the
    // transform brings back to 600 on screen.
    const int pixelSize = static_cast<int>(std::clamp(exactSize, 1L, static_cast<long>(c_MaxGlyphPixels)));
    const float unitsPerPixel = layout.fontSize / static_cast<float>(pixelSize);
    // Upright texts at their natural scale snap each glyph to whole pixels, which keeps them sharp.
    const float scaleX = toScreen[0][0];
    // Snapping needs a picture drawn pixel for pixel: no clamped size, no rotation, equal scales
    // on both axes, and no scaling beyond that of the canvas.
    const bool upright = exactSize == pixelSize && std::abs(toScreen[0][1]) < 1e-4f && std::abs(toScreen[1][0]) < 1e-4f &&
                         std::abs(scaleX - toScreen[1][1]) < 1e-4f && std::abs(scaleX - pixelsPerUnit) < 1e-3f * pixelsPerUnit;
    for (const PlacedGlyph& placed : layout.glyphs) {
        const AtlasGlyph& glyph = _Context.glyphs.Get(*font, placed.codepoint, pixelSize);
        // Characters without a picture, such as spaces, need no quad; their advance is already in
        // the pens.
        if (glyph.size.x <= 0.0f || glyph.size.y <= 0.0f) continue;
        // A positive offset.y lowers the picture, while y runs upward here, hence the sign.
        const Vector2 topLeft = placed.pen + Vector2(glyph.offset.x, -glyph.offset.y) * unitsPerPixel;
        const Vector2 extent = glyph.size * unitsPerPixel;
        std::array<Vector2, 4> positions;
        if (upright) {
            // Only one corner is rounded and the others follow from the picture's pixel size.
            // Rounding each on its own could stretch the glyph by a pixel.
            const Vector2 screenTopLeft = glm::round(Vector2(toScreen * Vector4(topLeft, 0.0f, 1.0f)));
            positions = {screenTopLeft + Vector2(0.0f, -glyph.size.y), screenTopLeft, screenTopLeft + Vector2(glyph.size.x, 0.0f),
                         screenTopLeft + Vector2(glyph.size.x, -glyph.size.y)};
        } else {
            auto screen = [&](float _X, float _Y) { return Vector2(toScreen * Vector4(_X, _Y, 0.0f, 1.0f)); };
            positions = {screen(topLeft.x, topLeft.y - extent.y), screen(topLeft.x, topLeft.y), screen(topLeft.x + extent.x, topLeft.y),
                         screen(topLeft.x + extent.x, topLeft.y - extent.y)};
        }
        // Same corner order as the positions: lower-left, upper-left, upper-right, lower-right.
        const std::array<Vector2, 4> uvs{glyph.uvMin, Vector2(glyph.uvMin.x, glyph.uvMax.y), glyph.uvMax, Vector2(glyph.uvMax.x, glyph.uvMin.y)};
        // Asked after Get: a glyph that did not fit grows the atlas into a new texture.
        _Context.list.AddQuad(&_Context.glyphs.GetTexture(), positions, uvs, color);
    }
}

} // namespace Engine
