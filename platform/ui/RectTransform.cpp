/*
 * Turns anchors, pivot, size delta and anchored position into a local rectangle and a local
 * position inside the parent rectangle. GetRect keeps its result until ForgetRect drops it here
 * and in the rectangles below. m_SyncedLocal remembers the local position last written, so a later
 * difference shows a direct move, which SyncWithParent takes over into the anchored position
 * instead of undoing it.
 */
#include "platform/ui/RectTransform.h"
#include "platform/assets/Fields.h"

#include <cmath>

namespace Engine {

FORGE_DEFINE_TYPE(RectTransform)

void RectTransform::DeclareFields(Fields<RectTransform>& _Fields)
{
    _Fields.Add("m_AnchorMin", &RectTransform::m_AnchorMin);
    _Fields.Add("m_AnchorMax", &RectTransform::m_AnchorMax);
    _Fields.Add("m_Pivot", &RectTransform::m_Pivot);
    _Fields.Add("m_AnchoredPosition", &RectTransform::m_AnchoredPosition);
    _Fields.Add("m_SizeDelta", &RectTransform::m_SizeDelta);
}

void RectTransform::OnFieldsLoaded()
{
    Transform::OnFieldsLoaded();
    ForgetRect();
    m_Synced = false;
    PlaceFromAnchoredPosition();
}

Vector2 RectTransform::ParentSize() const
{
    const auto* parent = ObjectCast<const RectTransform>(GetParent());
    return parent ? parent->GetRect().Size() : Vector2(0.0f);
}

Rect RectTransform::GetRect() const
{
    if (!m_RectKept) {
        // Parent width 200, anchors 0 to 1 and size delta -20 give 180; pivot 0.5 puts the left
        // edge at -90.
        const Vector2 size = ParentSize() * (m_AnchorMax - m_AnchorMin) + m_SizeDelta;
        const Vector2 min = -m_Pivot * size;
        m_Rect = {min.x, min.y, size.x, size.y};
        m_RectKept = true;
    }
    return m_Rect;
}

void RectTransform::ForgetRect()
{
    m_Placed = false;
    // Stopping here is enough: a child computes its rect and its place through this GetRect, so a
    // child that still has either implies a kept rect here.
    if (!m_RectKept) return;
    m_RectKept = false;
    for (Transform* child : GetChildren()) {
        if (auto* rect = ObjectCast<RectTransform>(child)) rect->ForgetRect();
    }
}

void RectTransform::ParentChanged()
{
    Transform::ParentChanged();
    ForgetRect();
}

Vector2 RectTransform::AnchorReference() const
{
    const auto* parent = ObjectCast<const RectTransform>(GetParent());
    if (!parent) return Vector2(0.0f);
    const Rect parentRect = parent->GetRect();
    // The pivot's share of the way between the anchors. In a 200 by 100 parent with pivot 0.5,
    // anchors at (0, 1) give (-100, 50), the top-left corner.
    const Vector2 anchor = m_AnchorMin + (m_AnchorMax - m_AnchorMin) * m_Pivot;
    return parentRect.Min() + anchor * parentRect.Size();
}

Vector2 RectTransform::GetAnchoredPosition() const
{
    const Vector2 local(m_LocalPosition);
    // A direct move shows at once, before SyncWithParent stores it.
    if (m_Synced && local != m_SyncedLocal) return local - AnchorReference();
    return m_AnchoredPosition;
}

void RectTransform::SyncWithParent()
{
    const Vector2 local(m_LocalPosition);
    if (m_Placed && local == m_SyncedLocal) return;
    // Must come before placing, which overwrites both positions compared here.
    if (m_Synced && local != m_SyncedLocal) m_AnchoredPosition = local - AnchorReference();
    PlaceFromAnchoredPosition();
}

void RectTransform::PlaceFromAnchoredPosition()
{
    const Vector2 target = AnchorReference() + m_AnchoredPosition;
    if (target.x != m_LocalPosition.x || target.y != m_LocalPosition.y) {
        m_LocalPosition.x = target.x;
        m_LocalPosition.y = target.y;
        MarkDirty();
    }
    m_SyncedLocal = target;
    m_Synced = true;
    m_Placed = true;
}

void RectTransform::SetAnchoredPosition(const Vector2& _Position)
{
    m_AnchoredPosition = _Position;
    PlaceFromAnchoredPosition();
}

// Anchors and pivot keep the anchored position, as the element's own placement rule.
void RectTransform::SetAnchorMin(const Vector2& _Anchor)
{
    // Read before the anchor changes: a direct move is measured from the anchor reference, which
    // the new anchor shifts.
    m_AnchoredPosition = GetAnchoredPosition();
    if (m_AnchorMin != _Anchor) {
        m_AnchorMin = _Anchor;
        ForgetRect();
    }
    PlaceFromAnchoredPosition();
}

void RectTransform::SetAnchorMax(const Vector2& _Anchor)
{
    m_AnchoredPosition = GetAnchoredPosition();
    if (m_AnchorMax != _Anchor) {
        m_AnchorMax = _Anchor;
        ForgetRect();
    }
    PlaceFromAnchoredPosition();
}

void RectTransform::SetPivot(const Vector2& _Pivot)
{
    // With both anchors on one point the pivot's place stays and the rectangle shifts around it:
    // for width 100, pivot 0 to 1 moves the left edge from 0 to -100.
    m_AnchoredPosition = GetAnchoredPosition();
    if (m_Pivot != _Pivot) {
        m_Pivot = _Pivot;
        ForgetRect();
    }
    PlaceFromAnchoredPosition();
}

void RectTransform::SetSizeDelta(const Vector2& _Size)
{
    m_AnchoredPosition = GetAnchoredPosition();
    if (m_SizeDelta != _Size) {
        m_SizeDelta = _Size;
        ForgetRect();
    }
    PlaceFromAnchoredPosition();
}

void RectTransform::SetSizeWithCurrentAnchors(int _Axis, float _Size)
{
    Vector2 size = m_SizeDelta;
    // GetRect's formula solved for the size delta: parent 200, anchors 0 to 1 and a wanted 150
    // give -50.
    size[_Axis] = _Size - ParentSize()[_Axis] * (m_AnchorMax[_Axis] - m_AnchorMin[_Axis]);
    SetSizeDelta(size);
}

std::array<Vector3, 4> RectTransform::GetWorldCorners() const
{
    const Rect rect = GetRect();
    const Matrix4x4& toWorld = LocalToWorldMatrix();
    const Vector2 min = rect.Min();
    const Vector2 max = rect.Max();
    return {Vector3(toWorld * Vector4(min.x, min.y, 0.0f, 1.0f)), Vector3(toWorld * Vector4(min.x, max.y, 0.0f, 1.0f)),
            Vector3(toWorld * Vector4(max.x, max.y, 0.0f, 1.0f)), Vector3(toWorld * Vector4(max.x, min.y, 0.0f, 1.0f))};
}

Rect RectTransform::GetScreenRect() const
{
    const auto corners = GetWorldCorners();
    // Grows to a box around all four corners, so a turned rectangle can get a larger one.
    Vector2 min(corners[0]);
    Vector2 max(corners[0]);
    for (const Vector3& corner : corners) {
        min = glm::min(min, Vector2(corner));
        max = glm::max(max, Vector2(corner));
    }
    return Rect::FromMinMax(min, max);
}

bool RectTransform::ContainsScreenPoint(const Vector2& _Point) const
{
    // Testing in local space follows the turned shape itself, not the box GetScreenRect puts
    // around it.
    const Vector4 local = WorldToLocalMatrix() * Vector4(_Point, 0.0f, 1.0f);
    if (!std::isfinite(local.x) || !std::isfinite(local.y)) return false; // scaled to nothing
    return GetRect().Contains(Vector2(local));
}

} // namespace Engine
