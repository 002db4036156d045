#pragma once
// PouringMould: marks a level's mould template. Everything a mould is (its shape, its walls on
// the physics layer "Obstacle") comes from the template.

#include "game/core/EngineNames.h"
#include "platform/core/Component.h"
#include "platform/core/TypeInfo.h"

namespace Game {

class PouringMould : public Component {
    FORGE_OBJECT_TYPE(PouringMould, Component)
};

} // namespace Game
