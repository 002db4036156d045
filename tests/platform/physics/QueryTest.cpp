/*
 * Tests ray casts, sphere checks and overlaps against box, sphere, capsule and mesh colliders.
 * Most tests draw on a table of local rays with known hits; ForEachPlacedShape sets each shape in
 * the placements it keeps exactly and hands the check a matrix, with which Point, Direction and
 * Normal turn the local numbers into expected world values. The other tests build small scenes by
 * hand for layers, hit order, mesh sides, mesh changes and removal. The table's numbers rest on
 * the sizes that AddShape gives its shapes, so the two must change together.
 */
#include "platform/core/Layers.h"
#include "platform/core/ObjectFunctions.h"
#include "platform/core/Transform.h"
#include "platform/math/Mathf.h"
#include "platform/physics/Physics.h"
#include "tests/platform/physics/Shapes.h"
#include "tests/support/RuntimeFixture.h"

#include <gtest/gtest.h>

#include <random>

using namespace Engine;
using namespace TestSupport;

namespace {

// A ray in the shape's local space, and where it meets the surface.
struct LocalRay {
    // The origin and hit are points, the other two are directions of unit length, and each sort
    // needs its own mapping to world space: Point, Direction or Normal.
    Vector3 origin, direction, hit, normal;
};

// What each kind of shape (see AddShape) looks like from outside.
struct Geometry {
    ShapeKind kind;
    // Must hold at least one ray, since several tests take the front one without checking.
    std::vector<LocalRay> rays;
    // A ray that touches the surface tangentially; moved along grazeSide it misses, moved
    // against it it hits.
    Vector3 grazeOrigin, grazeDirection, grazeSide;
};

const std::vector<Geometry>& Geometries()
{
    // The second rays meet curved parts off centre. On the sphere, 0.6 and 0.8 satisfy 0.36 + 0.64
    // = 1. The capsule's upper cap is centred at y = 1 with radius 0.5, so at x = 0.3 its surface
    // lies at 1 + sqrt(0.25 - 0.09) = 1.4, and the normal is (0.3, 0.4) / 0.5 = (0.6, 0.8).
    static const std::vector<Geometry> geometries = {
        {ShapeKind::BOX, {{{4, 0.3f, 0.2f}, {-1, 0, 0}, {1, 0.3f, 0.2f}, {1, 0, 0}}, {{0.2f, -5, 0.4f}, {0, 1, 0}, {0.2f, -1, 0.4f}, {0, -1, 0}}}, {4, 1, 0}, {-1, 0, 0}, {0, 1, 0}},
        {ShapeKind::SPHERE, {{{4, 0, 0}, {-1, 0, 0}, {1, 0, 0}, {1, 0, 0}}, {{0, 0.6f, 4}, {0, 0, -1}, {0, 0.6f, 0.8f}, {0, 0.6f, 0.8f}}}, {4, 1, 0}, {-1, 0, 0}, {0, 1, 0}},
        {ShapeKind::CAPSULE, {{{3, 0.4f, 0}, {-1, 0, 0}, {0.5f, 0.4f, 0}, {1, 0, 0}}, {{0.3f, 5, 0}, {0, -1, 0}, {0.3f, 1.4f, 0}, {0.6f, 0.8f, 0}}}, {3, 0, 0.5f}, {-1, 0, 0}, {0, 0, 1}},
        {ShapeKind::MESH, {{{4, 0.3f, 0.2f}, {-1, 0, 0}, {1, 0.3f, 0.2f}, {1, 0, 0}}, {{0.2f, -5, 0.4f}, {0, 1, 0}, {0.2f, -1, 0.4f}, {0, -1, 0}}}, {4, 1, 0}, {-1, 0, 0}, {0, 1, 0}},
    };
    return geometries;
}

struct Placement {
    const char* name;
    Vector3 parentPosition, parentAngles, parentScale;
    Vector3 position, angles, scale;
    // Spheres and capsules stay round, so only uniform scales map their local shape exactly.
    bool uniform;
};

const std::vector<Placement>& Placements()
{
    // The second entry multiplies the scales of parent and child, 2 x 1.5 = 3. The mirrored one
    // reverses the winding of a mesh's triangles in world space, yet the same rays must still hit
    // it from outside.
    static const std::vector<Placement> placements = {
        {"at the origin", {0, 0, 0}, {0, 0, 0}, {1, 1, 1}, {0, 0, 0}, {0, 0, 0}, {1, 1, 1}, true},
        {"moved and rotated under a scaled parent", {1, 2, 3}, {10, 20, 30}, {2, 2, 2}, {0.5f, 0, 0}, {0, 45, 0}, {1.5f, 1.5f, 1.5f}, true},
        {"scaled unevenly", {0, 0, 0}, {0, 0, 0}, {1, 1, 1}, {-2, 1, 0}, {0, 30, 15}, {1, 2, 3}, false},
        {"mirrored", {0, 0, 0}, {0, 0, 0}, {1, 1, 1}, {3, -1, 2}, {20, 0, 0}, {-1, 1, 1}, false},
    };
    return placements;
}

class PhysicsQueries : public RuntimeFixture {
protected:
    // The shape on a child object placed as described; the parent carries the rest.
    Collider* Place(ShapeKind _Kind, const Placement& _Placement)
    {
        GameObject* parent = GameObject::Create("Parent");
        parent->GetTransform()->SetLocalPosition(_Placement.parentPosition);
        parent->GetTransform()->SetLocalRotation(Euler(_Placement.parentAngles));
        parent->GetTransform()->SetLocalScale(_Placement.parentScale);
        GameObject* object = GameObject::Create(ShapeName(_Kind));
        // The local position, rotation and scale are all set after this, so the child's pose under
        // its parent is exactly the one in the table.
        object->GetTransform()->SetParent(parent->GetTransform(), false);
        object->GetTransform()->SetLocalPosition(_Placement.position);
        object->GetTransform()->SetLocalRotation(Euler(_Placement.angles));
        object->GetTransform()->SetLocalScale(_Placement.scale);
        return AddShape(*object, _Kind);
    }

