#pragma once
// Lays a text out in a rectangle: lines broken at "\n" and, when wrapping, between words (a word
// longer than the line breaks between letters); lines aligned by the anchor; glyph pens on
// the baselines, in the rectangle's own units. Needs font metrics only, so it works headless.

#include "platform/ui/Rect.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Engine {

class Font;

struct TextSettings {
    const Font* font = nullptr;
    float fontSize = 14.0f;
    TextAnchor alignment = TextAnchor::UPPER_LEFT;
    float lineSpacing = 1.0f;
    bool wrap = true;
};

struct PlacedGlyph {
    uint32_t codepoint;
    Vector2 pen; // on the baseline
};

struct TextLayoutResult {
    float fontSize = 0.0f;
    std::vector<PlacedGlyph> glyphs;
    std::vector<float> lineWidths;
    // Width of the widest line and height of the block of lines.
    Vector2 size{0.0f};
};

namespace TextLayout {
// Lines and glyph pens of _Text in _Rect.
TextLayoutResult Layout(const std::vector<uint32_t>& _Text, const TextSettings& _Settings, const Rect& _Rect);
// The size of the text on unlimited lines (no wrapping).
Vector2 PreferredSize(const std::vector<uint32_t>& _Text, const TextSettings& _Settings);
// The largest whole size in [_MinSize, _MaxSize] at which the text fits the rectangle
// (_MinSize when none does).
float BestFitSize(const std::vector<uint32_t>& _Text, const TextSettings& _Settings, const Rect& _Rect, int _MinSize, int _MaxSize);
} // namespace TextLayout

} // namespace Engine
