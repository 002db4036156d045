// The forged plate as a solid: its mesh layout and rim profile, cut holes, its looks (overlay,
// target model, highlight), its free edge and the error measure.

#include "game/forging/ForgeOverlayMask.h"
#include "game/forging/MathsExtension.h"
#include "game/fx/SelectiveBloom.h"
#include "game/object/MetalObject.h"
#include "platform/math/Mathf.h"
#include "tests/game/forging/PlateFixture.h"

using namespace ForgingTests;

class PlateMesh : public PlateFixture {};

// Pairs a border precision with the rim it should give; a negative precision counts as no rim.
struct RimCase {
    const char* name;
    int precision;
    int rings; // rim rings the mesh gets
};

class PlateRims : public PlateMesh, public ::testing::WithParamInterface<RimCase> {};

TEST_P(PlateRims, LayoutIsTopFaceThenEachRingThenBottomFace)
{
    const RimCase& c = GetParam();
    m_Level.m_BorderPrecision = c.precision;
    MetalObject_Mesh* plate = MakePlate({});
    const std::vector<ShapePoint*>& points = plate->m_Points;
    const int n = static_cast<int>(points.size());
    // The flat mesh supplies the vertex count of one face, which may be larger than the number of
    // outline points.
    const std::shared_ptr<Mesh> flat = plate->CreateMesh(points, {}, false);
    const int top = static_cast<int>(flat->GetVertices().size());
    ASSERT_GE(top, n);

    const std::shared_ptr<Mesh> solid = plate->CreateMesh(points, {}, true);
    const std::vector<Vector3>& v = solid->GetVertices();
    ASSERT_EQ(static_cast<int>(v.size()), top + c.rings * n + top);
    // Two neighbouring rings are joined by n quads of six indices each. Four rings around 32
    // points make 3 * 32 * 6 = 576 indices on top of the two faces. The max keeps zero rings from
    // giving a negative count.
    EXPECT_EQ(solid->GetTriangles().size(), 2 * flat->GetTriangles().size() + static_cast<size_t>(std::max(0, c.rings - 1) * n * 6));
    for (int r = 0; r < c.rings; ++r) {
        // The rings are spread evenly from the top edge to the bottom one: four of them lie at 0,
        // -0.033, -0.067 and -0.1. A single ring stays at the top, which also avoids dividing by
        // zero.
        const float height = c.rings > 1 ? -0.1f * static_cast<float>(r) / static_cast<float>(c.rings - 1) : 0.0f;
        for (int j = 0; j < n; j += 7) {
            const Vector3& vertex = v[static_cast<size_t>(top + r * n + j)];
            EXPECT_NEAR(vertex.y, height, 1e-5f) << "ring " << r;
            EXPECT_TRUE(std::isfinite(vertex.x) && std::isfinite(vertex.z));
        }
    }
    // The bottom face repeats the top vertices in the same order, lowered by the border height,
    // even when there are no rings between them.
    for (int k = 0; k < top; ++k) EXPECT_TRUE(AreEqual(v[static_cast<size_t>(top + c.rings * n + k)], v[static_cast<size_t>(k)] + Vector3(0, -0.1f, 0)));
}

INSTANTIATE_TEST_SUITE_P(Cases, PlateRims,
                         ::testing::Values(RimCase{"FourRings", 4, 4}, RimCase{"OneRing", 1, 1}, RimCase{"NoRim", 0, 0}, RimCase{"NegativePrecision", -2, 0}),
                         [](const auto& _Info) { return std::string(_Info.param.name); });

TEST_F(PlateMesh, HalfBorderPercentEasesInOverTheUpperHalfAndOutOverTheLowerHalf)
{
    // Five rings lie at 0, 25, 50, 75 and 100 percent of the height, so one falls exactly on the
    // turning point at half height.
    m_Level.m_BorderPrecision = 5;
    MetalObject_Mesh* plate = MakePlate({});
    // These can be set after MakePlate because CreateMesh reads them when it is called.
    plate->m_BorderPercent = 0.5f;
    plate->m_BorderWidth = 0.1f;
    const int n = static_cast<int>(plate->m_Points.size());
    const int top = static_cast<int>(plate->CreateMesh(plate->m_Points, {}, false)->GetVertices().size());
    // The vertices are copied, since the mesh itself is a temporary that may be gone after this
    // statement.
    const std::vector<Vector3> v = plate->CreateMesh(plate->m_Points, {}, true)->GetVertices();
    const ShapePoint& point = *plate->m_Points[4]; // on the left side: outward is -x
    // With the linear curve, the ring at 25 percent is halfway through the upper half and stands
    // out by 0.5 * 0.1 = 0.05. The middle ring reaches the full width and the lower half mirrors
    // the upper.
    const float expected[] = {0.0f, 0.05f, 0.1f, 0.05f, 0.0f};
    for (int r = 0; r < 5; ++r) {
        const Vector3 out = v[static_cast<size_t>(top + r * n + 4)] - point.m_Position;
        // The direction is horizontal, so the dot product leaves out the ring's drop in height and
        // measures only how far it stands out.
        EXPECT_NEAR(Dot(out, point.m_Direction), expected[r], 1e-5f) << "ring " << r;
    }
}