    // Every shape in every placement it keeps exactly.
    template <class Check>
    void ForEachPlacedShape(Check&& _Check)
    {
        // Box and mesh go through all four placements, sphere and capsule through the two uniform
        // ones, which makes twelve calls of the check.
        for (const Geometry& geometry : Geometries()) {
            for (const Placement& placement : Placements()) {
                const bool round = geometry.kind == ShapeKind::SPHERE || geometry.kind == ShapeKind::CAPSULE;
                if (round && !placement.uniform) continue;
                // The runtime is started anew for each pair. Checks that expect a miss, or exactly
                // one collider, hold only if no shape from an earlier pair is left.
                StartRuntime(FORGE_ASSETS_DIR);
                Collider* collider = Place(geometry.kind, placement);
                // Names the shape and placement in any failure message, as the same check lines
                // run for each pair.
                SCOPED_TRACE(std::string(ShapeName(geometry.kind)) + ", " + placement.name);
                _Check(geometry, *collider, collider->GetTransform()->LocalToWorldMatrix());
            }
        }
    }
};

// With w = 1 the translation applies to a point; with w = 0 in Direction it drops out.
Vector3 Point(const Matrix4x4& _M, const Vector3& _P) { return Vector3(_M * Vector4(_P, 1.0f)); }
// Normalized, because scale would change the length. A zero vector must not be passed, as it has
// no direction to keep.
Vector3 Direction(const Matrix4x4& _M, const Vector3& _D) { return glm::normalize(Vector3(_M * Vector4(_D, 0.0f))); }
// The inverse transpose keeps a normal perpendicular to its surface under uneven scale. With scale
// (1, 2, 1) the tangent (1, -1, 0) becomes (1, -2, 0) and the normal (1, 1, 0) becomes (1, 0.5, 0)
// before normalizing, and their product is still 1 - 1 = 0. The matrix must be invertible, so no
// scale may be zero.
Vector3 Normal(const Matrix4x4& _M, const Vector3& _N) { return glm::normalize(glm::transpose(glm::inverse(glm::mat3(_M))) * _N); }

void ExpectNear(const Vector3& _Actual, const Vector3& _Expected, float _Tolerance)
{
    // One distance covers all three components, and a NaN in either vector fails as well.
    EXPECT_NEAR(glm::distance(_Actual, _Expected), 0.0f, _Tolerance) << "(" << _Actual.x << ", " << _Actual.y << ", " << _Actual.z << ") instead of (" << _Expected.x
                                                                     << ", " << _Expected.y << ", " << _Expected.z << ")";
}

} // namespace

