#pragma once
// The row of phase icons of the success screen.

#include "game/core/EngineNames.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/TypeInfo.h"

#include <memory>
#include <vector>

namespace Engine {
class Sprite;
} // namespace Engine

namespace Game {

class UpdatePictoInfo;

class PictoSystem : public Component {
    FORGE_OBJECT_TYPE(PictoSystem, Component)
public:
    Ref<UpdatePictoInfo> m_Picto; // the template of one icon

    // One icon per phase, with its percentage rounded (halves to even); nothing when the two
    // lists differ in length.
    void InitPictoSystem(const std::vector<float>& _Percents, const std::vector<std::shared_ptr<const Sprite>>& _Pictos);
};

} // namespace Game
