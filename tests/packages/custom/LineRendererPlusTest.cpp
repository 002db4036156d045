#include "packages/custom/LineRendererPlus.h"
#include "platform/math/Mathf.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "tests/support/RuntimeFixture.h"

#include <gtest/gtest.h>

using namespace CustomPackages;

class Ribbon : public TestSupport::RuntimeFixture {
protected:
    LineRendererPlus* Make(std::vector<Vector3> _Points, float _Left = 0.1f, float _Right = 0.2f)
    {
        LineRendererPlus* line = GameObject::Create("Line")->AddComponent<LineRendererPlus>();
        line->m_Positions = std::move(_Points);
        line->m_LeftThickness = _Left;
        line->m_RightThickness = _Right;
        return line;
    }
    const Mesh& MeshOf(const LineRendererPlus* _Line) const { return *_Line->m_MeshFilter->GetSharedMesh(); }
};

TEST_F(Ribbon, ATwoPointLineUsesTheEndRulesForBothPoints)
{
    // Along +x: backwards is -x, so the left side is +z seen from above.
    LineRendererPlus* line = Make({{0, 0, 0}, {3, 0, 0}});
    line->Generate(0);
    const Mesh& mesh = MeshOf(line);
    EXPECT_EQ(mesh.GetName(), "Line");
    ASSERT_EQ(mesh.GetVertices().size(), 4u);
    const std::vector<Vector3> vertices{{0, 0, 0.1f}, {0, 0, -0.2f}, {3, 0, 0.1f}, {3, 0, -0.2f}};
    const std::vector<Vector2> uvs{{0, 0}, {1, 0}, {0, 3}, {1, 3}};
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_TRUE(AreEqual(mesh.GetVertices()[i], vertices[i])) << i;
        EXPECT_TRUE(AreEqual(mesh.GetUVs()[i], uvs[i])) << i;
    }
    EXPECT_EQ(mesh.GetTriangles(), (std::vector<int>{1, 0, 3, 0, 2, 3}));
    // Faces up; reversed, down.
    for (const Vector3& normal : mesh.GetNormals()) EXPECT_TRUE(AreEqual(normal, VectorUp));
    line->m_ReverseNormals = true;
    line->Generate(0);
    EXPECT_EQ(MeshOf(line).GetTriangles(), (std::vector<int>{0, 1, 3, 2, 0, 3}));
    for (const Vector3& normal : MeshOf(line).GetNormals()) EXPECT_TRUE(AreEqual(normal, VectorDown));
}

TEST_F(Ribbon, FacesStartAtTheStartIndexAndFromTheLastPointThereAreNone)
{
    LineRendererPlus* line = Make({{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}, {4, 0, 0}});
    struct Case {
        int start;
        size_t triangles;
    };
    for (const Case& c : {Case{0, 8}, Case{2, 4}, Case{3, 2}, Case{4, 0}, Case{7, 0}}) {
        line->Generate(c.start);
        EXPECT_EQ(MeshOf(line).GetVertices().size(), 10u) << c.start;
        EXPECT_EQ(MeshOf(line).GetTriangles().size() / 3, c.triangles) << c.start;
    }
    line->Generate(3);
    const std::vector<int>& triangles = MeshOf(line).GetTriangles();
    EXPECT_EQ(triangles.front(), 7); // point 3's right vertex opens its segment
}

TEST_F(Ribbon, InsidePointsSmoothTheirDirectionAndTheLengthGrowsByAboutTwoSegments)
{
    // A right-angle turn at point 2 of five.
    LineRendererPlus* line = Make({{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {2, 0, 1}, {2, 0, 2}}, 0.5f, 0.5f);
    line->Generate(0);
    const Mesh& mesh = MeshOf(line);
    // Point 2 (2 <= i <= n - 3) looks back along the mean of its two neighbour chords: its side
    // is diagonal.
    const Vector3 side = Normalize(mesh.GetVertices()[5] - mesh.GetVertices()[4]);
    EXPECT_TRUE(AreEqual(side, Normalize(Vector3(1, 0, -1))));
    // v: 0, then |P0 - P2| = 2, then + |0.5 (P1 - P3 + P0 - P4)|, ...
    EXPECT_FLOAT_EQ(mesh.GetUVs()[2].y, 2.0f);
    EXPECT_FLOAT_EQ(mesh.GetUVs()[4].y, 2.0f + Magnitude(0.5f * Vector3(-1 - 2, 0, -1 - 2)));
    EXPECT_FLOAT_EQ(mesh.GetUVs()[8].y, mesh.GetUVs()[6].y + 1.0f);
}

TEST_F(Ribbon, TheAngleTiltsTheRibbonAboutTheLine)
{
    struct Case {
        float angle;
        float leftHeight; // of the left vertex, with thickness 1: a positive angle lifts the left side
    };
    for (const Case& c : {Case{0, 0}, Case{45, 0.70710678f}, Case{-45, -0.70710678f}}) {
        LineRendererPlus* line = Make({{0, 0, 0}, {1, 0, 0}}, 1.0f, 1.0f);
        line->m_Angle = c.angle;
        line->Generate(0);
        EXPECT_NEAR(MeshOf(line).GetVertices()[0].y, c.leftHeight, 1e-5f) << c.angle;
        EXPECT_NEAR(MeshOf(line).GetVertices()[1].y, -c.leftHeight, 1e-5f) << c.angle;
    }
}

TEST_F(Ribbon, ScrollsItsTextureAndTakesAColour)
{
    GameObject* object = GameObject::Create("Line");
    MeshRenderer* renderer = object->AddComponent<MeshRenderer>();
    renderer->SetSharedMaterial(std::make_shared<Material>(Shader::Find("Forge/Unlit")));
    LineRendererPlus* line = object->AddComponent<LineRendererPlus>();
    line->m_HasPaning = true;
    line->m_PaningSpeed = 2.0f;
    line->SetColor(ColorRed); // before any Generate: the renderer was found on the object
    RunFrames(3);
    const float dt = GetRuntime().GetSettings().fixedDeltaTime;
    EXPECT_NEAR(renderer->GetMaterial()->GetMainTextureOffset().y, 6.0f * dt, 1e-6f);
    EXPECT_EQ(renderer->GetMaterial()->GetColor(), ColorRed);
    // The shared material is left alone.
    EXPECT_EQ(renderer->GetSharedMaterials().size(), 1u);
}
