/*
 * Covers text from bytes to pixels: decoding UTF-8 into codepoints, laying them out in lines,
 * fitting a size to a rectangle, storing glyph pictures in a growing atlas, and loading fonts as
 * assets. The layout tests work on a font and settings prepared in SetUp and need no runtime.
 * Expected heights are computed from the font's own metrics, while widths are checked against
 * limits. The tests of font assets and of the text component use a runtime instead.
 */
#include "platform/assets/AssetDatabase.h"
#include "platform/render/Texture.h"
#include "platform/ui/Font.h"
#include "platform/ui/GlyphAtlas.h"
#include "platform/ui/Text.h"
#include "platform/ui/TextLayout.h"
#include "tests/platform/ui/UiFixture.h"

#include <gtest/gtest.h>

using namespace Engine;
using namespace TestSupport;

namespace {

// The settings hold a plain pointer to the font, so m_Font has to keep it alive for the whole
// test.
class TextLayoutTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_Font = Font::Default();
        // A fatal failure here makes GoogleTest skip the test body, which would otherwise use a
        // null font.
        ASSERT_NE(m_Font, nullptr) << "DejaVu Sans is installed by tools/setup.sh (fonts-dejavu-core)";
        m_Settings.font = m_Font.get();
        m_Settings.fontSize = 50.0f;
    }
    std::shared_ptr<const Font> m_Font;
    TextSettings m_Settings;
};

} // namespace

TEST_F(TextLayoutTest, ANewlineMakesATwoLineCaption)
{
    const auto text = DecodeUtf8("Step 1\nof 3");
    const TextLayoutResult layout = TextLayout::Layout(text, m_Settings, {0, 0, 1000, 400});
    ASSERT_EQ(layout.lineWidths.size(), 2u);
    ASSERT_EQ(layout.glyphs.size(), 10u) << "the newline itself is not drawn";
    const float lineHeight = m_Font->Ascent(50) - m_Font->Descent(50) + m_Font->LineGap(50);
    // The first line has six glyphs, its space included, so glyph 6 is the "o" that starts the
    // second line. Pens on one line share a baseline.
    EXPECT_FLOAT_EQ(layout.glyphs[0].pen.y - layout.glyphs[6].pen.y, lineHeight);
    // The line gap counts only between lines, so two lines have one gap.
    EXPECT_FLOAT_EQ(layout.size.y, lineHeight + m_Font->Ascent(50) - m_Font->Descent(50));
    EXPECT_FLOAT_EQ(layout.glyphs[0].pen.y, 400 - m_Font->Ascent(50)) << "upper-left: the first line hangs from the top";
}

TEST_F(TextLayoutTest, WrapsBetweenWordsAndCentresEachLine)
{
    m_Settings.alignment = TextAnchor::MIDDLE_CENTER;
    const auto text = DecodeUtf8("Hold the button to pour the metal");
    const Engine::Rect rect{0, 0, 400, 600};
    const TextLayoutResult layout = TextLayout::Layout(text, m_Settings, rect);
    ASSERT_GE(layout.lineWidths.size(), 2u);
    for (float width : layout.lineWidths) EXPECT_LE(width, 400.0f);
    EXPECT_NEAR(layout.glyphs[0].pen.x, (400 - layout.lineWidths[0]) / 2, 1e-3f);
    EXPECT_EQ(layout.glyphs[0].codepoint, static_cast<uint32_t>('H'));
    // The block sits in the middle of the rectangle.
    const float top = layout.glyphs[0].pen.y + m_Font->Ascent(50);
    EXPECT_NEAR(top - layout.size.y / 2, 300, 1e-3f);
    // No line starts with the space it was broken at.
    size_t index = 0;
    // Steps to the last glyph of the line by comparing baselines, then once more to the first
    // glyph of the next. The last line is left out because nothing follows it.
    for (size_t line = 0; line + 1 < layout.lineWidths.size(); ++line) {
        while (index + 1 < layout.glyphs.size() && layout.glyphs[index + 1].pen.y == layout.glyphs[index].pen.y) ++index;
        ++index;
        ASSERT_LT(index, layout.glyphs.size());
        EXPECT_NE(layout.glyphs[index].codepoint, static_cast<uint32_t>(' '));
    }
}

TEST_F(TextLayoutTest, AWordLongerThanTheLineBreaksBetweenLetters)
{
    const TextLayoutResult layout = TextLayout::Layout(DecodeUtf8("Unbreakableness"), m_Settings, {0, 0, 150, 600});
    EXPECT_GE(layout.lineWidths.size(), 3u);
    for (float width : layout.lineWidths) EXPECT_LE(width, 150.0f);
    // The word has 15 letters: breaking it neither drops one nor adds a hyphen.
    EXPECT_EQ(layout.glyphs.size(), 15u);
}

TEST_F(TextLayoutTest, BestFitFindsTheLargestSizeThatFits)
{
    const auto text = DecodeUtf8("LEVEL 12");
    const Engine::Rect small{0, 0, 300, 100};
    const float size = TextLayout::BestFitSize(text, m_Settings, small, 10, 120);
    TextSettings fitted = m_Settings;
    // The size is tried on a copy, so m_Settings stays as SetUp left it for the last check.
    fitted.fontSize = size;
    const Vector2 fits = TextLayout::Layout(text, fitted, small).size;
    EXPECT_LE(fits.x, 300.0f);
    EXPECT_LE(fits.y, 100.0f);
    fitted.fontSize = size + 1;
    const Vector2 larger = TextLayout::Layout(text, fitted, small).size;
    // Either limit may be broken, because the text can wrap at its space and grow in height rather
    // than width.
    EXPECT_TRUE(larger.x > 300.0f || larger.y > 100.0f) << "one size up no longer fits";
    // With room to spare the upper bound is the answer.
    EXPECT_EQ(TextLayout::BestFitSize(text, m_Settings, {0, 0, 5000, 5000}, 10, 120), 120.0f);
}

