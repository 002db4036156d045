/*
 * Checks the splitting of a single mesh, without objects or frames: a mesh, its placement and a
 * plane go in, and two halves come out. The plane is given in world space while the halves stay in
 * the mesh's own space, so positions are taken through the placement before they are measured
 * against it. A table of shapes runs through one shared test; separate tests cover cut face
 * textures, planes that miss and open surfaces.
 */
#include "platform/geometry/MeshSplit.h"
#include "platform/math/Rotation.h"
#include "platform/render/Mesh.h"
#include "platform/render/Primitives.h"
#include "tests/platform/geometry/MeshChecks.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

using namespace Engine;
using namespace TestSupport;

namespace {

struct SplitCase {
    // Becomes part of the test's name, so it must be unique and made of letters, digits and
    // underscores only.
    std::string name;
    PrimitiveSettings shape;
    Matrix4x4 placement;
    Plane plane;
};

// GoogleTest finds this through the namespace of its argument, so it has to stay beside the
// struct; without it a failing case would be printed as raw bytes.
void PrintTo(const SplitCase& _Case, std::ostream* _Out) { *_Out << _Case.name; }

std::vector<SplitCase> SplitCases()
{
    const Matrix4x4 none(1.0f);
    // The translation (1, 2, -0.5) is also the plane's point in the case that uses this placement,
    // so the cut passes through the shape's origin.
    const Matrix4x4 placed = TRS({1, 2, -0.5f}, Euler(20, 35, -10), {1.5f, 0.7f, 1.2f});
    // A scale of -1 on one axis makes the determinant negative, so triangles run the other way
    // round in the world than in the mesh.
    const Matrix4x4 mirrored = TRS({0, 1, 0}, Euler(0, 30, 0), {-1.0f, 1.0f, 1.0f});
    return {
        {"BoxAskew", {PrimitiveShape::BOX, {1, 1, 1}}, none, Plane({0.3f, 1.0f, 0.2f}, {0.1f, 0.05f, 0})},
        // Through two opposite edges: vertices lie on the plane.
        {"BoxThroughItsEdges", {PrimitiveShape::BOX, {1, 1, 1}}, none, Plane({1, -1, 0}, {0, 0, 0})},
        {"SphereAskew", {PrimitiveShape::SPHERE, {1, 1, 1}, 0.1f, 16, 8}, none, Plane({1, 2, 3}, {0.1f, 0.1f, 0.1f})},
        {"CapsuleAcrossItsRings", {PrimitiveShape::CAPSULE, {0.5f, 2, 0.5f}, 0.1f, 12, 4}, none, Plane({0, 1, 0}, {0, 0.2f, 0})},
        {"CylinderPlacedAndScaled", {PrimitiveShape::CYLINDER, {0.6f, 1.5f, 0.6f}, 0.1f, 12}, placed, Plane({0.5f, 1, -0.3f}, {1, 2, -0.5f})},
        {"RoundedBoxMirrored", {PrimitiveShape::ROUNDED_BOX, {1, 0.4f, 0.6f}, 0.1f, 3}, mirrored, Plane({1, 0.2f, 0.1f}, {0.1f, 1, 0})},
        // Across the tube: a ring-shaped cut (a loop inside a loop) on each side.
        {"TorusFlat", {PrimitiveShape::TORUS, {1.2f, 1, 1}, 0.2f, 16, 8}, none, Plane({0, 1, 0}, {0, 0.05f, 0})},
        // Down through the hole: two separate discs on each side.
        {"TorusUpright", {PrimitiveShape::TORUS, {1.2f, 1, 1}, 0.2f, 16, 8}, none, Plane({1, 0, 0.1f}, {0.02f, 0, 0})},
    };
}

class Splits : public ::testing::TestWithParam<SplitCase> {};

} // namespace

