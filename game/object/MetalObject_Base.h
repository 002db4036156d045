#pragma once

#include "game/core/EngineNames.h"
#include "platform/core/Component.h"
#include "platform/core/TypeInfo.h"

namespace Game {

// MetalObject_Base: a marker that object templates may carry; it has no data and does nothing.
class MetalObject_Base : public Component {
    FORGE_OBJECT_TYPE(MetalObject_Base, Component)
};

} // namespace Game