TEST(Utf8, DecodesAndReplacesMalformedBytes)
{
    EXPECT_EQ(DecodeUtf8("Fé€"), (std::vector<uint32_t>{'F', 0xE9, 0x20AC}));
    // The literal is split because a hex escape takes in as many hex digits as follow, and "b" is
    // one.
    EXPECT_EQ(DecodeUtf8("a\xFF" "b"), (std::vector<uint32_t>{'a', 0xFFFD, 'b'}));
    EXPECT_EQ(DecodeUtf8("\xC3"), (std::vector<uint32_t>{0xFFFD})) << "cut short";
    // Each of the two bytes gets its own replacement character.
    EXPECT_EQ(DecodeUtf8("\xC0\xAF"), (std::vector<uint32_t>{0xFFFD, 0xFFFD})) << "overlong";
}

TEST(GlyphAtlasTest, GrowsWithoutLosingGlyphs)
{
    const auto font = Font::Default();
    ASSERT_NE(font, nullptr);
    GlyphAtlas atlas;
    const AtlasGlyph first = atlas.Get(*font, 'A', 40);
    EXPECT_GT(first.size.x, 0.0f);
    EXPECT_EQ(atlas.Get(*font, ' ', 40).size, Vector2(0.0f)) << "blanks take no room";
    const uint64_t generation = atlas.GetGeneration();
    // Only the storing matters here; the returned glyphs are dropped.
    for (uint32_t c = 'A'; c <= 'Z'; ++c) atlas.Get(*font, c, 200); // far more than 512x512 holds
    EXPECT_GT(atlas.GetTexture().GetWidth(), GlyphAtlas::c_InitialSize);
    EXPECT_NE(atlas.GetGeneration(), generation);
    // Asked for again because texture coordinates are fractions of the atlas size, which has
    // changed, whereas the size in pixels must not.
    const AtlasGlyph moved = atlas.Get(*font, 'A', 40);
    EXPECT_EQ(moved.size, first.size);
    // The glyph's pixels came along: its picture is not empty where it now lives.
    const auto& pixels = atlas.GetTexture().GetPixels();
    const int size = atlas.GetTexture().GetWidth();
    int covered = 0;
    // Texture v runs from the bottom but rows are stored from the top, so the largest v gives the
    // first row. In a 1024 atlas a v of 0.75 is row 256.
    for (int y = static_cast<int>((1 - moved.uvMax.y) * size); y < static_cast<int>((1 - moved.uvMin.y) * size); ++y) {
        for (int x = static_cast<int>(moved.uvMin.x * size); x < static_cast<int>(moved.uvMax.x * size); ++x) {
            // Counts pixels whose fourth byte, the alpha, is more than half.
            covered += pixels[(static_cast<size_t>(y) * static_cast<size_t>(size) + static_cast<size_t>(x)) * 4 + 3] > 128;
        }
    }
    EXPECT_GT(covered, 20);
}

TEST_F(UiFixture, FontAssetsNameTheirFileAndStayInsideTheAssets)
{
    m_Assets.Write("Fonts/Bold.json", R"({"m_FileName": "DejaVuSans-Bold.ttf"})");
    m_Assets.Write("Fonts/Missing.json", R"({"m_FileName": "NoSuchFont.ttf"})");
    m_Assets.Write("Fonts/Outside.json", R"({"m_BundledFile": "../../etc/font.ttf"})");
    LoadInterface("[]");
    AssetDatabase& assets = GetRuntime().GetAssets();
    EXPECT_EQ(assets.Load<Font>("Fonts/Bold")->GetName(), "DejaVuSans-Bold.ttf");
    for (const char* file : {"Fonts/Missing", "Fonts/Outside"}) {
        try {
            assets.Load<Font>(file);
            ADD_FAILURE() << file << " loaded";
        } catch (const AssetError& error) {
            EXPECT_EQ(error.GetFile(), std::string(file) + ".json");
            // Only some field has to be named, as the two files go wrong in different ones.
            EXPECT_FALSE(error.GetField().empty());
        }
    }
}

TEST_F(UiFixture, ATextsPreferredSizeFollowsItsLines)
{
    LoadInterface(R"([{"name": "Canvas", "components": [{"type": "RectTransform"}, {"type": "Canvas"}], "children": [
        {"name": "Caption", "components": [{"type": "RectTransform"}, {"type": "Text", "m_Text": "Well done\nLevel 3", "m_FontSize": 60}]}]}])");
    const Text& text = *Object("Canvas/Caption").GetComponent<Text>();
    const Font& font = *text.GetFont();
    const Vector2 size = text.GetPreferredSize();
    EXPECT_GT(size.x, 200.0f);
    // Two lines with one gap between them, known without running a frame.
    EXPECT_NEAR(size.y, 2 * (font.Ascent(60) - font.Descent(60)) + font.LineGap(60), 1e-3f);
}