TEST_F(PhysicsQueries, RaysHitEachKindOfColliderWhereverItIsPlaced)
{
    // A failed ASSERT inside the lambda leaves only this call, so the remaining shapes and
    // placements are still tested.
    ForEachPlacedShape([](const Geometry& _Geometry, Collider& _Collider, const Matrix4x4& _M) {
        for (const LocalRay& ray : _Geometry.rays) {
            const Vector3 origin = Point(_M, ray.origin), direction = Direction(_M, ray.direction), point = Point(_M, ray.hit);
            RaycastHit hit;
            ASSERT_TRUE(Physics::Raycast(origin, direction, hit));
            EXPECT_EQ(hit.collider, &_Collider);
            ExpectNear(hit.point, point, 1e-4f);
            ExpectNear(hit.normal, Normal(_M, ray.normal), 1e-4f);
            EXPECT_NEAR(hit.distance, glm::distance(origin, point), 1e-4f);
            // The direction need not be of unit length.
            ASSERT_TRUE(Physics::Raycast(origin, direction * 7.0f, hit));
            // The distance is in world units, not in lengths of the direction vector, which would
            // give a seventh of it here.
            EXPECT_NEAR(hit.distance, glm::distance(origin, point), 1e-4f);
        }
    });
}

TEST_F(PhysicsQueries, RaysFromInsideGrazingShortOrAwayMiss)
{
    ForEachPlacedShape([](const Geometry& _Geometry, Collider&, const Matrix4x4& _M) {
        // From inside, whichever way: convex shapes are not hit, and a closed mesh only shows
        // its backs from there.
        for (const Vector3& direction : {VectorRight, VectorUp, VectorBack, Vector3(1, -2, 3)}) {
            // This local point lies inside all four shapes; even the capsule, the narrowest,
            // reaches 0.5 from its axis.
            EXPECT_FALSE(Physics::Raycast(Point(_M, Vector3(0.1f, 0.2f, 0.0f)), Direction(_M, direction)));
        }
        const LocalRay& ray = _Geometry.rays.front();
        const Vector3 origin = Point(_M, ray.origin), direction = Direction(_M, ray.direction);
        const float distance = glm::distance(origin, Point(_M, ray.hit));
        // Together with the next line this pins the length limit to within 0.001 of the true hit
        // distance.
        EXPECT_FALSE(Physics::Raycast(origin, direction, distance - 1e-3f)) << "stops short";
        EXPECT_TRUE(Physics::Raycast(origin, direction, distance + 1e-3f));
        EXPECT_FALSE(Physics::Raycast(origin, -direction)) << "points away";

        // Applied in local units before mapping. For the box the two rays run at y = 1.001 and y =
        // 0.999, either side of the top face at y = 1. The exact tangent is left out, since
        // rounding could tip it either way.
        const float nudge = 1e-3f;
        const Vector3 grazeDirection = Direction(_M, _Geometry.grazeDirection);
        EXPECT_FALSE(Physics::Raycast(Point(_M, _Geometry.grazeOrigin + _Geometry.grazeSide * nudge), grazeDirection)) << "just outside";
        EXPECT_TRUE(Physics::Raycast(Point(_M, _Geometry.grazeOrigin - _Geometry.grazeSide * nudge), grazeDirection)) << "just inside";
    });
}

