#pragma once
// ToolData: one forging tool a level offers, with the icon of its button.

#include "game/core/EngineNames.h"
#include "platform/core/Object.h"
#include "platform/core/TypeInfo.h"

#include <memory>

namespace Engine {
class GameObject;
class Sprite;
} // namespace Engine

namespace Game {

class ToolData {
    FORGE_RECORD_TYPE(ToolData)
public:
    Ref<GameObject> m_Tool; // the tool template
    std::shared_ptr<const Sprite> m_Icon;
};

} // namespace Game