TEST_F(PlateMesh, AHoleDrawnClockwiseIsTurnedBeforeItIsCut)
{
    const std::vector<Vector3> clockwise = {{0.5f, 0, 0.5f}, {0.5f, 0, 1.0f}, {1.0f, 0, 1.0f}, {1.0f, 0, 0.5f}};
    const std::vector<Vector3> counter(clockwise.rbegin(), clockwise.rend());
    for (const auto& drawn : {clockwise, counter}) {
        MetalObject_Mesh* plate = MakePlate({});
        const size_t before = plate->m_MeshFilter->GetSharedMesh()->GetVertices().size();
        // CutHole may turn the list it is given in place, so it gets a copy that can be compared
        // afterwards.
        std::vector<Vector3> hole = drawn;
        const std::shared_ptr<Mesh> piece = plate->CutHole(hole);
        // Whichever way the hole was drawn, the caller's list ends up counter-clockwise, opposite
        // to the plate's outline.
        EXPECT_EQ(hole, counter);
        ASSERT_EQ(plate->m_Holes.size(), 1u);
        EXPECT_FALSE(MathsExtension::IsPolygonClockwise(Flat(plate->m_Holes.back())));
        EXPECT_GT(plate->m_MeshFilter->GetSharedMesh()->GetVertices().size(), before);
        EXPECT_FALSE(piece->GetTriangles().empty());
    }
}

TEST_F(PlateMesh, TheForgeHelperComesBackAsInitSetItUp)
{
    MetalObject_Mesh* plate = MakePlate({});
    const std::vector<std::shared_ptr<Material>> setUp = plate->m_MeshRenderer->GetSharedMaterials();
    ASSERT_EQ(setUp.size(), 2u);
    EXPECT_EQ(setUp[0], m_Metal->m_Material);
    EXPECT_TRUE(AreEqual(setUp[1]->GetColor(), Color(0, 0, 0, 0.25f)));
    plate->EnableForgeHelper(false);
    EXPECT_EQ(plate->m_MeshRenderer->GetSharedMaterials(), std::vector<std::shared_ptr<Material>>{m_Metal->m_Material});
    plate->EnableForgeHelper(true);
    // Shared pointers compare by identity, so this asks for the very same material objects in the
    // same order, not for equal copies.
    EXPECT_EQ(plate->m_MeshRenderer->GetSharedMaterials(), setUp);
}

TEST_F(PlateMesh, TheHighlightPulsesAndGivesTheOverlayItsColourBack)
{
    MetalObject_Mesh* plate = MakePlate({});
    // MakePlate adds no child of this name; the plate makes it for itself during set-up.
    Transform* model = plate->GetTransform()->Find("PathModel");
    ASSERT_NE(model, nullptr);
    const std::shared_ptr<Material> target = plate->m_PerfectShapeMr->GetMaterial();
    EXPECT_FLOAT_EQ(target->GetColor().a, 0.0f);
    // Read before the pulse starts, as the colour has to return to this value at the end.
    const Color before = plate->m_StartMaterials[1]->GetColor();
    int ended = 0;
    float highest = 0.0f;
    plate->Highlight([&] { ++ended; });
    for (int frame = 0; frame < 60; ++frame) {
        RunFrames(1);
        highest = std::max(highest, target->GetColor().a);
    }
    EXPECT_EQ(ended, 1);
    // The alpha is only sampled once a frame and can miss the exact peak, hence the wide
    // tolerance.
    EXPECT_NEAR(highest, 0.6f, 0.1f);
    EXPECT_TRUE(AreEqual(plate->m_StartMaterials[1]->GetColor(), before));
}