TEST_F(PhysicsQueries, ZeroLengthRaysHitNothing)
{
    for (const Geometry& geometry : Geometries()) {
        StartRuntime(FORGE_ASSETS_DIR);
        // The object has no parent and keeps its initial pose, so the local rays serve as world
        // rays without any mapping.
        AddShape(*GameObject::Create("Shape"), geometry.kind);
        const LocalRay& ray = geometry.rays.front();
        SCOPED_TRACE(ShapeName(geometry.kind));
        // A zero direction can't be normalized, so the query has to turn it down before dividing
        // by its length.
        EXPECT_FALSE(Physics::Raycast(ray.origin, VectorZero));
        EXPECT_FALSE(Physics::Raycast(ray.origin, Vector3(1e-6f, 0, 0)));
        EXPECT_FALSE(Physics::Raycast(ray.origin, ray.direction, 0.0f));
        EXPECT_FALSE(Physics::Raycast(ray.origin, ray.direction, -1.0f));
        // Starting on the surface, with no length to go.
        EXPECT_FALSE(Physics::Raycast(ray.hit, ray.direction, 0.0f));
        // The first rays start 2.5 or 3 units from their surface, well within 10.
        EXPECT_TRUE(Physics::Raycast(ray.origin, ray.direction, 10.0f)) << "the set-up itself is hit";
    }
}

TEST_F(PhysicsQueries, MasksDisabledCollidersInactiveObjectsAndTriggers)
{
    const uint32_t obstacle = LayerMask::GetMask({"Obstacle"});
    const uint32_t tool = LayerMask::GetMask({"Tool"});
    for (const Geometry& geometry : Geometries()) {
        StartRuntime(FORGE_ASSETS_DIR);
        SCOPED_TRACE(ShapeName(geometry.kind));
        GameObject* parent = GameObject::Create("Parent");
        GameObject* object = GameObject::Create("Shape");
        object->GetTransform()->SetParent(parent->GetTransform());
        object->SetLayer(LayerMask::NameToLayer("Obstacle"));
        Collider* collider = AddShape(*object, geometry.kind);
        const LocalRay& ray = geometry.rays.front();
        // The centre is 0.5 outside the surface and the radius below is 0.6, so the sphere reaches
        // 0.1 past it. For the box the centre is (1.5, 0.3, 0.2).
        const Vector3 sphere = ray.hit + ray.normal * 0.5f;
        // Runs all three queries with one mask and requires them to agree, so each expectation
        // below covers them all. Only EXPECT fits in here: a failing ASSERT returns no value,
        // which a lambda returning bool can't do.
        auto found = [&](uint32_t _Mask) {
            const bool byRay = Physics::Raycast(ray.origin, ray.direction, Mathf::Infinity, _Mask);
            const bool bySphere = Physics::CheckSphere(sphere, 0.6f, _Mask);
            EXPECT_EQ(bySphere, !Physics::OverlapSphere(sphere, 0.6f, _Mask).empty());
            EXPECT_EQ(byRay, bySphere);
            return byRay;
        };
        EXPECT_TRUE(found(obstacle));
        EXPECT_TRUE(found(obstacle | tool));
        EXPECT_TRUE(found(Physics::c_DefaultRaycastLayers));
        EXPECT_FALSE(found(tool));
        EXPECT_FALSE(found(LayerMask::c_Nothing));

        // No frame runs between a change and its query, so switches must take effect at once. Each
        // one is undone before the next, which leaves a single cause for each miss.
        collider->SetEnabled(false);
        EXPECT_FALSE(found(obstacle)) << "disabled";
        collider->SetEnabled(true);
        // The parent is switched off, not the shape's own object, so the query has to respect the
        // state of the whole hierarchy.
        parent->SetActive(false);
        EXPECT_FALSE(found(obstacle)) << "inactive in the hierarchy";
        parent->SetActive(true);
        collider->SetTrigger(true);
        EXPECT_TRUE(found(obstacle)) << "triggers are found by queries";

        object->SetLayer(LayerMask::NameToLayer("Ignore Raycast"));
        // The collider is still a trigger here, but the line above showed that triggers are found,
        // so the miss comes from the layer.
        EXPECT_FALSE(found(Physics::c_DefaultRaycastLayers));
    }
}

TEST_F(PhysicsQueries, TheNearestHitWinsWhateverTheOrderOfCreation)
{
    GameObject* far = GameObject::Create("Far");
    far->GetTransform()->SetPosition({10, 0, 0});
    AddShape(*far, ShapeKind::BOX);
    GameObject* near = GameObject::Create("Near");
    near->GetTransform()->SetPosition({5, 0, 0});
    AddShape(*near, ShapeKind::SPHERE);
    RaycastHit hit;
    // From the origin the sphere is met at 5 - 1 = 4 and the box at 9, so keeping the first
    // collider made would fail. The ray from x = 20 meets the older box first, at 11 - so keeping
    // the last one made would fail there.
    ASSERT_TRUE(Physics::Raycast(VectorZero, VectorRight, hit));
    EXPECT_EQ(hit.collider->GetGameObject(), near);
    EXPECT_NEAR(hit.distance, 4.0f, 1e-5f);
    ASSERT_TRUE(Physics::Raycast({20, 0, 0}, VectorLeft, hit));
    EXPECT_EQ(hit.collider->GetGameObject(), far);
    EXPECT_EQ(hit.GetTransform(), far->GetTransform());
}

