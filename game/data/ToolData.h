#pragma once
// ToolData: one forging tool a level offers, with the icon of its button.

#include "game/core/Common.h"
#include "platform/ui/Sprite.h"

#include <memory>

namespace Game {

class ToolData {
    FORGE_RECORD_TYPE(ToolData)
public:
    Ref<GameObject> m_Tool; // the tool template
    std::shared_ptr<const Sprite> m_Icon;
};

} // namespace Game
