/*
 * Records where an object has been and draws it as a ribbon that faces the viewer. Each frame
 * Advance ages the points, drops expired ones and may add the current position; BuildGeometry
 * later turns what is left into quads for each view. The points sit in a ring buffer where m_Head
 * is the newest and m_Count says how many are live, and index 0 of At is the newest. Ages
 * therefore rise with the index, so expiry only has to look at the tail.
 */
#include "platform/render/TrailRenderer.h"
#include "platform/assets/Fields.h"
#include "platform/core/ObjectFunctions.h"
#include "platform/core/Time.h"
#include "platform/math/Mathf.h"
#include "platform/render/RenderItems.h"
#include "platform/render/Shader.h"

#include <algorithm>

namespace Engine {

FORGE_DEFINE_TYPE(TrailRenderer)

void TrailRenderer::DeclareFields(Fields<TrailRenderer>& _Fields)
{
    _Fields.Add("m_Time", &TrailRenderer::m_Time);
    _Fields.Add("m_MinVertexDistance", &TrailRenderer::m_MinVertexDistance);
    _Fields.Add("m_WidthCurve", &TrailRenderer::m_WidthCurve);
    _Fields.Add("m_WidthMultiplier", &TrailRenderer::m_WidthMultiplier);
    _Fields.Add("m_ColorGradient", &TrailRenderer::m_ColorGradient);
    _Fields.Add("m_Emitting", &TrailRenderer::m_Emitting);
    _Fields.Add("m_Autodestruct", &TrailRenderer::m_Autodestruct);
    _Fields.Add("m_MaxPoints", &TrailRenderer::m_MaxPoints);
}

// A width curve constantly at 1 leaves the width to m_WidthMultiplier alone.
TrailRenderer::TrailRenderer()
{
    m_WidthCurve = AnimationCurve::Constant(0.0f, 1.0f, 1.0f);
    m_CastShadows = false;
    m_ReceiveShadows = false;
}

void TrailRenderer::Awake() { EnsureCapacity(); }

void TrailRenderer::OnEnable()
{
    // A trail switched on somewhere new does not streak from where it was switched off.
    Clear();
}

// Resizes only when m_MaxPoints has changed, and then starts the trail afresh, because ring
// positions mean nothing in a buffer of another size. The minimum of 2 is what a single ribbon
// segment needs.
void TrailRenderer::EnsureCapacity()
{
    const size_t capacity = static_cast<size_t>(std::max(2, m_MaxPoints));
    if (m_Points.size() == capacity) return;
    m_Points.assign(capacity, Point{VectorZero, 0.0f});
    m_Head = 0;
    m_Count = 0;
}

// The points stay in memory but no longer count. With m_HasDropped off, the next Advance leaves a
// point at once if emitting, whatever the distance.
void TrailRenderer::Clear()
{
    m_Count = 0;
    m_Head = 0;
    m_HasDropped = false;
}

Vector3 TrailRenderer::GetPosition(int _Index) const { return _Index >= 0 && _Index < m_Count ? At(_Index).position : VectorZero; }

void TrailRenderer::LateUpdate() { Advance(Time::DeltaTime()); }

void TrailRenderer::Advance(float _DeltaTime)
{
    EnsureCapacity();
    // Adding the size keeps the index from going negative: with 4 places, head 1 and i 3, (1 - 3 +
    // 4) % 4 is place 2. Ageing comes before the new point is added, so that one starts at age 0.
    for (int i = 0; i < m_Count; ++i) m_Points[static_cast<size_t>((m_Head - i + static_cast<int>(m_Points.size())) % static_cast<int>(m_Points.size()))].age += _DeltaTime;
    while (m_Count > 0 && At(m_Count - 1).age > m_Time) --m_Count;
    if (m_Emitting) {
        const Vector3 position = GetTransform()->GetPosition();
        // Measured from the last point left, even once it has faded: standing still leaves nothing.
        if (!m_HasDropped || Distance(m_LastDropped, position) >= m_MinVertexDistance) {
            // The head moves on before it is written. In a full ring that place holds the oldest
            // point, which is overwritten while the count stays at the size.
            m_Head = (m_Head + 1) % static_cast<int>(m_Points.size());
            m_Points[static_cast<size_t>(m_Head)] = {position, 0.0f};
            m_Count = std::min(m_Count + 1, static_cast<int>(m_Points.size()));
            m_LastDropped = position;
            m_HasDropped = true;
        }
    }
    // Self-destruction waits until there have been at least two points, so an object that has not
    // moved yet isn't destroyed for having an empty trail.
    if (m_Count > 1) m_HadPoints = true;
    if (m_Autodestruct && m_HadPoints && m_Count == 0) Destroy(GetGameObject());
}

void TrailRenderer::CollectRenderItems(RenderItems& _Items)
{
    if (_Items.ForShadowMap()) return;
    const Material* material = GetSharedMaterial().get();
    // Nothing a camera would draw: skip building it.
    if (_Items.GetPurpose() == RenderItems::Purpose::CAMERA && !(material && material->GetShader())) return;
    DynamicMesh& ribbon = _Items.NewGeometry();
    BuildGeometry(_Items.GetView(), ribbon);
    _Items.AddGeometry(material, ribbon);
}

// Without points the base class's box is used. Otherwise the box covers every live point and the
// object itself, since the ribbon reaches up to its current position.
Bounds TrailRenderer::GetBounds() const
{
    if (m_Count == 0) return Renderer::GetBounds();
    Bounds bounds{At(0).position, Vector3(0.0f)};
    for (int i = 1; i < m_Count; ++i) bounds.Encapsulate(At(i).position);
    bounds.Encapsulate(GetTransform()->GetPosition());
    // The ribbon extends half its width to either side of the points, so a widest key of 2 and a
    // multiplier of 0.5 grow the extents by 0.5. Absolute values keep negative widths from
    // shrinking the box.
    float widest = 0.0f;
    for (const Keyframe& key : m_WidthCurve.GetKeys()) widest = std::max(widest, std::abs(key.value));
    bounds.extents += Vector3(widest * std::abs(m_WidthMultiplier) * 0.5f);
    return bounds;
}

void TrailRenderer::BuildGeometry(const ViewInfo& _View, DynamicMesh& _Out) const
{
    _Out.Clear();
    // The object's current position leads the recorded points.
    const Vector3 head = GetTransform()->GetPosition();
    // When the newest point already lies at the object, adding the object again would make a first
    // segment of no length. Otherwise it becomes index 0 with age 0 and the recorded points move
    // up by one.
    const bool headIsPoint = m_Count > 0 && Distance(At(0).position, head) < 1e-5f;
    const int total = m_Count + (headIsPoint ? 0 : 1);
    if (total < 2) return;
    auto point = [&](int _Index) { return headIsPoint ? At(_Index).position : (_Index == 0 ? head : At(_Index - 1).position); };
    auto age = [&](int _Index) { return headIsPoint ? At(_Index).age : (_Index == 0 ? 0.0f : At(_Index - 1).age); };
    // Keeps the division below defined when m_Time is 0.
    const float lifetime = std::max(m_Time, 1e-5f);
    for (int i = 0; i < total; ++i) {
        const Vector3 at = point(i);
        // The direction runs between the neighbours on both sides, which smooths corners; the
        // clamped indices make the two ends use their single neighbour.
        const Vector3 tangent = point(std::max(0, i - 1)) - point(std::min(total - 1, i + 1));
        const Vector3 towards = _View.orthographic ? -_View.forward : Normalize(_View.position - at);
        Vector3 side = Normalize(Cross(tangent, towards));
        // Where the trail runs straight along the line of sight the cross product has no length,
        // and the view's right gives the ribbon a side to spread to.
        if (SqrMagnitude(side) == 0.0f) side = _View.right;
        // 0 at the head and 1 at the end of life: age 0.5 with a lifetime of 2 gives 0.25. The
        // same value drives width, colour and the texture's u.
        const float u = Mathf::Clamp01(age(i) / lifetime);
        const float half = m_WidthCurve.Evaluate(u) * m_WidthMultiplier * 0.5f;
        const Color color = m_ColorGradient.Evaluate(u);
        _Out.vertices.push_back({at - side * half, color, {u, 0.0f}});
        _Out.vertices.push_back({at + side * half, color, {u, 1.0f}});
    }
    for (int i = 0; i + 1 < total; ++i) {
        // Point i owns vertices 2i and 2i + 1. For i = 1 the quad is 2, 3, 5, 4, which goes around
        // the edge instead of crossing it.
        const auto a = static_cast<uint32_t>(i * 2);
        _Out.AddQuad(a, a + 1, a + 3, a + 2);
    }
}

} // namespace Engine
