/*
 * Checks generated primitive meshes for winding, size and per-vertex data, then how objects share
 * them. The geometry tests build a mesh from settings and walk its index list in threes, taking
 * cross(b - a, c - a) as the side a triangle faces; what counts as outwards depends on the shape.
 * The sharing test goes through the components: PrimitiveMesh fills a MeshFilter, Instantiate
 * keeps the same mesh, and GetMesh makes a private copy.
 */
#include "platform/core/GameObject.h"
#include "platform/assets/Instantiate.h"
#include "platform/core/ObjectFunctions.h"
#include "platform/math/Mathf.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/PrimitiveMesh.h"
#include "platform/render/Primitives.h"
#include "tests/support/RuntimeFixture.h"

using namespace Engine;

namespace {

struct Case {
    PrimitiveSettings settings;
    Vector3 expectedSize;
};

// Every triangle faces away from the shape's inside (clockwise seen from outside), and the
// mesh fills the box it should.
TEST(Primitives, EveryShapeFacesOutwardsAndHasItsSize)
{
    const Case cases[] = {
        {{PrimitiveShape::BOX, {1.0f, 2.0f, 3.0f}}, {1.0f, 2.0f, 3.0f}},
        {{PrimitiveShape::ROUNDED_BOX, {1.0f, 0.4f, 2.0f}, 0.1f, 3}, {1.0f, 0.4f, 2.0f}},
        {{PrimitiveShape::ROUNDED_BOX, {0.5f, 0.5f, 0.5f}, 0.25f}, {0.5f, 0.5f, 0.5f}},
        {{PrimitiveShape::SPHERE, {1.0f, 2.0f, 0.5f}}, {1.0f, 2.0f, 0.5f}},
        {{PrimitiveShape::CYLINDER, {0.6f, 1.5f, 0.6f}, 0.0f, 16}, {0.6f, 1.5f, 0.6f}},
        {{PrimitiveShape::CONE, {1.0f, 1.0f, 1.0f}, 0.0f}, {1.0f, 1.0f, 1.0f}},
        {{PrimitiveShape::CONE, {0.8f, 0.5f, 0.8f}, 0.25f}, {0.8f, 0.5f, 0.8f}},
        {{PrimitiveShape::CAPSULE, {0.5f, 2.0f, 0.5f}}, {0.5f, 2.0f, 0.5f}},
    };
    for (const Case& test : cases) {
        const std::string name = EnumName(test.settings.shape);
        const auto mesh = BuildPrimitive(test.settings);
        ASSERT_FALSE(mesh->GetTriangles().empty()) << name;
        const auto& vertices = mesh->GetVertices();
        const auto& triangles = mesh->GetTriangles();
        for (size_t i = 0; i < triangles.size(); i += 3) {
            const Vector3 a = vertices[triangles[i]], b = vertices[triangles[i + 1]], c = vertices[triangles[i + 2]];
            const Vector3 face = Cross(b - a, c - a);
            // The shapes are convex and lie around the origin, so a triangle's centroid, taken as
            // a vector, points out of the shape. On the box 2 high, the top face has its centroids
            // at y = 1 and needs a cross product pointing up. Requiring more than 0 also rejects
            // triangles without area.
            ASSERT_GT(Dot(face, (a + b + c) / 3.0f), 0.0f) << name << " triangle " << i / 3 << " faces inwards";
        }
        const Vector3 size = mesh->GetBounds().Size();
        EXPECT_NEAR(size.x, test.expectedSize.x, 1e-4f) << name;
        EXPECT_NEAR(size.y, test.expectedSize.y, 1e-4f) << name;
        EXPECT_NEAR(size.z, test.expectedSize.z, 1e-4f) << name;
        // ASSERT, because the loop below indexes the normals by vertex number.
        ASSERT_EQ(mesh->GetNormals().size(), vertices.size()) << name;
        ASSERT_EQ(mesh->GetUVs().size(), vertices.size()) << name;
        ASSERT_EQ(mesh->GetTangents().size(), vertices.size()) << name;
        for (size_t v = 0; v < vertices.size(); ++v) {
            ASSERT_NEAR(Magnitude(mesh->GetNormals()[v]), 1.0f, 1e-4f) << name << " vertex " << v;
            // Smooth normals of a convex shape point outwards too.
            ASSERT_GE(Dot(mesh->GetNormals()[v], vertices[v]), -1e-4f) << name << " vertex " << v;
        }
    }
}

TEST(Primitives, FlatShapesFaceTheirSideAndTheTorusFacesAwayFromItsTube)
{
    for (const auto& [shape, normal] : {std::pair{PrimitiveShape::PLANE, VectorUp}, std::pair{PrimitiveShape::QUAD, VectorBack}}) {
        const auto mesh = BuildPrimitive({shape, {2.0f, 3.0f, 4.0f}, 0.0f, 3});
        const auto& vertices = mesh->GetVertices();
        const auto& triangles = mesh->GetTriangles();
        // 3 by 3 cells, two triangles per cell and three indices per triangle make 54.
        EXPECT_EQ(triangles.size(), 3u * 3u * 6u) << EnumName(shape);
        for (size_t i = 0; i < triangles.size(); i += 3) {
            const Vector3 face = Normalize(Cross(vertices[triangles[i + 1]] - vertices[triangles[i]], vertices[triangles[i + 2]] - vertices[triangles[i]]));
            ASSERT_TRUE(AreEqual(face, normal)) << EnumName(shape);
        }
    }
    const auto torus = BuildPrimitive({PrimitiveShape::TORUS, {2.0f, 0.0f, 0.0f}, 0.2f});
    const auto& vertices = torus->GetVertices();
    const auto& triangles = torus->GetTriangles();
    for (size_t i = 0; i < triangles.size(); i += 3) {
        const Vector3 a = vertices[triangles[i]], b = vertices[triangles[i + 1]], c = vertices[triangles[i + 2]];
        const Vector3 centroid = (a + b + c) / 3.0f;
        // The origin cannot serve as the inside here, as the inner wall of a torus faces the axis.
        // A size of 2 puts the tube's centre line on a circle of radius 1, so flattening the
        // centroid and scaling it to length 1 gives the nearest point on that line. For a centroid
        // at (0.8, 0, 0) that is (1, 0, 0), and outwards then means towards the axis. Another ring
        // size would need its own radius here.
        const Vector3 onRing = Normalize(Vector3(centroid.x, 0.0f, centroid.z));
        ASSERT_GT(Dot(Cross(b - a, c - a), centroid - onRing), 0.0f) << "torus triangle " << i / 3;
    }
    // The tube adds its radius at both ends: 2 + 2 * 0.2 = 2.4.
    EXPECT_NEAR(torus->GetBounds().Size().x, 2.4f, 1e-4f);
}

// Needs the runtime for its game objects; the geometry tests above build meshes without this
// fixture.
class PrimitiveMeshTest : public TestSupport::RuntimeFixture {};

TEST_F(PrimitiveMeshTest, ObjectsWithTheSameShapeShareAMeshUntilOneWantsItsOwn)
{
    GameObject* original = GameObject::Create("Ingot");
    auto* primitive = original->AddComponent<PrimitiveMesh>();
    primitive->m_Shape = PrimitiveShape::ROUNDED_BOX;
    primitive->m_Size = {0.6f, 0.1f, 0.2f};
    // The fields are changed after the component was added, so Rebuild is called to make the mesh
    // from them.
    primitive->Rebuild();
    MeshFilter* filter = original->GetComponent<MeshFilter>();
    ASSERT_NE(filter, nullptr) << "the filter is added";
    GameObject* copy = Instantiate(*original);
    EXPECT_EQ(copy->GetComponent<MeshFilter>()->GetSharedMesh(), filter->GetSharedMesh());

    auto own = copy->GetComponent<MeshFilter>()->GetMesh();
    EXPECT_NE(own, filter->GetSharedMesh());
    EXPECT_EQ(copy->GetComponent<MeshFilter>()->GetMesh(), own);
    // Emptying the private copy must leave the shared mesh alone, which fails if the two still use
    // the same vertex data.
    own->SetVertices({});
    EXPECT_FALSE(filter->GetSharedMesh()->GetVertices().empty());
    EXPECT_EQ(GpuCopy::Of(*own).handle, 0u) << "a copy has no GPU copy of its own yet";
}

} // namespace
