#pragma once
// RectTransform: the placement of an interface element, a rectangle inside its parent's.
//
// The anchors (fractions of the parent rectangle, 0..1 on each axis) fix the corners of the
// element to its parent: equal anchors pin a point, different ones stretch with the parent.
// The size is the anchors' span of the parent plus m_SizeDelta; the pivot (fractions of the
// element's own rectangle) is the point that m_AnchoredPosition places, relative to the
// anchors' reference point, and the centre of scale and rotation (the plain transform's local
// scale and rotation). Units are canvas units (see Canvas.h); the root canvas maps them to
// screen pixels, so world positions of interface elements are pixels, origin bottom-left.
//
// m_AnchoredPosition is what the element keeps when its parent changes size. The plain local
// position (x, y) follows from it; moving the element through the Transform functions
// (SetLocalPosition, SetPosition, Translate) is taken over into m_AnchoredPosition at the next
// layout pass, so game code may move interface elements either way. In files, give interface
// objects m_AnchoredPosition; a node's "position" only keeps its z.

#include "platform/core/Transform.h"
#include "platform/ui/Rect.h"

#include <array>

namespace Engine {

class RectTransform : public Transform {
    FORGE_OBJECT_TYPE(RectTransform, Transform)
public:
    RectTransform() = default;

    const Vector2& GetAnchorMin() const { return m_AnchorMin; }
    void SetAnchorMin(const Vector2& _Anchor);
    const Vector2& GetAnchorMax() const { return m_AnchorMax; }
    void SetAnchorMax(const Vector2& _Anchor);
    const Vector2& GetPivot() const { return m_Pivot; }
    void SetPivot(const Vector2& _Pivot);
    Vector2 GetAnchoredPosition() const;
    void SetAnchoredPosition(const Vector2& _Position);
    const Vector2& GetSizeDelta() const { return m_SizeDelta; }
    void SetSizeDelta(const Vector2& _Size);
    // Sets the size along one axis (0 = x, 1 = y) whatever the anchors, keeping the pivot.
    void SetSizeWithCurrentAnchors(int _Axis, float _Size);

    // The rectangle in local space: its lower-left corner relative to the pivot, and its size.
    // Kept until its anchors, pivot or size, or a parent's above it, change.
    Rect GetRect() const;
    // The four corners in world space (screen pixels under a root canvas): lower-left,
    // upper-left, upper-right, lower-right.
    std::array<Vector3, 4> GetWorldCorners() const;
    // The screen-aligned bounds of the world corners.
    Rect GetScreenRect() const;
    // Whether a screen point falls inside the rectangle (rotation and scale included).
    bool ContainsScreenPoint(const Vector2& _Point) const;

    // Brings the local position in line with the anchored position and the parent's current
    // rectangle, taking over moves made through the Transform functions. The layout pass calls
    // it parent-first every frame; an element neither moved nor under a changed rectangle has
    // nothing to do.
    void SyncWithParent();

    void OnFieldsLoaded() override;

protected:
    void ParentChanged() override;

private:
    Vector2 m_AnchorMin{0.5f, 0.5f};
    Vector2 m_AnchorMax{0.5f, 0.5f};
    Vector2 m_Pivot{0.5f, 0.5f};
    Vector2 m_AnchoredPosition{0.0f, 0.0f};
    Vector2 m_SizeDelta{100.0f, 100.0f};

    // The size of the parent's rectangle (zero without an interface parent).
    Vector2 ParentSize() const;
    // Where the anchors' reference point lies in the parent's local space.
    Vector2 AnchorReference() const;
    void PlaceFromAnchoredPosition();
    // The kept rectangles of this element and the interface elements below it are out of date,
    // and so are their placements. A kept rectangle or a placement has a kept parent rectangle,
    // so the walk stops where one is not kept.
    void ForgetRect();

    // The local (x, y) this element last wrote; anything else was a move by game code.
    Vector2 m_SyncedLocal{0.0f};
    bool m_Synced = false;
    mutable Rect m_Rect;
    mutable bool m_RectKept = false;
    // The local position was placed from the parent's current rectangle (which is kept).
    bool m_Placed = false;
};

} // namespace Engine
