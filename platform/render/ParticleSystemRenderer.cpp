/*
 * Turns the particles of a ParticleSystem into world-space quads and trail ribbons, rebuilt for
 * the view being drawn. The frame enters through CollectRenderItems, which takes two empty meshes
 * from RenderItems, has BuildGeometry fill them and hands them back with their materials.
 * GetBounds walks the same particles without needing a view. The sorting buffers are members, so
 * their memory carries over between builds, and two builds on one renderer must not overlap. The
 * trail material stays shared until GetTrailMaterial swaps in a private copy.
 */
#include "platform/render/ParticleSystemRenderer.h"
#include "platform/assets/Fields.h"
#include "platform/core/GameObject.h"
#include "platform/math/Mathf.h"
#include "platform/math/Rotation.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/RenderItems.h"

#include <algorithm>
#include <cmath>

namespace Engine {

FORGE_DEFINE_TYPE(ParticleSystemRenderer)

void ParticleSystemRenderer::DeclareFields(Fields<ParticleSystemRenderer>& _Fields)
{
    _Fields.Add("m_RenderMode", &ParticleSystemRenderer::m_RenderMode);
    _Fields.Add("m_LengthScale", &ParticleSystemRenderer::m_LengthScale);
    _Fields.Add("m_VelocityScale", &ParticleSystemRenderer::m_VelocityScale);
    _Fields.Add("m_TrailMaterial", &ParticleSystemRenderer::m_TrailMaterial);
    _Fields.Add("m_SortByDistance", &ParticleSystemRenderer::m_SortByDistance);
}

ParticleSystemRenderer::ParticleSystemRenderer()
{
    // Particles are lit by nothing and shadow nothing unless asked to.
    m_CastShadows = false;
    m_ReceiveShadows = false;
}

void ParticleSystemRenderer::SetTrailMaterial(std::shared_ptr<Material> _Material)
{
    m_TrailMaterial = std::move(_Material);
    // Forgetting the old copy makes the next GetTrailMaterial clone again, even if the caller
    // passed in the copy made earlier.
    m_OwnTrailCopy.reset();
}

std::shared_ptr<Material> ParticleSystemRenderer::GetTrailMaterial()
{
    if (!m_TrailMaterial) return nullptr;
    // The weak pointer matches only if m_TrailMaterial is the copy made here. On the first call it
    // is empty, so the material is cloned; a second call finds the match and returns the same
    // clone. A material assigned straight to the public field fails the test too and is cloned.
    if (m_OwnTrailCopy.lock() != m_TrailMaterial) {
        m_TrailMaterial = std::make_shared<Material>(*m_TrailMaterial);
        m_TrailMaterial->SetName(m_TrailMaterial->GetName() + " (Instance)");
        m_OwnTrailCopy = m_TrailMaterial;
    }
    return m_TrailMaterial;
}

// Looked up on each call, not cached; GetBounds and BuildGeometry both handle a null result.
const ParticleSystem* ParticleSystemRenderer::GetSystem() const { return GetComponent<ParticleSystem>(); }

void ParticleSystemRenderer::CollectRenderItems(RenderItems& _Items)
{
    if (_Items.ForShadowMap()) return;
    DynamicMesh& quads = _Items.NewGeometry();
    DynamicMesh& trails = _Items.NewGeometry();
    BuildGeometry(_Items.GetView(), quads, trails);
    _Items.AddGeometry(GetSharedMaterial().get(), quads);
    // Without a trail material BuildGeometry leaves this mesh empty, and empty geometry adds no
    // item.
    _Items.AddGeometry(m_TrailMaterial.get(), trails);
}

Bounds ParticleSystemRenderer::GetBounds() const
{
    const ParticleSystem* system = GetSystem();
    const Transform* transform = GetTransform();
    // With no particles the loop below would leave low at plus infinity and high at minus
    // infinity, an inverted box.
    if (!system || system->GetParticleCount() == 0) return Renderer::GetBounds();
    const Matrix4x4& toWorld = transform->LocalToWorldMatrix();
    const bool world = system->IsWorldSpace();
    Vector3 low(INFINITY), high(-INFINITY);
    float largest = 0.0f;
    for (int i = 0; i < system->GetParticleCount(); ++i) {
        const Particle& particle = system->GetParticles()[i];
        const Vector3 position = world ? particle.position : Vector3(toWorld * Vector4(particle.position, 1.0f));
        low = glm::min(low, position);
        high = glm::max(high, position);
        // A stretched quad reaches its whole length behind the particle, so the margin is the full
        // length and not half of it. Size 0.5, m_LengthScale 2, speed 3 and m_VelocityScale 0.1
        // give 0.5 * 2 + 0.3 = 1.3.
        largest = std::max(largest, system->GetParticleSize(particle) * std::max(1.0f, m_LengthScale) + Magnitude(particle.velocity) * m_VelocityScale);
    }
    Bounds bounds = Bounds::FromMinMax(low, high);
    bounds.extents += Vector3(largest);
    return bounds;
}

void ParticleSystemRenderer::BuildGeometry(const ViewInfo& _View, DynamicMesh& _Particles, DynamicMesh& _Trails)
{
    _Particles.Clear();
    _Trails.Clear();
    const ParticleSystem* system = GetSystem();
    if (!system || system->GetParticleCount() == 0) return;
    const int count = system->GetParticleCount();
    const Transform* transform = GetTransform();
    const Matrix4x4& toWorld = transform->LocalToWorldMatrix();
    const bool world = system->IsWorldSpace();
    // w = 1 lets the translation act on points; worldVector uses w = 0, so directions are turned
    // and scaled but not moved.
    auto worldPoint = [&](const Vector3& _Point) { return world ? _Point : Vector3(toWorld * Vector4(_Point, 1.0f)); };
    auto worldVector = [&](const Vector3& _Vector) { return world ? _Vector : Vector3(toWorld * Vector4(_Vector, 0.0f)); };
    // Orthographic view rays are parallel, so one direction serves the whole view; in perspective
    // it depends on the position.
    auto facing = [&](const Vector3& _At) { return _View.orthographic ? -_View.forward : Normalize(_View.position - _At); };

    m_Order.resize(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) m_Order[static_cast<size_t>(i)] = i;
    if (m_SortByDistance) {
        m_Distances.resize(static_cast<size_t>(count));
        // Depth along the view direction, not straight-line distance. It is stored by particle
        // index, so sorting m_Order leaves it valid.
        for (int i = 0; i < count; ++i) m_Distances[static_cast<size_t>(i)] = Dot(worldPoint(system->GetParticles()[i].position) - _View.position, _View.forward);
        std::sort(m_Order.begin(), m_Order.end(), [&](int a, int b) { return m_Distances[static_cast<size_t>(a)] > m_Distances[static_cast<size_t>(b)]; });
    }

    for (int index : m_Order) {
        const Particle& particle = system->GetParticles()[index];
        const Vector3 position = worldPoint(particle.position);
        const Color color = system->GetParticleColor(particle);
        const float size = system->GetParticleSize(particle);
        // This skips the particle's trail as well as its quad.
        if (size <= 0.0f || color.a <= 0.0f) continue;
        const float half = size * 0.5f;
        Vector3 right, up;
        Vector3 centre = position;
        switch (m_RenderMode) {
        case ParticleRenderMode::BILLBOARD: {
            const float angle = particle.rotation * Mathf::Deg2Rad;
            // Turns the view's axes within the screen plane: at 90 degrees right becomes the
            // view's up, and up becomes the view's left.
            const float c = Mathf::Cos(angle), s = Mathf::Sin(angle);
            right = (_View.right * c + _View.up * s) * half;
            up = (_View.up * c - _View.right * s) * half;
            break;
        }
        case ParticleRenderMode::STRETCHED_BILLBOARD: {
            const Vector3 velocity = worldVector(particle.velocity);
            const float speed = Magnitude(velocity);
            // Guards the division by speed below; a particle at rest becomes an unrotated square.
            if (speed < 1e-5f) {
                right = _View.right * half;
                up = _View.up * half;
                break;
            }
            const Vector3 along = velocity / speed;
            Vector3 side = Normalize(Cross(along, facing(position)));
            // The cross product vanishes when the particle flies along the viewing line, and a
            // zero side would flatten the quad to a line.
            if (SqrMagnitude(side) == 0.0f) side = _View.right;
            // Size 0.5, m_LengthScale 2, speed 10 and m_VelocityScale 0.1 give 1 + 1 = 2. The
            // centre then moves back by 1, which puts the quad's front edge on the particle.
            const float length = size * m_LengthScale + speed * m_VelocityScale;
            // The head at the particle, the tail behind it.
            centre = position - along * (length * 0.5f);
            right = side * half;
            up = along * (length * 0.5f);
            break;
        }
        case ParticleRenderMode::HORIZONTAL_BILLBOARD: {
            const Quaternion turn = AngleAxis(particle.rotation, VectorUp);
            right = turn * VectorRight * half;
            up = turn * VectorForward * half;
            break;
        }
        case ParticleRenderMode::VERTICAL_BILLBOARD: {
            Vector3 towards = facing(position);
            towards.y = 0.0f;
            towards = Normalize(towards);
            // Seen from straight above or below, nothing is left once y is removed, so the view
            // direction stands in.
            if (SqrMagnitude(towards) == 0.0f) towards = -_View.forward;
            right = Normalize(Cross(VectorUp, towards)) * half;
            up = VectorUp * half;
            break;
        }
        }
        // The particles share one mesh, so indices must be offset by the vertices already in it.
        const auto first = static_cast<uint32_t>(_Particles.vertices.size());
        _Particles.vertices.push_back({centre - right - up, color, {0.0f, 0.0f}});
        _Particles.vertices.push_back({centre + right - up, color, {1.0f, 0.0f}});
        _Particles.vertices.push_back({centre + right + up, color, {1.0f, 1.0f}});
        _Particles.vertices.push_back({centre - right + up, color, {0.0f, 1.0f}});
        _Particles.AddQuad(first, first + 1, first + 2, first + 3);

        if (!system->m_Trails || !m_TrailMaterial) continue;
        const ParticleTrailPoint* points = system->GetTrailPoints(index);
        if (!points || particle.trailCount == 0) continue;
        // The trail lifetime is a fraction of the particle's own: 0.5 with a lifetime of 4 gives
        // 2. The floor avoids a division by zero.
        const float maxAge = std::max(1e-5f, system->m_TrailLifetime * particle.lifetime);
        const Color tint = system->m_TrailInheritColor ? color : ColorWhite;
        // The particle itself is the head; then its points, newest first.
        const int total = particle.trailCount + 1;
        const auto trailFirst = static_cast<uint32_t>(_Trails.vertices.size());
        for (int k = 0; k < total; ++k) {
            const Vector3 at = worldPoint(k == 0 ? particle.position : points[k - 1].position);
            // Point k of the ribbon is points[k - 1], so points[k] is the next older one. The last
            // point has no older neighbour and uses itself.
            const Vector3 next = worldPoint(k + 1 < total ? points[k].position : (k == 0 ? particle.position : points[k - 1].position));
            const Vector3 previous = worldPoint(k == 0 ? particle.position : (k == 1 ? particle.position : points[k - 2].position));
            // Runs from the older neighbour to the newer one, so inner points get a direction
            // averaged over both adjoining segments. Coinciding points give none, and the velocity
            // is used.
            Vector3 tangent = previous - next;
            if (SqrMagnitude(tangent) < 1e-12f) tangent = worldVector(particle.velocity);
            Vector3 side = Normalize(Cross(tangent, facing(at)));
            if (SqrMagnitude(side) == 0.0f) side = _View.right;
            const float u = k == 0 ? 0.0f : Mathf::Clamp01((particle.age - points[k - 1].age) / maxAge);
            // Half the ribbon's width, tapering to zero at u = 1. With particle age 3, point age
            // 2.5 and maxAge 2, u is 0.25 and three quarters of the width remain.
            const float width = size * system->m_TrailWidth * 0.5f * (1.0f - u);
            const Color trailColor = tint * system->m_TrailColor.Evaluate(u);
            _Trails.vertices.push_back({at - side * width, trailColor, {u, 0.0f}});
            _Trails.vertices.push_back({at + side * width, trailColor, {u, 1.0f}});
        }
        for (int k = 0; k + 1 < total; ++k) {
            // Two vertices per point: for k = 1 the quad joins vertices 2, 3, 5 and 4 of this
            // trail. Crossing the last two would twist the ribbon.
            const uint32_t a = trailFirst + static_cast<uint32_t>(k) * 2u;
            _Trails.AddQuad(a, a + 1, a + 3, a + 2);
        }
    }
}

} // namespace Engine
