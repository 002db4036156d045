/*
 * Checks how picture descriptions are painted into pixels and how picture files load as sprites.
 * The first tests build shapes in code and either rasterize them and read single pixels, or sample
 * the signed distance of one shape. The others write JSON files, start a runtime on them and load
 * them through the asset database, covering sizes, errors and painting that is put off until the
 * texture is asked for. The files are written before LoadInterface, which starts the runtime on
 * their folder.
 */
#include "platform/assets/AssetDatabase.h"
#include "platform/render/Texture.h"
#include "platform/ui/PictureRasterizer.h"
#include "platform/ui/Sprite.h"
#include "tests/platform/ui/UiFixture.h"

#include <gtest/gtest.h>

using namespace Engine;
using namespace TestSupport;

namespace {

struct Pixel {
    int r, g, b, a;
};

// Column and row of the picture, rows from the top.
Pixel At(const Texture& _Texture, int _Column, int _Row)
{
    // Pixels are stored row by row with four bytes each, so in a picture 64 wide, column 32 of row
    // 1 starts at (64 + 32) * 4 = 384. Column and row have to lie inside the picture.
    const size_t i = (static_cast<size_t>(_Row) * static_cast<size_t>(_Texture.GetWidth()) + static_cast<size_t>(_Column)) * 4;
    const auto& p = _Texture.GetPixels();
    return {p[i], p[i + 1], p[i + 2], p[i + 3]};
}

PictureShape Shape(PictureShapeKind _Kind, const Color& _Color)
{
    PictureShape shape;
    shape.m_Shape = _Kind;
    shape.m_Color = _Color;
    return shape;
}

} // namespace

TEST(PictureRasterizerTest, ACircleIsSolidInsideClearOutsideAndSmoothOnItsEdge)
{
    PictureDescription picture;
    picture.m_Size = {64, 64};
    PictureShape circle = Shape(PictureShapeKind::CIRCLE, ColorRed);
    // The circle is centred at 32, and the centre of pixel column 62 is at 62.5, which is 30.5
    // away. The edge therefore runs through that pixel, and its alpha should be about half of 255.
    circle.m_Radius = 30.5f;
    picture.m_Shapes = {circle};
    const auto texture = PictureRasterizer::Rasterize(picture);
    const Pixel centre = At(*texture, 32, 32);
    EXPECT_EQ(centre.a, 255);
    EXPECT_EQ(centre.r, 255);
    const Pixel corner = At(*texture, 0, 0);
    EXPECT_EQ(corner.a, 0);
    EXPECT_EQ(corner.r, 255) << "clear pixels keep the shape's colour, so filtering shows no dark fringe";
    // Pixel (62, 31) has its centre half a pixel from the edge: about half covered.
    EXPECT_NEAR(At(*texture, 62, 31).a, 127, 12);
}

TEST(PictureRasterizerTest, RoundedCornersRingsAndLayersPaintInOrder)
{
    PictureDescription picture;
    picture.m_Size = {64, 64};
    PictureShape panel = Shape(PictureShapeKind::RECTANGLE, ColorRed);
    panel.m_Radius = 16;
    PictureShape ring = Shape(PictureShapeKind::RING, Color(0, 0, 1, 0.5f));
    ring.m_Radius = 20;
    ring.m_Thickness = 8;
    // Shapes are painted in list order, so the ring blends over the panel. Swapping them would
    // hide the ring under the opaque panel.
    picture.m_Shapes = {panel, ring};
    const auto texture = PictureRasterizer::Rasterize(picture);
    EXPECT_EQ(At(*texture, 0, 0).a, 0) << "the rounded corner is cut away";
    EXPECT_EQ(At(*texture, 0, 32).a, 255) << "the middle of the left edge is not";
    const Pixel inside = At(*texture, 32, 32);
    EXPECT_EQ(inside.r, 255) << "the ring's hole shows the panel";
    EXPECT_EQ(inside.b, 0);
    const Pixel band = At(*texture, 32 + 16, 32); // 16.5 from the centre: inside the band 12..20
    EXPECT_EQ(band.a, 255);
    // Blue at half opacity over red leaves about 255 * 0.5 of each, while alpha stays full because
    // the panel below is opaque.
    EXPECT_NEAR(band.r, 128, 2);
    EXPECT_NEAR(band.b, 128, 2);
}

