#pragma once
// CanvasGroup: shared opacity and input switches for an element and everything below it.
// Nested groups multiply their alpha and AND their switches, up to and including a group that
// ignores its parent groups.
//   m_Alpha           opacity 0..1 of the subtree
//   m_Interactable    buttons below react (they are still hit and still block what is behind)
//   m_BlocksRaycasts  the subtree is hit by touches; when off, touches pass through to what
//                     lies behind it

#include "platform/core/Component.h"

namespace Engine {

class CanvasGroup : public Component {
    FORGE_OBJECT_TYPE(CanvasGroup, Component)
public:
    CanvasGroup() = default;

    float m_Alpha = 1.0f;
    bool m_Interactable = true;
    bool m_BlocksRaycasts = true;
    bool m_IgnoreParentGroups = false;
};

// What the groups above an object (its own included) allow, combined.
struct GroupState {
    float alpha = 1.0f;
    bool interactable = true;
    bool blocksRaycasts = true;

    // Walks the object and its parents.
    static GroupState Of(const GameObject& _Object);
    // This state combined with one more group below it.
    GroupState Enter(const CanvasGroup& _Group) const;
};

} // namespace Engine
