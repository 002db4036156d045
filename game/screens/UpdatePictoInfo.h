#pragma once
// One phase icon of the success screen: a picture and its percentage.

#include "game/core/EngineNames.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/TypeInfo.h"

#include <memory>

namespace Engine {
class Image;
class Sprite;
class Text;
} // namespace Engine

namespace Game {

class UpdatePictoInfo : public Component {
    FORGE_OBJECT_TYPE(UpdatePictoInfo, Component)
public:
    Ref<Image> m_Picto;
    Ref<Text> m_Text;

    void SetPicto(const std::shared_ptr<const Sprite>& _Picture);
    // Shows the text, "86%" for 86.
    void SetPercent(float _Percent);
};

} // namespace Game
