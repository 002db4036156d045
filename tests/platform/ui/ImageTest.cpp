/*
 * Checks the vertices, indices and batches that an Image adds to the interface's draw list. The
 * fixture loads a canvas with one picture and keeps a pointer to its Image; a test changes the
 * fields of that Image, has the list rebuilt and looks for vertices at expected screen positions.
 * The screen has the canvas's reference size, so one canvas unit is one pixel and the picture
 * spans (100, 300) to (500, 500).
 */
#include "platform/render/Texture.h"
#include "platform/ui/Image.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/UiDrawList.h"
#include "tests/platform/ui/UiFixture.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace Engine;
using namespace TestSupport;

namespace {

// One 400x200 image with its lower-left corner at screen (100, 300).
const char* c_Interface = R"([{"name": "Canvas", "components": [{"type": "RectTransform"}, {"type": "Canvas"}], "children": [
    {"name": "Picture", "components": [{"type": "RectTransform", "m_AnchorMin": [0, 0], "m_AnchorMax": [0, 0], "m_Pivot": [0, 0],
                                        "m_AnchoredPosition": [100, 300], "m_SizeDelta": [400, 200]}, {"type": "Image"}]}]}])";

class Images : public UiFixture {
protected:
    void SetUp() override
    {
        LoadInterface(c_Interface);
        m_Image = Object("Canvas/Picture").GetComponent<Image>();
    }
    // Refills the shared m_List and returns a reference to it, so a reference kept from an earlier
    // call shows the newest drawing, not the one it was taken for.
    const UiDrawList& Draw()
    {
        Ui().BuildDrawList(m_List);
        return m_List;
    }
    // Bounds of every vertex drawn.
    Engine::Rect Bounds()
    {
        const auto& vertices = Draw().GetVertices();
        // The limits start inverted so that the first vertex replaces both. With nothing drawn
        // they stay inverted, so the result has a meaning only when there are vertices.
        Vector2 min(1e9f), max(-1e9f);
        for (const UiVertex& vertex : vertices) {
            min = glm::min(min, vertex.position);
            max = glm::max(max, vertex.position);
        }
        return Engine::Rect::FromMinMax(min, max);
    }
    // Points into the loaded scene, which owns the component.
    Image* m_Image = nullptr;
    UiDrawList m_List;
};

bool HasVertexAt(const UiDrawList& _List, const Vector2& _Position)
{
    return std::any_of(_List.GetVertices().begin(), _List.GetVertices().end(),
                       [&](const UiVertex& _Vertex) { return glm::distance(_Vertex.position, _Position) < 1e-3f; });
}

} // namespace

TEST_F(Images, APlainImageIsOneQuadOfItsColour)
{
    m_Image->m_Color = Color(0.2f, 0.4f, 0.6f, 0.5f);
    const UiDrawList& list = Draw();
    ASSERT_EQ(list.GetBatches().size(), 1u);
    EXPECT_EQ(list.GetBatches()[0].texture, nullptr);
    // Two triangles of three indices make the quad.
    EXPECT_EQ(list.GetIndices().size(), 6u);
    EXPECT_EQ(list.GetVertices()[0].color, m_Image->m_Color);
    EXPECT_TRUE(HasVertexAt(list, {100, 300}));
    EXPECT_TRUE(HasVertexAt(list, {500, 500}));
}

TEST_F(Images, HorizontalAndVerticalFillsCutTheRectangleAndThePicture)
{
    m_Image->m_Type = ImageType::FILLED;
    m_Image->m_FillMethod = FillMethod::HORIZONTAL;
    m_Image->m_FillAmount = 0.25f;
    Engine::Rect bounds = Bounds();
    EXPECT_FLOAT_EQ(bounds.x, 100);
    EXPECT_FLOAT_EQ(bounds.width, 100);
    float maxU = 0;
    // Bounds() has just rebuilt m_List, so it can be read here without drawing again.
    for (const UiVertex& vertex : m_List.GetVertices()) maxU = std::max(maxU, vertex.uv.x);
    EXPECT_FLOAT_EQ(maxU, 0.25f) << "the picture is cut, not squeezed";

    m_Image->m_FillOrigin = 1; // from the right
    // A quarter of the 400 width is 100, and the right edge is at 500, so the fill starts at 400.
    EXPECT_FLOAT_EQ(Bounds().x, 400);
    m_Image->m_FillMethod = FillMethod::VERTICAL; // from the top
    bounds = Bounds();
    // The origin is still 1, which for a vertical fill is the top: 500 - 0.25 * 200 = 450.
    EXPECT_FLOAT_EQ(bounds.y, 450);
    EXPECT_FLOAT_EQ(bounds.height, 50);
    m_Image->m_FillAmount = 0.0f;
    EXPECT_TRUE(Draw().GetVertices().empty());
}

