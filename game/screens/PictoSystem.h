#pragma once
// The row of phase icons of the success screen.

#include "game/screens/UpdatePictoInfo.h"

#include <vector>

namespace Game {

class PictoSystem : public Component {
    FORGE_OBJECT_TYPE(PictoSystem, Component)
public:
    Ref<UpdatePictoInfo> m_Picto; // the template of one icon

    // One icon per phase, with its percentage rounded (halves to even); nothing when the two
    // lists differ in length.
    void InitPictoSystem(const std::vector<float>& _Percents, const std::vector<std::shared_ptr<const Sprite>>& _Pictos);
};

} // namespace Game
