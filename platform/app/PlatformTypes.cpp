#include "platform/app/App.h"
#include "platform/core/Transform.h"

namespace Engine {

void RegisterPlatformTypes()
{
    TypeRegistry::Register<Transform>();
}

} // namespace Engine