TEST_F(PhysicsQueries, MeshesAreHitOnTheirFrontFacesOnly)
{
    GameObject* floor = GameObject::Create("Floor");
    auto* collider = floor->AddComponent<MeshCollider>();
    collider->SetMesh(MakeFloorMesh(2.0f));
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0.5f, 3, 0.5f}, VectorDown, hit));
    ExpectNear(hit.point, {0.5f, 0, 0.5f}, 1e-6f);
    ExpectNear(hit.normal, VectorUp, 1e-6f);
    EXPECT_FALSE(Physics::Raycast({0.5f, -3, 0.5f}, VectorUp)) << "the back of the floor";

    // Turned upside down, its front looks down.
    floor->GetTransform()->SetRotation(Euler(180, 0, 0));
    // The mesh itself is unchanged; only the transform has turned, and the side that can be hit
    // must turn with it.
    EXPECT_FALSE(Physics::Raycast({0.5f, 3, 0.5f}, VectorDown));
    EXPECT_TRUE(Physics::Raycast({0.5f, -3, 0.5f}, VectorUp));

    // Sphere checks test the surface from both sides.
    EXPECT_TRUE(Physics::CheckSphere({0, 0.4f, 0}, 0.5f));
    EXPECT_TRUE(Physics::CheckSphere({0, -0.4f, 0}, 0.5f));
    EXPECT_FALSE(Physics::CheckSphere({0, -0.6f, 0}, 0.5f));
    // The floor ends at x = 2, which is 0.6 from this centre. A test against the endless plane
    // would wrongly report a touch.
    EXPECT_FALSE(Physics::CheckSphere({2.6f, 0, 0}, 0.5f));
}

TEST_F(PhysicsQueries, MeshCollidersFollowChangesToTheirMesh)
{
    auto mesh = MakeFloorMesh(1.0f);
    GameObject::Create("Floor")->AddComponent<MeshCollider>()->SetMesh(mesh);
    EXPECT_FALSE(Physics::Raycast({3, 1, 0}, VectorDown));
    // Four vertices replace four in the same turning order, so the old triangles stay valid and
    // still face up. The floor now spans x = 2 to 4 at height 0.5, outside its old bounds, and
    // SetMesh isn't called again.
    mesh->SetVertices({{2, 0.5f, -1}, {2, 0.5f, 1}, {4, 0.5f, 1}, {4, 0.5f, -1}});
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({3, 1, 0}, VectorDown, hit));
    EXPECT_NEAR(hit.distance, 0.5f, 1e-6f);
    // The collider keeps its mesh, now empty, and queries must cope with having no triangles.
    mesh->Clear();
    EXPECT_FALSE(Physics::Raycast({3, 1, 0}, VectorDown));
}

