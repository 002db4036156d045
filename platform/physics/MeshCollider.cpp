/*
 * Lets a mesh collide in two ways: as a thin surface of triangles, for rays and sphere tests, and
 * as a solid convex hull, for shape points, solid contacts and mass. Cooked keeps the triangle
 * tree and LocalHull the hull, both in local space and remade after the mesh or its version
 * changes. GetWorldHull adds a copy of the hull for the latest placement. These caches are filled
 * on demand, so const queries may write members.
 */
#include "platform/physics/MeshCollider.h"
#include "platform/assets/Fields.h"
#include "platform/math/Rotation.h"
#include "platform/physics/ShapeMath.h"
#include "platform/render/Mesh.h"

#include <algorithm>
#include <cmath>

namespace Engine {

FORGE_DEFINE_TYPE(MeshCollider)

void MeshCollider::DeclareFields(Fields<MeshCollider>& _Fields) { _Fields.Add("m_Mesh", &MeshCollider::m_Mesh); }

namespace {

// A mirroring transform turns the windings of the world-space triangles over; this sign turns
// them back, so that a mesh's front stays its front in a mirror.
float FacingSign(const Matrix4x4& _World) { return glm::determinant(glm::mat3(_World)) < 0.0f ? -1.0f : 1.0f; }

// A world sphere seen in local space is an ellipsoid; this box holds it.
void LocalBoxOfSphere(const Matrix4x4& _ToLocal, const Vector3& _Center, float _Radius, Vector3& _Min, Vector3& _Max)
{
    const Vector3 center = Vector3(_ToLocal * Vector4(_Center, 1.0f));
    const glm::mat3 linear(_ToLocal);
    Vector3 extents;
    // The length of a row times the radius is how far the ellipsoid reaches along that local axis.
    // If the object is scaled by 2 along x, that row has length 0.5 and a sphere of radius 1
    // reaches 0.5.
    for (int row = 0; row < 3; ++row) extents[row] = _Radius * glm::length(Vector3(linear[0][row], linear[1][row], linear[2][row]));
    _Min = center - extents;
    _Max = center + extents;
}

} // namespace

void MeshCollider::SetMesh(std::shared_ptr<const Mesh> _Mesh) { m_Mesh = std::move(_Mesh); }

const TriangleTree& MeshCollider::Cooked() const
{
    // A different mesh shows in the pointer, a change to the same mesh in its version.
    if (m_CookedMesh != m_Mesh || (m_Mesh && m_CookedVersion != m_Mesh->GetVersion())) {
        m_CookedMesh = m_Mesh;
        m_CookedVersion = m_Mesh ? m_Mesh->GetVersion() : 0;
        if (m_Mesh) m_Tree.Build(m_Mesh->GetVertices(), m_Mesh->GetAllTriangles());
        else m_Tree.Build({}, {});
        // Marks the hull as out of date without building it; LocalHull does that when asked.
        m_HullCooked = false;
    }
    return m_Tree;
}

// Only meshes of moving bodies need it, so it is made on first use.
const ConvexHull& MeshCollider::LocalHull() const
{
    // Has to come first, since it clears m_HullCooked when the mesh has changed.
    Cooked();
    if (m_HullCooked) return m_Hull;
    m_HullCooked = true;
    // No placement equals the zero matrix, as a placement has 1 in its last element. GetWorldHull
    // therefore transforms the new hull at its next call.
    m_WorldHullMatrix = Matrix4x4(0.0f);
    m_HullPoints.clear();
    m_Hull = m_Mesh ? ConvexHull::Build(m_Mesh->GetVertices()) : ConvexHull();
    m_HullMass = MassProperties::Hull(m_Hull);
    m_HullPoints = m_Hull.GetVertices();
    if (!m_Hull.IsEmpty() || !m_Mesh) return m_Hull;
    // A flat mesh has no hull: the farthest vertex along each of 26 directions (faces, edges and
    // corners of a cube) stands for it.
    const std::vector<Vector3>& vertices = m_Mesh->GetVertices();
    for (int x = -1; x <= 1; ++x) {
        for (int y = -1; y <= 1; ++y) {
            for (int z = -1; z <= 1; ++z) {
                if (x == 0 && y == 0 && z == 0) continue;
                const Vector3 direction(static_cast<float>(x), static_cast<float>(y), static_cast<float>(z));
                const Vector3* best = nullptr;
                for (const Vector3& v : vertices) {
                    if (!best || glm::dot(v, direction) > glm::dot(*best, direction)) best = &v;
                }
                // Several directions can pick the same vertex, which is kept once. A flat square
                // comes down to its four corners.
                if (best && std::find(m_HullPoints.begin(), m_HullPoints.end(), *best) == m_HullPoints.end()) m_HullPoints.push_back(*best);
            }
        }
    }
    return m_Hull;
}

Bounds MeshCollider::ComputeBounds(const Matrix4x4& _LocalToWorld) const
{
    const TriangleTree& tree = Cooked();
    // Without triangles there is nothing to enclose; the extents are negative, so the box holds no
    // point.
    if (tree.IsEmpty()) return {Vector3(_LocalToWorld[3]), Vector3(-1.0f)};
    const Bounds local = Bounds::FromMinMax(tree.GetMin(), tree.GetMax());
    return ShapeMath::TransformBounds(_LocalToWorld, local.center, local.extents);
}

bool MeshCollider::RaycastShape(const Matrix4x4& _LocalToWorld, const Vector3& _Origin, const Vector3& _Direction, float _MaxDistance, RaycastHit& _Hit) const
{
    const TriangleTree& tree = Cooked();
    // A placement that flattens space has no inverse to take the ray into local space.
    if (tree.IsEmpty() || glm::determinant(glm::mat3(_LocalToWorld)) == 0.0f) return false;
    // Local space keeps the ray parameter equal to the world distance.
    const Matrix4x4 toLocal = glm::inverse(_LocalToWorld);
    const Vector3 origin = Vector3(toLocal * Vector4(_Origin, 1.0f));
    // The zero leaves translation out, and the direction is not normalized, as that would change
    // the parameter. Under a scale of 2 a unit direction becomes 0.5 long, and t = 3 covers 1.5
    // locally, which is 3 in the world.
    const Vector3 direction = Vector3(toLocal * Vector4(_Direction, 0.0f));
    float t = 0.0f;
    Vector3 normal;
    if (!tree.Raycast(origin, direction, _MaxDistance, t, normal)) return false;
    _Hit.distance = t;
    _Hit.point = _Origin + _Direction * t;
    // Normals transform by the inverse transpose. toLocal is already the inverse, so transposing
    // it is enough, and the normal stays upright on its surface under uneven scale.
    _Hit.normal = glm::normalize(glm::transpose(glm::mat3(toLocal)) * normal);
    return true;
}

bool MeshCollider::IntersectsSphereShape(const Matrix4x4& _LocalToWorld, const Vector3& _Center, float _Radius) const
{
    const TriangleTree& tree = Cooked();
    if (tree.IsEmpty() || glm::determinant(glm::mat3(_LocalToWorld)) == 0.0f) return false;
    Vector3 low, high;
    // The local box finds the candidate triangles; the exact test is done in world space, where
    // the sphere is round.
    LocalBoxOfSphere(glm::inverse(_LocalToWorld), _Center, _Radius, low, high);
    bool touches = false;
    const float reach = _Radius * _Radius;
    tree.ForEachInBox(low, high, [&](const Vector3& _A, const Vector3& _B, const Vector3& _C) {
        // The callback cannot stop the walk, so the remaining triangles are passed over here.
        if (touches) return;
        const Vector3 closest = ShapeMath::ClosestPointOnTriangle(_Center, MultiplyPoint(_LocalToWorld, _A), MultiplyPoint(_LocalToWorld, _B), MultiplyPoint(_LocalToWorld, _C));
        // Squared lengths spare the root. A distance equal to the radius counts as touching here,
        // but not in SphereContact.
        touches = glm::dot(closest - _Center, closest - _Center) <= reach;
    });
    return touches;
}

// The surface is thin, so a point that has passed a front face is taken as sunk in as long as
// it lies within _Probe behind it (bodies pass a probe as long as their step).
bool MeshCollider::SphereContact(const Vector3& _Center, float _Radius, float _Probe, ContactPoint& _Contact) const
{
    const Matrix4x4& world = WorldMatrix();
    const TriangleTree& tree = Cooked();
    if (tree.IsEmpty() || glm::determinant(glm::mat3(world)) == 0.0f) return false;
    const float facing = FacingSign(world);
    Vector3 low, high;
    // Grown by the probe so that faces the centre has already passed are found as well.
    LocalBoxOfSphere(glm::inverse(world), _Center, _Radius + _Probe, low, high);
    bool found = false;
    tree.ForEachInBox(low, high, [&](const Vector3& _A, const Vector3& _B, const Vector3& _C) {
        const Vector3 a = MultiplyPoint(world, _A), b = MultiplyPoint(world, _B), c = MultiplyPoint(world, _C);
        const Vector3 winding = glm::cross(b - a, c - a) * facing;
        const float area = glm::length(winding);
        // A triangle without area has no normal to divide out.
        if (area <= 0.0f) return;
        const Vector3 faceNormal = winding / area;
        const Vector3 closest = ShapeMath::ClosestPointOnTriangle(_Center, a, b, c);
        const float height = glm::dot(_Center - a, faceNormal);
        ContactPoint contact;
        if (height >= 0.0f) {
            const Vector3 away = _Center - closest;
            const float distance = glm::length(away);
            if (distance >= _Radius) return;
            // With the centre practically on the triangle the difference has no usable direction,
            // so the face normal steps in.
            contact.normal = distance > 1e-6f ? away / distance : faceNormal;
            contact.depth = _Radius - distance;
        } else {
            // Behind the face: only straight behind it, and not too deep.
            const Vector3 onPlane = _Center - faceNormal * height;
            // With radius 0.5 and probe 0.2 a centre up to 0.7 behind the plane still counts. Its
            // projection must also fall on the triangle, with a slack that grows with the
            // triangle's area to absorb rounding; otherwise a point beside the face would be
            // pushed through it.
            if (-height > _Probe + _Radius || glm::dot(onPlane - closest, onPlane - closest) > 1e-10f + 1e-6f * area) return;
            contact.normal = faceNormal;
            // The height is negative here and adds to the depth: radius 0.5 at height -0.1 gives
            // 0.6.
            contact.depth = _Radius - height;
        }
        // Keeps the deepest contact. Until the first one is found _Contact still holds the
        // caller's values, so found is tested before its depth is read.
        if (!found || contact.depth > _Contact.depth) {
            contact.point = _Center - contact.normal * _Radius;
            _Contact = contact;
            found = true;
        }
    });
    return found;
}

void MeshCollider::AppendShape(std::vector<ShapeSphere>& _Shape) const
{
    // Called for its effect: it brings m_HullPoints up to date.
    LocalHull();
    const Matrix4x4& world = WorldMatrix();
    // Radius 0 makes each a bare point. For a flat mesh these are the vertices picked by
    // direction.
    for (const Vector3& point : m_HullPoints) _Shape.push_back({MultiplyPoint(world, point), 0.0f});
}

const ConvexHull& MeshCollider::GetWorldHull() const
{
    const ConvexHull& local = LocalHull();
    const Matrix4x4& world = WorldMatrix();
    // Exact comparison: a body at rest uses the hull again, and any change of placement remakes
    // it.
    if (m_WorldHullMatrix != world) {
        m_WorldHull = local.Transformed(world);
        m_WorldHullMatrix = world;
    }
    return m_WorldHull;
}

bool MeshCollider::SolidContact(const Vector3& _Center, float _Radius, ContactPoint& _Contact) const
{
    return GetWorldHull().SphereContact(_Center, _Radius, _Contact);
}

MassProperties MeshCollider::GetMassProperties() const
{
    LocalHull();
    // The mass is worked out once in local space, so a new placement costs one transform. A mesh
    // without a hull has zero volume and gives an empty result.
    return m_HullMass.Transformed(WorldMatrix());
}

Collider::ShapeKey MeshCollider::GetShapeKey() const
{
    ShapeKey key;
    // The same pair that Cooked compares, so a change of mesh or version changes the key. The
    // placement is not part of it.
    key.source = m_Mesh.get();
    key.version = m_Mesh ? m_Mesh->GetVersion() : 0;
    return key;
}

} // namespace Engine
