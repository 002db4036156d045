#pragma once
// SidePathPopulate: the templates a designer lines up along a side path. Data only.

#include "game/core/EngineNames.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/TypeInfo.h"

#include <vector>

namespace Engine {
class GameObject;
} // namespace Engine

namespace Game {

class SidePathPopulate : public Component {
    FORGE_OBJECT_TYPE(SidePathPopulate, Component)
public:
    std::vector<Ref<GameObject>> m_Prefabs;
};

} // namespace Game
