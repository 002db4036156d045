#pragma once
// Joints hold two bodies together at a point, as the limbs of a ragdoll: the body on the joint's
// own object and m_ConnectedBody (none: a fixed point of the world). The derived joints say how
// the two may turn about that point (BallJoint, HingeJoint). Joints are solved with the contacts,
// by sequential impulses; joined bodies do not collide with each other unless m_EnableCollision.
//
// m_Anchor is the point in the joint's object space. How the two sit at rest is taken from their
// placement at the first physics step the joint is enabled for (m_AutoConfigure): the same point
// in the connected body's object space (m_ConnectedAnchor; world space without a body) and the
// rotation of the joint's object relative to the connected one (m_RestRotation), from which the
// limits count. The joint then keeps them, so a copy of a posed object (a cut piece) is joined
// as the original was at rest. A joint whose connected body is gone (destroyed, or disabled) holds
// nothing; one without a body of its own, or with two bodies that do not move, does nothing.
//
// Angles are in degrees. Turning is measured on the joint's object against its rest rotation:
// the twist about m_Axis (its object's axis, the limb's length for a ball, the hinge's axis), and
// for a ball the swing of that axis away from where it lies at rest.

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/math/MathTypes.h"

namespace Engine {

class Rigidbody;

class Joint : public Component {
    FORGE_OBJECT_TYPE(Joint, Component)
public:
    Ref<Rigidbody> m_ConnectedBody;
    Vector3 m_Anchor{0.0f};
    Vector3 m_Axis{1.0f, 0.0f, 0.0f};
    bool m_EnableCollision = false;
    bool m_AutoConfigure = true;
    Vector3 m_ConnectedAnchor{0.0f};
    Quaternion m_RestRotation{1.0f, 0.0f, 0.0f, 0.0f};

    // The body on the joint's own object, and the connected one, when they take part in physics
    // (none when gone or disabled).
    Rigidbody* GetBody() const;
    Rigidbody* GetConnected() const;
    // Whether the joint holds anything now: it has its body, and the world or a connected body.
    bool IsHolding() const;

    // The limits, in radians, for the step (a joint without a limit gives an empty range).
    struct Limits {
        bool hinge = false;     // only the twist about the axis is free
        float swing = -1.0f;    // largest swing of the axis; negative: free
        float twistMin = 0.0f;  // the range of the twist; min > max: free
        float twistMax = -1.0f;
    };
    virtual Limits GetLimits() const = 0;

    void OnEnable() final;
    void OnDisable() final;

private:
    friend class PhysicsWorld;
    // Takes the rest from the placement now.
    void Configure();

    // What the last solve took, to start the next from (world space, on the joint's body).
    Vector3 m_PointImpulse{0.0f};
    Vector3 m_TurnImpulse{0.0f};
};

} // namespace Engine
