/*
 * Breaks a text into lines, measures the block they form and sets a pen for each character drawn.
 * BreakLines splits at newlines and hands each paragraph to BreakParagraph, which wraps it; lines
 * are index ranges into the text, not copies. Layout, PreferredSize and BestFitSize share these
 * helpers, so measuring and placing agree. The helpers use the font without checking it, so the
 * public functions test it first.
 */
#include "platform/ui/TextLayout.h"
#include "platform/ui/Font.h"

#include <algorithm>

namespace Engine {

namespace {

struct Line {
    size_t begin;
    size_t end; // one past the last character drawn on the line
    float width;
};

bool IsSpace(uint32_t _Codepoint) { return _Codepoint == ' ' || _Codepoint == '\t'; }

// The distance between two baselines. Descent is subtracted, so it counts as negative below the
// baseline: 32 + 8 + 4 = 44 for an ascent of 32, a descent of -8 and a gap of 4 at spacing 1.
float LineHeight(const TextSettings& _Settings)
{
    const Font& font = *_Settings.font;
    return (font.Ascent(_Settings.fontSize) - font.Descent(_Settings.fontSize) + font.LineGap(_Settings.fontSize)) * _Settings.lineSpacing;
}

float Width(const std::vector<uint32_t>& _Text, size_t _Begin, size_t _End, const TextSettings& _Settings)
{
    float width = 0.0f;
    for (size_t i = _Begin; i < _End; ++i) {
        width += _Settings.font->Advance(_Text[i], _Settings.fontSize);
        // Kerning counts only between two characters of the range. Layout moves its pen by the
        // same rule, so a line's pens span exactly this width.
        if (i + 1 < _End) width += _Settings.font->Kerning(_Text[i], _Text[i + 1], _Settings.fontSize);
    }
    return width;
}

// Breaks one paragraph (no "\n" inside) into lines no wider than _MaxWidth where it can.
void BreakParagraph(const std::vector<uint32_t>& _Text, size_t _Begin, size_t _End, const TextSettings& _Settings, float _MaxWidth, std::vector<Line>& _Lines)
{
    // An empty paragraph still adds a line, which gives a blank line its height; the loop below
    // would add none.
    if (!_Settings.wrap || _Begin == _End) {
        _Lines.push_back({_Begin, _End, Width(_Text, _Begin, _End, _Settings)});
        return;
    }
    size_t lineBegin = _Begin;
    while (lineBegin < _End) {
        float width = 0.0f;
        size_t lastBreak = lineBegin; // end of the line if broken at the last space
        size_t i = lineBegin;
        for (; i < _End; ++i) {
            const float advance = _Settings.font->Advance(_Text[i], _Settings.fontSize) +
                                  (i > lineBegin ? _Settings.font->Kerning(_Text[i - 1], _Text[i], _Settings.fontSize) : 0.0f);
            if (IsSpace(_Text[i])) lastBreak = i;
            // Spaces may run past the edge, as they are trimmed later. The test on i puts at least
            // one character on each line, so the loop advances even at width 0. With advances of
            // 10, no kerning and a width of 35, "ab cd" overflows at "c" (40) and breaks at the
            // space into "ab" and "cd".
            if (width + advance > _MaxWidth && !IsSpace(_Text[i]) && i > lineBegin) break;
            width += advance;
        }
        // The rest fits. Spaces at its end stay and count in the width, unlike those before a
        // wrap.
        if (i >= _End) {
            _Lines.push_back({lineBegin, _End, Width(_Text, lineBegin, _End, _Settings)});
            return;
        }
        size_t lineEnd = lastBreak > lineBegin ? lastBreak : i; // a long word breaks where it overflows
        size_t trimmed = lineEnd;
        while (trimmed > lineBegin && IsSpace(_Text[trimmed - 1])) --trimmed;
        _Lines.push_back({lineBegin, trimmed, Width(_Text, lineBegin, trimmed, _Settings)});
        lineBegin = lineEnd;
        while (lineBegin < _End && IsSpace(_Text[lineBegin])) ++lineBegin;
    }
}

std::vector<Line> BreakLines(const std::vector<uint32_t>& _Text, const TextSettings& _Settings, float _MaxWidth)
{
    std::vector<Line> lines;
    size_t begin = 0;
    // Runs one step past the end, so the end closes a paragraph as a newline does. An empty text
    // thus gives one empty line.
    for (size_t i = 0; i <= _Text.size(); ++i) {
        if (i == _Text.size() || _Text[i] == '\n') {
            size_t end = i;
            // Drops the "\r" of a "\r\n" ending, which would otherwise be placed as a glyph.
            if (end > begin && _Text[end - 1] == '\r') --end;
            BreakParagraph(_Text, begin, end, _Settings, _MaxWidth, lines);
            begin = i + 1;
        }
    }
    return lines;
}

Vector2 BlockSize(const std::vector<Line>& _Lines, const TextSettings& _Settings)
{
    float width = 0.0f;
    for (const Line& line : _Lines) width = std::max(width, line.width);
    const Font& font = *_Settings.font;
    // Line spacing applies between baselines only: three lines take two line heights plus one
    // ascent and descent.
    const float height = static_cast<float>(_Lines.size() - 1) * LineHeight(_Settings) + font.Ascent(_Settings.fontSize) - font.Descent(_Settings.fontSize);
    return {width, _Lines.empty() ? 0.0f : height};
}

} // namespace

TextLayoutResult TextLayout::Layout(const std::vector<uint32_t>& _Text, const TextSettings& _Settings, const Rect& _Rect)
{
    TextLayoutResult result;
    result.fontSize = _Settings.fontSize;
    if (!_Settings.font || _Settings.fontSize <= 0.0f) return result;
    const std::vector<Line> lines = BreakLines(_Text, _Settings, _Rect.width);
    result.size = BlockSize(lines, _Settings);

    const Vector2 anchor = AnchorFraction(_Settings.alignment);
    // A block 60 high in a rectangle 100 high starts 20 below the top edge when centred. A block
    // too tall sticks out equally above and below.
    const float top = _Rect.y + _Rect.height - (_Rect.height - result.size.y) * (1.0f - anchor.y);
    const float lineHeight = LineHeight(_Settings);
    float baseline = top - _Settings.font->Ascent(_Settings.fontSize);
    for (const Line& line : lines) {
        // Each line is aligned by its own width, not by that of the block.
        float pen = _Rect.x + (_Rect.width - line.width) * anchor.x;
        for (size_t i = line.begin; i < line.end; ++i) {
            result.glyphs.push_back({_Text[i], {pen, baseline}});
            pen += _Settings.font->Advance(_Text[i], _Settings.fontSize);
            if (i + 1 < line.end) pen += _Settings.font->Kerning(_Text[i], _Text[i + 1], _Settings.fontSize);
        }
        result.lineWidths.push_back(line.width);
        baseline -= lineHeight;
    }
    return result;
}

Vector2 TextLayout::PreferredSize(const std::vector<uint32_t>& _Text, const TextSettings& _Settings)
{
    if (!_Settings.font || _Settings.fontSize <= 0.0f) return Vector2(0.0f);
    TextSettings unwrapped = _Settings;
    unwrapped.wrap = false;
    // The width of 0 goes unused, because wrapping is off.
    return BlockSize(BreakLines(_Text, unwrapped, 0.0f), unwrapped);
}

float TextLayout::BestFitSize(const std::vector<uint32_t>& _Text, const TextSettings& _Settings, const Rect& _Rect, int _MinSize, int _MaxSize)
{
    if (!_Settings.font) return static_cast<float>(_MinSize);
    auto fits = [&](int _Size) {
        TextSettings sized = _Settings;
        sized.fontSize = static_cast<float>(_Size);
        const std::vector<Line> lines = BreakLines(_Text, sized, _Rect.width);
        const Vector2 size = BlockSize(lines, sized);
        // The tolerance keeps float rounding from rejecting a text that fills the rectangle
        // exactly.
        return size.x <= _Rect.width + 0.01f && size.y <= _Rect.height + 0.01f;
    };
    // Keeps the range valid: sizes start at 1 or more, and a maximum below the minimum is raised
    // to it.
    int low = std::max(1, _MinSize);
    int high = std::max(low, _MaxSize);
    // From here on low is a size that fits, which the search below preserves.
    if (!fits(low)) return static_cast<float>(low);
    // Larger sizes only get wider and taller, so the sizes that fit are a prefix.
    while (low < high) {
        // Rounding up is what ends the loop: with 10 and 11 left it tries 11, whereas 10 would fit
        // again and change nothing.
        const int middle = (low + high + 1) / 2;
        if (fits(middle)) low = middle;
        else high = middle - 1;
    }
    return static_cast<float>(low);
}

} // namespace Engine
