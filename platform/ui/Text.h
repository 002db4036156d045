#pragma once
// Text: a caption in a TrueType font (Font.h), laid out in the element's rectangle. Lines break
// at "\n" (two-line captions) and, with m_HorizontalOverflow WRAP, between words. With
// m_BestFit the size shrinks (between m_MinSize and m_MaxSize) until the text fits the
// rectangle. Glyphs are rasterised at their size on screen, so texts stay crisp at any canvas
// scale. Texts are no touch targets unless m_RaycastTarget is set: a label on a button lets
// the tap through to the button.

#include "platform/ui/Graphic.h"
#include "platform/ui/TextLayout.h"

#include <memory>
#include <string>

namespace Engine {

class Font;

enum class HorizontalOverflow { WRAP, OVERFLOW };
FORGE_ENUM_NAMES(HorizontalOverflow, WRAP, OVERFLOW)

class Text : public Graphic {
    FORGE_OBJECT_TYPE(Text, Graphic)
public:
    // The largest glyph pictures rasterised, in pixels; larger texts are scaled up from it.
    static constexpr int c_MaxGlyphPixels = 400;

    Text();

    // The font in use: m_Font, else the default one (nullptr when no font is installed).
    const Font* GetFont() const;
    // The layout of the current text in the current rectangle (cached until either changes).
    const TextLayoutResult& GetLayout() const;
    Vector2 GetPreferredSize() const override;
    void BuildGeometry(UiDrawContext& _Context) const override;

    std::string m_Text;
    std::shared_ptr<const Font> m_Font;
    int m_FontSize = 40;
    TextAnchor m_Alignment = TextAnchor::UPPER_LEFT;
    float m_LineSpacing = 1.0f;
    HorizontalOverflow m_HorizontalOverflow = HorizontalOverflow::WRAP;
    bool m_BestFit = false;
    int m_MinSize = 10;
    int m_MaxSize = 40;

private:
    TextSettings Settings() const;

    struct CacheKey {
        std::string text;
        const Font* font = nullptr;
        int fontSize = 0;
        TextAnchor alignment = TextAnchor::UPPER_LEFT;
        float lineSpacing = 0.0f;
        HorizontalOverflow overflow = HorizontalOverflow::WRAP;
        bool bestFit = false;
        int minSize = 0;
        int maxSize = 0;
        Rect rect;
        bool operator==(const CacheKey& _Other) const;
    };
    mutable CacheKey m_CacheKey;
    mutable bool m_CacheValid = false;
    mutable std::vector<uint32_t> m_Codepoints;
    mutable TextLayoutResult m_Layout;
};

} // namespace Engine