TEST_F(PlateMesh, TheBorderIsTheFreeEdgeFromBaseToBaseAndOneTurnAtMost)
{
    PlateSettings settings;
    settings.hasBase = true;
    settings.basePosition = Vector3(1, 0, 0);
    // The base takes in the points at z = 0, including the corner (0, 0) at index 0. The free
    // points are then indices 1 to 23, and the border runs from 1 to 22.
    settings.baseRect = Vector2(2.2f, 0.2f); // the bottom edge
    MetalObject_Mesh* plate = MakePlate(settings);
    const std::vector<Vector3> border = plate->GetBorderPoints();
    // From (0, 0.25) up the left side, along the top and down to (2, 0.5): the last free
    // point before the base, (2, 0.25), is left out.
    ASSERT_FALSE(border.empty());
    EXPECT_TRUE(AreEqual(border.front(), Vector3(0, 0, 0.25f)));
    EXPECT_TRUE(AreEqual(border.back(), Vector3(2, 0, 0.5f)));

    // The base is still switched on, but no point marks where the border starts or ends. The walk
    // has to stop after one full turn and return each point once.
    settings.basePosition = Vector3(10, 0, 10); // a base no point lies in
    MetalObject_Mesh* unheld = MakePlate(settings);
    EXPECT_EQ(unheld->GetBorderPoints().size(), unheld->m_Points.size());
    settings.hasBase = false;
    EXPECT_EQ(MakePlate(settings)->GetBorderPoints().size(), 32u);
}

TEST_F(PlateMesh, TheErrorAreaIsTheAreaBetweenTheOutlines)
{
    // A 2 x 2 plate and a target that crosses it: 3 of the plate and 1 of the target lie apart.
    PlateSettings settings;
    // The outlines share the 1 x 1 square from x = 1 to 2, so 4 - 1 of the plate and 2 - 1 of the
    // target remain.
    settings.target = Rectangle(1, 0.5f, 3, 1.5f);
    MetalObject_Mesh* plate = MakePlate(settings);
    EXPECT_NEAR(plate->GetErrorArea(), 4.0f, 0.2f);
}

TEST_F(PlateMesh, RightAfterSetUpTheForgingPrecisionIsZero)
{
    PlateSettings settings;
    settings.target = Rectangle(1, 0.5f, 3, 1.5f);
    // The plate is left without its Init, because here the set-up has to go through InitMesh,
    // which also fills m_StartAreaError.
    MetalObject_Mesh* plate = MakePlate(settings, false);
    MetalObject* object = plate->GetGameObject()->AddComponent<MetalObject>();
    object->m_Mesh = plate;
    // make_shared copies m_Level, so later changes to the fixture's level do not reach this
    // object.
    object->InitMesh(std::make_shared<LevelData>(m_Level), m_Metal, true);
    EXPECT_GT(object->m_StartAreaError, 0.0f);
    EXPECT_FLOAT_EQ(object->GetPrecision(), 0.0f);
    ASSERT_TRUE(object->m_Bloom);
    EXPECT_TRUE(AreEqual(object->m_Bloom->Color, m_Metal->m_BloomColor));
}

TEST(ForgeOverlayMask, MarksTheMetalOutsideTheTargetAndTheTargetsLine)
{
    const std::vector<Vector2> target = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
    const ForgeOverlayMask mask = ForgeOverlayMask::Build(target, 0.05f, 0.1f, 0.2f);
    // Reads one channel of the mask at a position on the plate. The position must fall within the
    // mask's area, with uv below 1, or the index leaves the pixel array; the probes outside the
    // target therefore stay close to it.
    auto at = [&](Vector2 _P, int _Channel) {
        const Vector2 uv = _P * mask.scale + mask.offset;
        const int x = static_cast<int>(uv.x * static_cast<float>(mask.texture->GetWidth()));
        // Rows are stored from the top while v grows upwards, so the row is flipped: at a height
        // of 64, v = 0.25 gives 63 - 16 = 47.
        const int row = mask.texture->GetHeight() - 1 - static_cast<int>(uv.y * static_cast<float>(mask.texture->GetHeight()));
        return mask.texture->GetPixels()[(static_cast<size_t>(row) * static_cast<size_t>(mask.texture->GetWidth()) + static_cast<size_t>(x)) * 4 + static_cast<size_t>(_Channel)];
    };
    EXPECT_EQ(at({0.5f, 0.5f}, 0), 0);   // inside the target
    EXPECT_EQ(at({0.5f, 0.5f}, 1), 0);
    // Channel 0 marks metal outside the target and channel 1 the target's line, so a point well
    // outside sets the first and not the second.
    EXPECT_EQ(at({-0.15f, 0.5f}, 0), 255); // outside
    EXPECT_EQ(at({-0.15f, 0.5f}, 1), 0);
    EXPECT_EQ(at({0.0f, 0.52f}, 1), 255); // on the line
}
