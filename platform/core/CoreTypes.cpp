/*
 * Makes the transform type known to the type registry.
 */
#include "platform/core/CoreTypes.h"
#include "platform/core/Transform.h"

namespace Engine {

void RegisterCoreTypes()
{
    TypeRegistry::Register<Transform>();
}

} // namespace Engine
