#pragma once
// SidePathPopulate: the templates a designer lines up along a side path. Data only.

#include "game/core/Common.h"

#include <vector>

namespace Game {

class SidePathPopulate : public Component {
    FORGE_OBJECT_TYPE(SidePathPopulate, Component)
public:
    std::vector<Ref<GameObject>> m_Prefabs;
};

} // namespace Game