TEST_P(Splits, PiecesAreClosedAndShareTheVolume)
{
    const SplitCase& c = GetParam();
    const std::shared_ptr<Mesh> mesh = BuildPrimitive(c.shape);
    ASSERT_EQ(OpenEdges(*mesh), "") << "the shape itself is closed";
    const float volume = MeshSplit::Volume(*mesh);

    const MeshHalves halves = MeshSplit::Split(*mesh, c.placement, c.plane);
    ASSERT_EQ(halves.side, PlaneSide::BOTH);
    ASSERT_TRUE(halves.negative && halves.positive);
    EXPECT_EQ(OpenEdges(*halves.negative), "") << "negative piece";
    EXPECT_EQ(OpenEdges(*halves.positive), "") << "positive piece";
    const float negative = MeshSplit::Volume(*halves.negative), positive = MeshSplit::Volume(*halves.positive);
    // The sum below would also hold for an empty piece beside a whole one, so each is checked by
    // itself.
    EXPECT_GT(negative, 0.0f);
    EXPECT_GT(positive, 0.0f);
    EXPECT_NEAR(negative + positive, volume, 1e-4f * volume);

    // Each piece stays on its side, and keeps the shape's other sub-meshes as they were, the cut
    // faces in a sub-mesh of their own.
    for (const auto& [piece, sign] : {std::pair{halves.negative, -1.0f}, std::pair{halves.positive, 1.0f}}) {
        for (const Vector3& v : piece->GetVertices()) EXPECT_GE(sign * c.plane.GetDistanceToPoint(MultiplyPoint(c.placement, v)), -1e-4f);
        EXPECT_EQ(piece->GetSubMeshCount(), mesh->GetSubMeshCount() + 1);
        EXPECT_FALSE(piece->GetTriangles(piece->GetSubMeshCount() - 1).empty());
        EXPECT_EQ(piece->GetNormals().size(), piece->GetVertices().size());
        EXPECT_EQ(piece->GetUVs().size(), piece->GetVertices().size());
        EXPECT_EQ(piece->GetTangents().size(), piece->GetVertices().size());
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, Splits, ::testing::ValuesIn(SplitCases()), [](const auto& _Info) { return _Info.param.name; });

TEST(MeshSplit, CutFacesFaceOutOfTheirPieceWithMatchingWorldScaledTextures)
{
    const std::shared_ptr<Mesh> box = BuildPrimitive({PrimitiveShape::BOX, {2, 1, 1}});
    const Matrix4x4 placement = TRS({3, 0, 0}, Euler(0, 90, 0), {0.5f, 2.0f, 1.0f});
    const Plane plane({1, 0.5f, 0}, {3, 0, 0});
    const MeshHalves halves = MeshSplit::Split(*box, placement, plane, {0, 4.0f});
    ASSERT_EQ(halves.side, PlaneSide::BOTH);
    // Under uneven scale a normal needs the inverse transpose to stay upright on its surface: with
    // a scale of (0.5, 2, 1), the normal (1, 1, 0) becomes (2, 0.5, 0), not (0.5, 2, 0).
    const glm::mat3 normalToWorld = glm::transpose(glm::inverse(glm::mat3(placement)));

    // Cut faces went into sub-mesh 0 as asked; their vertices are the ones whose normals turn
    // into the plane's normal in the world.
    auto capVertices = [&](const Mesh& _Piece, float _Sign) {
        std::vector<size_t> found;
        for (size_t i = 0; i < _Piece.GetVertices().size(); ++i) {
            const Vector3 world = glm::normalize(normalToWorld * _Piece.GetNormals()[i]);
            // Within about 0.8 degrees. No side of the box comes that close: the plane's unit
            // normal is about (0.89, 0.45, 0) and the sides still face along the axes, so the best
            // reaches 0.89.
            if (glm::dot(world, plane.normal * _Sign) > 0.9999f) found.push_back(i);
        }
        return found;
    };
    const std::vector<size_t> negativeCap = capVertices(*halves.negative, 1.0f), positiveCap = capVertices(*halves.positive, -1.0f);
    ASSERT_GE(negativeCap.size(), 3u);
    EXPECT_EQ(negativeCap.size(), positiveCap.size());
    EXPECT_EQ(halves.negative->GetSubMeshCount(), 1);

    for (size_t i : negativeCap) {
        const Vector3 p = halves.negative->GetVertices()[i];
        const Vector2 uv = halves.negative->GetUVs()[i];
        // The same point of the other cut face has the same texture coordinates.
        bool matched = false;
        for (size_t k : positiveCap) {
            if (glm::distance(halves.positive->GetVertices()[k], p) < 1e-5f) matched = glm::distance(halves.positive->GetUVs()[k], uv) < 1e-4f;
        }
        EXPECT_TRUE(matched) << i;
        // Texture distances are world distances times 4, in every direction.
        for (size_t k : negativeCap) {
            const float world = glm::distance(MultiplyPoint(placement, p), MultiplyPoint(placement, halves.negative->GetVertices()[k]));
            // Two points 0.5 apart in the world must be 2 apart in the texture. Testing all pairs
            // rules out stretching along one direction.
            EXPECT_NEAR(glm::distance(uv, halves.negative->GetUVs()[k]), 4.0f * world, 1e-3f);
        }
    }
}

TEST(MeshSplit, APlaneThatMissesOrOnlyTouchesCutsNothing)
{
    const std::shared_ptr<Mesh> box = BuildPrimitive({PrimitiveShape::BOX, {1, 1, 1}});
    struct Case {
        Plane plane;
        PlaneSide side;
    };
    // The box reaches from -0.5 to 0.5, so the third plane lies on its top face and the fourth
    // touches one corner. Touching does not count as crossing: with no vertex beyond the plane the
    // mesh is negative as a whole.
    for (const Case& c : {Case{Plane({0, 1, 0}, {0, 2, 0}), PlaneSide::NEGATIVE}, Case{Plane({0, 1, 0}, {0, -2, 0}), PlaneSide::POSITIVE},
                          Case{Plane({0, 1, 0}, {0, 0.5f, 0}), PlaneSide::NEGATIVE}, Case{Plane({1, 1, 1}, {0.5f, 0.5f, 0.5f}), PlaneSide::NEGATIVE}}) {
        EXPECT_EQ(MeshSplit::Classify(*box, Matrix4x4(1.0f), c.plane), c.side);
        const MeshHalves halves = MeshSplit::Split(*box, Matrix4x4(1.0f), c.plane);
        EXPECT_EQ(halves.side, c.side);
        EXPECT_FALSE(halves.negative);
        EXPECT_FALSE(halves.positive);
    }
    // A mesh without vertices has nothing on either side and counts as negative.
    EXPECT_EQ(MeshSplit::Split(Mesh(), Matrix4x4(1.0f), Plane()).side, PlaneSide::NEGATIVE);
}

TEST(MeshSplit, AnOpenSurfaceIsCutWithoutACap)
{
    const std::shared_ptr<Mesh> plane = BuildPrimitive({PrimitiveShape::PLANE, {2, 1, 2}, 0.1f, 4});
    const MeshHalves halves = MeshSplit::Split(*plane, Matrix4x4(1.0f), Plane({1, 0, 0.3f}, {0.1f, 0, 0}));
    ASSERT_EQ(halves.side, PlaneSide::BOTH);
    for (const auto& piece : {halves.negative, halves.positive}) {
        // The sub-mesh for cut faces is still there, but empty, because the cut edge of a flat
        // sheet closes no loop to fill.
        EXPECT_TRUE(piece->GetTriangles(1).empty());
        EXPECT_FALSE(piece->GetTriangles(0).empty());
    }
    // The two pieces still cover the whole square.
    auto area = [](const Mesh& _Mesh) {
        float sum = 0.0f;
        const auto& v = _Mesh.GetVertices();
        const auto t = _Mesh.GetAllTriangles();
        // Half the length of the cross product is a triangle's area. It has no sign, so doubled or
        // flipped triangles would add to the sum instead of cancelling out.
        for (size_t i = 0; i < t.size(); i += 3) sum += 0.5f * glm::length(glm::cross(v[t[i + 1]] - v[t[i]], v[t[i + 2]] - v[t[i]]));
        return sum;
    };
    EXPECT_NEAR(area(*halves.negative) + area(*halves.positive), 4.0f, 1e-4f);
}
