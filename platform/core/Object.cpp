/*
 * Hands out instance ids, counting up from 1, and raises the error for using a reference that
 * reads as none.
 */
#include "platform/core/Object.h"

namespace Engine {

static uint64_t s_NextInstanceId = 1;

Object::Object() : m_InstanceId(s_NextInstanceId++) {}

void ThrowNullReferenceOf(const std::type_info& _Type)
{
    throw NullReferenceError("missing reference: a " + DemangledName(_Type.name()) +
                             " that does not exist (destroyed, or never set in the data) was used");
}

} // namespace Engine