TEST(PictureRasterizerTest, AnOutlineAndAnArrowPointingItsWay)
{
    const Vector2 size(100, 100);
    PictureShape outline = Shape(PictureShapeKind::RECTANGLE, ColorWhite);
    outline.m_Thickness = 6;
    // Distance is negative inside the painted area and positive outside it. The point 2 units from
    // the left edge is within the 6-unit outline.
    EXPECT_LT(PictureRasterizer::Distance(outline, size, {2, 50}), 0.0f);
    EXPECT_GT(PictureRasterizer::Distance(outline, size, {50, 50}), 0.0f) << "an outline is hollow";

    PictureShape arrow = Shape(PictureShapeKind::ARROW, ColorWhite);
    arrow.m_Rotation = 90; // up
    // The sample points count y upwards: the tip is near y 95 and the shaft reaches down to y 10.
    EXPECT_LT(PictureRasterizer::Distance(arrow, size, {50, 95}), 0.0f) << "the tip";
    EXPECT_GT(PictureRasterizer::Distance(arrow, size, {10, 10}), 0.0f) << "beside the shaft";
    EXPECT_LT(PictureRasterizer::Distance(arrow, size, {50, 10}), 0.0f) << "the shaft";

    PictureShape hand = Shape(PictureShapeKind::HAND, ColorWhite);
    EXPECT_LT(PictureRasterizer::Distance(hand, size, {41, 80}), 0.0f) << "the raised index finger";
    EXPECT_GT(PictureRasterizer::Distance(hand, size, {80, 85}), 0.0f) << "no finger raised on the right";
}

TEST_F(UiFixture, PictureFilesLoadAsSpritesAndBadOnesNameTheField)
{
    m_Assets.Write("Pictures/Button.json", R"({"m_Size": [64, 32], "m_Border": [12, 12, 12, 12], "m_PixelsPerUnit": 2,
        "m_Shapes": [{"m_Shape": "RECTANGLE", "m_Radius": 12}]})");
    m_Assets.Write("Pictures/Huge.json", R"({"m_Size": [10000, 4]})");
    m_Assets.Write("Pictures/Line.json", R"({"m_Shapes": [{"m_Shape": "POLYGON", "m_Points": [[0, 0], [4, 4]]}]})");
    // Two borders of 10 pixels need 20, more than the 16 the picture has.
    m_Assets.Write("Pictures/Wide.json", R"({"m_Size": [16, 16], "m_Border": [10, 0, 10, 0]})");
    m_Assets.Write("Pictures/Blob.json", R"({"m_Shapes": [{"m_Shape": "BLOB"}]})");
    // An empty scene is enough here; the call is needed for the runtime and its asset database.
    LoadInterface("[]");
    AssetDatabase& assets = GetRuntime().GetAssets();
    const auto button = assets.Load<Sprite>("Pictures/Button");
    // The size is in canvas units, 64 / 2 by 32 / 2, while the border below stays in pixels.
    EXPECT_EQ(button->GetSize(), Vector2(32, 16));
    EXPECT_EQ(button->GetBorder(), Vector4(12));
    const std::pair<const char*, const char*> broken[] = {
        {"Pictures/Huge", "m_Size"}, {"Pictures/Line", "m_Shapes[0].m_Points"}, {"Pictures/Wide", "m_Border"}, {"Pictures/Blob", "m_Shapes[0].m_Shape"}};
    for (const auto& [file, field] : broken) {
        try {
            // The name is given without its extension, but the error reports the file with
            // ".json". The error has to come from Load itself, not later when the picture is
            // painted.
            assets.Load<Sprite>(file);
            // ADD_FAILURE records the failure without leaving the loop, so the remaining files are
            // still tried.
            ADD_FAILURE() << file << " loaded";
        } catch (const AssetError& error) {
            EXPECT_EQ(error.GetFile(), std::string(file) + ".json");
            EXPECT_EQ(error.GetField(), field) << error.what();
        }
    }
}

// Painting a picture is most of what loading one costs: it waits until the picture is drawn, and
// then gives what painting at once would have.
TEST_F(UiFixture, APictureFileIsPaintedWhenFirstDrawn)
{
    m_Assets.Write("Pictures/Dot.json", R"({"m_Size": [24, 20], "m_PixelsPerUnit": 2,
        "m_Shapes": [{"m_Shape": "CIRCLE", "m_Radius": 8, "m_Color": "#FF8000"}]})");
    LoadInterface("[]");
    const auto dot = GetRuntime().GetAssets().Load<Sprite>("Pictures/Dot");
    EXPECT_FALSE(dot->IsPainted());
    EXPECT_EQ(dot->GetSize(), Vector2(12, 10));
    // Asking for the size must not trigger the painting: it follows from the description, 24 / 2
    // by 20 / 2.
    EXPECT_FALSE(dot->IsPainted());

    PictureDescription description;
    description.m_Size = Vector2Int(24, 20);
    // The green of #FF8000 is hex 80, or 128 of 255. The pixels are compared exactly below, so the
    // colour is written as that fraction, not as 0.5.
    description.m_Shapes = {Shape(PictureShapeKind::CIRCLE, Color(1.0f, 128.0f / 255.0f, 0.0f, 1.0f))};
    description.m_Shapes[0].m_Radius = 8.0f;
    const auto atOnce = PictureRasterizer::Rasterize(description);
    // This first request for the texture is what paints the picture, so the checks for an
    // unpainted sprite have to come before it.
    const auto& painted = dot->GetTexture();
    ASSERT_TRUE(painted);
    EXPECT_TRUE(dot->IsPainted());
    EXPECT_EQ(painted->GetWidth(), 24);
    EXPECT_EQ(painted->GetHeight(), 20);
    EXPECT_EQ(painted->GetPixels(), atOnce->GetPixels());
    EXPECT_EQ(&dot->GetTexture(), &painted) << "painted once";
}
