#pragma once
// A ball-and-socket joint (a hip, a shoulder): the two bodies turn freely about the anchor, within
// a cone of m_SwingLimit degrees of the axis around where it lies at rest (0 or less: no cone) and
// a twist about the axis from m_TwistMin to m_TwistMax degrees (min above max: free).

#include "platform/physics/Joint.h"

namespace Engine {

class BallJoint : public Joint {
    FORGE_OBJECT_TYPE(BallJoint, Joint)
public:
    float m_SwingLimit = 0.0f;
    float m_TwistMin = 0.0f;
    float m_TwistMax = -1.0f;

    Limits GetLimits() const override;
};

} // namespace Engine