TEST_F(PhysicsQueries, BigMeshesAgreeWithTestingEveryTriangle)
{
    // A bumpy sheet of 2 x 40 x 40 triangles, against random rays from both sides.
    std::vector<Vector3> vertices;
    std::vector<int> triangles;
    const int n = 40;
    for (int z = 0; z <= n; ++z) {
        for (int x = 0; x <= n; ++x) vertices.emplace_back(x * 0.25f, 0.3f * std::sin(x * 0.7f) * std::cos(z * 0.5f), z * 0.25f);
    }
    for (int z = 0; z < n; ++z) {
        for (int x = 0; x < n; ++x) {
            // Rows are n + 1 = 41 vertices apart. For z = 1, x = 2 the corners are a = 43, b = 44,
            // c = 84 and d = 85.
            const int a = z * (n + 1) + x, b = a + 1, c = a + n + 1, d = c + 1;
            // Both triangles are wound so that cross(b - a, c - a) points up in local space, as in
            // MakeFloorMesh. Turning one round would leave holes for rays from above.
            triangles.insert(triangles.end(), {a, c, d, a, d, b});
        }
    }
    auto mesh = std::make_shared<Mesh>();
    mesh->SetVertices(vertices);
    mesh->SetTriangles(triangles);
    GameObject* sheet = GameObject::Create("Sheet");
    sheet->GetTransform()->SetPositionAndRotation({1, 2, 3}, Euler(15, 40, -10));
    sheet->AddComponent<MeshCollider>()->SetMesh(mesh);
    const Matrix4x4& m = sheet->GetTransform()->LocalToWorldMatrix();

    // The fixed seed repeats the same rays on each run with a given standard library.
    std::mt19937 random(3);
    // The sheet covers 0 to 10 in x and z, so origins may lie up to 1 beyond its edges and some
    // rays pass it by.
    std::uniform_real_distribution<float> across(-1.0f, 11.0f), tilt(-0.5f, 0.5f);
    int hits = 0;
    for (int i = 0; i < 300; ++i) {
        // Even rays start above the sheet and go down, odd ones start below and go up. A height of
        // 2 clears the bumps, which stay within 0.3.
        const float side = i % 2 == 0 ? 1.0f : -1.0f;
        const Vector3 localOrigin(across(random), 2.0f * side, across(random));
        const Vector3 localDirection = glm::normalize(Vector3(tilt(random), -side, tilt(random)));
        const Vector3 origin = Point(m, localOrigin), direction = Direction(m, localDirection);
        // Every triangle, by hand: front faces only.
        float expected = Mathf::Infinity;
        for (size_t t = 0; t < triangles.size(); t += 3) {
            const Vector3 a = Point(m, vertices[triangles[t]]), b = Point(m, vertices[triangles[t + 1]]), c = Point(m, vertices[triangles[t + 2]]);
            const Vector3 normal = glm::cross(b - a, c - a);
            // Drops backs and parallel triangles. This also keeps the divisor on the next line
            // from being zero.
            if (glm::dot(normal, direction) >= 0.0f) continue;
            // Distance along the ray to the triangle's plane. The normal needn't be of unit
            // length, as its length cancels out, but the direction must be for the result to be in
            // world units.
            const float distance = glm::dot(a - origin, normal) / glm::dot(direction, normal);
            const Vector3 p = origin + direction * distance;
            // The point must lie on the inner side of all three edges. Zero counts as inside, so a
            // ray through a shared edge isn't lost between two triangles; finding both does no
            // harm, as the minimum is kept.
            const bool inside = glm::dot(glm::cross(b - a, p - a), normal) >= 0 && glm::dot(glm::cross(c - b, p - b), normal) >= 0 && glm::dot(glm::cross(a - c, p - c), normal) >= 0;
            if (inside && distance >= 0.0f) expected = std::min(expected, distance);
        }
        RaycastHit hit;
        const bool found = Physics::Raycast(origin, direction, hit);
        // Compares hit or miss first, so that the distances below are compared only when both are
        // finite.
        ASSERT_EQ(found, expected < Mathf::Infinity) << "ray " << i;
        if (found) {
            EXPECT_NEAR(hit.distance, expected, 1e-4f) << "ray " << i;
            ++hits;
        }
    }
    // Guards against agreement on misses alone. The slopes along x and z stay within 0.21 and the
    // tilt within 0.5, so rays from below meet only backs and at most the 150 from above can
    // count.
    EXPECT_GT(hits, 100);
    EXPECT_LT(hits, 300) << "the backs were hit too";
}

TEST_F(PhysicsQueries, SphereChecksFindEachKindByItsSurface)
{
    ForEachPlacedShape([](const Geometry& _Geometry, Collider& _Collider, const Matrix4x4& _M) {
        for (const LocalRay& ray : _Geometry.rays) {
            // A point one local unit out along the surface normal, and its world distance.
            const Vector3 point = Point(_M, ray.hit), outside = Point(_M, ray.hit + ray.normal);
            const float gap = glm::distance(point, outside);
            EXPECT_FALSE(Physics::CheckSphere(outside, gap * 0.98f));
            EXPECT_TRUE(Physics::CheckSphere(outside, gap * 1.02f));
            const std::vector<Collider*> touched = Physics::OverlapSphere(outside, gap * 1.02f);
            // Must stop here on a wrong count, as front() on an empty vector is undefined.
            ASSERT_EQ(touched.size(), 1u);
            EXPECT_EQ(touched.front(), &_Collider);
        }
    });
}

