#pragma once
// One phase icon of the success screen: a picture and its percentage.

#include "game/core/Common.h"
#include "platform/ui/Image.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/Text.h"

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
