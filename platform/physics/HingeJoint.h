#pragma once
// A hinge (a knee, a door): the two bodies turn only about the axis through the anchor, and with
// m_UseLimits only from m_MinAngle to m_MaxAngle degrees away from their rest rotation (positive
// as AngleAxis turns about the axis).

#include "platform/physics/Joint.h"

namespace Engine {

class HingeJoint : public Joint {
    FORGE_OBJECT_TYPE(HingeJoint, Joint)
public:
    bool m_UseLimits = false;
    float m_MinAngle = 0.0f;
    float m_MaxAngle = 0.0f;

    Limits GetLimits() const override;
};

} // namespace Engine