TEST_F(PhysicsQueries, SpheresKeepTheirShapeUnderUnevenScale)
{
    GameObject* object = GameObject::Create("Ball");
    object->GetTransform()->SetLocalScale({1, 3, 2});
    AddShape(*object, ShapeKind::SPHERE);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({10, 0, 0}, VectorLeft, hit));
    EXPECT_NEAR(hit.point.x, 3.0f, 1e-5f) << "radius times the largest scale";
    // The largest scale, 3, sets the radius along z too, and 3.9 - 1 = 2.9 reaches inside it.
    // Stretched by the z scale alone, the surface would end at 2.
    EXPECT_TRUE(Physics::CheckSphere({0, 0, 3.9f}, 1.0f));
}

TEST_F(PhysicsQueries, OverlapsComeInCreationOrder)
{
    std::vector<Collider*> made;
    // The order differs from that of the enumeration, so results grouped by kind would not match.
    for (ShapeKind kind : {ShapeKind::MESH, ShapeKind::SPHERE, ShapeKind::BOX, ShapeKind::CAPSULE}) made.push_back(AddShape(*GameObject::Create(ShapeName(kind)), kind));
    // Switching off and on again does not move a collider to the end.
    made[0]->SetEnabled(false);
    made[1]->GetGameObject()->SetActive(false);
    made[0]->SetEnabled(true);
    made[1]->GetGameObject()->SetActive(true);
    made[2]->SetTrigger(true);
    // The sphere must reach the mesh's surface, not just its inside: the face at z = 1 is 0.1
    // away. The capsule is the farthest, about 0.985 - 0.5 = 0.485 from the centre, still under
    // 0.6.
    EXPECT_EQ(Physics::OverlapSphere({0.4f, 0.0f, 0.9f}, 0.6f), made);
    std::vector<Collider*> reused;
    reused.reserve(8);
    Physics::OverlapSphere({0.4f, 0.0f, 0.9f}, 0.6f, reused);
    EXPECT_EQ(reused, made);
    // The vector still holds four colliders from the call before; a query that finds nothing must
    // clear them.
    Physics::OverlapSphere({50, 0, 0}, 1.0f, reused);
    EXPECT_TRUE(reused.empty());
}

TEST_F(PhysicsQueries, DestroyedCollidersAreGoneAfterTheFrame)
{
    GameObject* object = GameObject::Create("Shape");
    AddShape(*object, ShapeKind::BOX);
    Destroy(object);
    // Destroy only marks the object, so queries find it until the frame runs. The box counts as
    // solid: this small sphere at its centre touches no face.
    EXPECT_TRUE(Physics::CheckSphere(VectorZero, 0.1f)) << "until the removal step";
    RunFrames(1);
    EXPECT_FALSE(Physics::CheckSphere(VectorZero, 0.1f));
}

TEST_F(PhysicsQueries, TheGamesLayersHaveNamesAndMasks)
{
    const std::pair<const char*, int> layers[] = {{"Obstacle", 8}, {"Tool", 9}, {"PathObstacle", 10}, {"Front", 11}, {"TransparentFX", 1}};
    uint32_t all = 0;
    for (const auto& [name, index] : layers) {
        EXPECT_EQ(LayerMask::NameToLayer(name), index) << name;
        EXPECT_EQ(LayerMask::LayerToName(index), name);
        // The mask has one bit per layer index, here 2 + 256 + 512 + 1024 + 2048 = 3842.
        all |= 1u << index;
    }
    EXPECT_EQ(LayerMask::GetMask({"Obstacle", "Tool", "PathObstacle", "Front", "TransparentFX"}), all);
    // An unknown name gives -1, which must be tested for before shifting by it, since a negative
    // shift is undefined.
    EXPECT_EQ(LayerMask::NameToLayer("Nowhere"), -1);
}