TEST_F(Images, ARadialFillSweepsFromItsOriginInItsDirection)
{
    m_Image->m_Type = ImageType::FILLED;
    m_Image->m_FillMethod = FillMethod::RADIAL_360;
    m_Image->m_FillOrigin = 2; // top
    m_Image->m_FillAmount = 0.25f;
    // Clockwise from the top a quarter turn: the top-right quarter of the rectangle.
    const UiDrawList& clockwise = Draw();
    // The four vertices are the centre (300, 400), the middle of the top edge, the top-right
    // corner and the middle of the right edge.
    EXPECT_EQ(clockwise.GetVertices().size(), 4u);
    for (const Vector2 corner : {Vector2(300, 400), Vector2(300, 500), Vector2(500, 500), Vector2(500, 400)}) {
        EXPECT_TRUE(HasVertexAt(clockwise, corner)) << corner.x << "," << corner.y;
    }
    m_Image->m_FillClockwise = false;
    EXPECT_TRUE(HasVertexAt(Draw(), {100, 500})) << "counter-clockwise takes the top-left";
    m_Image->m_FillAmount = 0.6f;
    // 0.6 of a turn is 216 degrees counter-clockwise from the top: past the left side and the
    // bottom middle, but short of the lower-right corner and far from the top-right one.
    const UiDrawList& more = Draw();
    EXPECT_TRUE(HasVertexAt(more, {100, 300})) << "past half way it reaches the lower-left corner";
    EXPECT_FALSE(HasVertexAt(more, {500, 500}));
}

TEST_F(Images, NineSliceKeepsTheBordersAtTheirSizeAndFillsKeepThem)
{
    // A 40x40 picture with 10-pixel borders at 2 pixels a unit: borders of 5 canvas units.
    m_Image->m_Sprite = std::make_shared<Sprite>(Texture::Solid(ColorWhite, 40, 40), Vector4(10), 2.0f);
    m_Image->m_Type = ImageType::SLICED;
    const UiDrawList& list = Draw();
    // Nine quads of six indices: four corners, four edges and the middle.
    EXPECT_EQ(list.GetIndices().size(), 9u * 6u);
    EXPECT_TRUE(HasVertexAt(list, {105, 305}));
    EXPECT_TRUE(HasVertexAt(list, {495, 495}));
    for (const UiVertex& vertex : list.GetVertices()) {
        if (vertex.position == Vector2(105, 305)) {
            // The inner corner of the border lies 10 pixels into a 40-pixel picture, so its
            // texture coordinate is 10 / 40 = 0.25.
            EXPECT_EQ(vertex.uv, Vector2(0.25f, 0.25f));
        }
    }

    m_Image->m_Type = ImageType::FILLED;
    m_Image->m_FillMethod = FillMethod::HORIZONTAL;
    m_Image->m_FillAmount = 0.5f;
    const UiDrawList& half = Draw();
    EXPECT_TRUE(HasVertexAt(half, {105, 305})) << "the rounded start keeps its border";
    // The cut is at 100 + 0.5 * 400 = 300, which drops the right-hand border with its inner corner
    // at (495, 495).
    EXPECT_TRUE(HasVertexAt(half, {300, 500}));
    EXPECT_FALSE(HasVertexAt(half, {495, 495}));
}

TEST_F(Images, PreserveAspectFitsThePictureAroundThePivot)
{
    m_Image->m_Sprite = std::make_shared<Sprite>(Texture::Solid(ColorWhite, 100, 100));
    m_Image->m_PreserveAspect = true;
    const Engine::Rect bounds = Bounds(); // a square in a 400x200 rectangle, pivot lower-left
    EXPECT_FLOAT_EQ(bounds.x, 100);
    // The height of 200 limits the square's side, and the pivot at (0, 0) keeps its left edge at
    // 100 instead of centring it.
    EXPECT_FLOAT_EQ(bounds.width, 200);
    EXPECT_FLOAT_EQ(bounds.height, 200);
}
