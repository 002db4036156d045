/*
 * Registers a ball joint's limits as named fields and hands them to the joint code in radians.
 */
#include "platform/physics/BallJoint.h"
#include "platform/assets/Fields.h"
#include "platform/math/Mathf.h"

namespace Engine {

FORGE_DEFINE_TYPE(BallJoint)

void BallJoint::DeclareFields(Fields<BallJoint>& _Fields)
{
    _Fields.Add("m_SwingLimit", &BallJoint::m_SwingLimit);
    _Fields.Add("m_TwistMin", &BallJoint::m_TwistMin);
    _Fields.Add("m_TwistMax", &BallJoint::m_TwistMax);
}

Joint::Limits BallJoint::GetLimits() const
{
    Limits limits;
    // A limit of 0 or less becomes -1, meaning no cone; 90 degrees becomes about 1.571.
    limits.swing = m_SwingLimit > 0.0f ? m_SwingLimit * Mathf::Deg2Rad : -1.0f;
    limits.twistMin = m_TwistMin * Mathf::Deg2Rad;
    limits.twistMax = m_TwistMax * Mathf::Deg2Rad;
    return limits;
}

} // namespace Engine
