/*
 * Registers the hinge's fields by name and hands its limits to the joint solver in radians.
 */
#include "platform/physics/HingeJoint.h"
#include "platform/assets/Fields.h"
#include "platform/math/Mathf.h"

namespace Engine {

FORGE_DEFINE_TYPE(HingeJoint)

void HingeJoint::DeclareFields(Fields<HingeJoint>& _Fields)
{
    _Fields.Add("m_UseLimits", &HingeJoint::m_UseLimits);
    _Fields.Add("m_MinAngle", &HingeJoint::m_MinAngle);
    _Fields.Add("m_MaxAngle", &HingeJoint::m_MaxAngle);
}

Joint::Limits HingeJoint::GetLimits() const
{
    Limits limits;
    limits.hinge = true;
    // Without limits the range keeps its default of 0 to -1, which is empty and means free.
    if (m_UseLimits) {
        limits.twistMin = m_MinAngle * Mathf::Deg2Rad;
        limits.twistMax = m_MaxAngle * Mathf::Deg2Rad;
    }
    return limits;
}

} // namespace Engine
