/*
 * Makes one copy of the template icon for each pair of percentage and picture, matched by position
 * in the two lists.
 */
#include "game/screens/PictoSystem.h"
#include "game/screens/UpdatePictoInfo.h"
#include "platform/assets/Fields.h"
#include "platform/assets/Instantiate.h"
#include "platform/math/Mathf.h"

namespace Game {

FORGE_DEFINE_TYPE(PictoSystem)

void PictoSystem::DeclareFields(Fields<PictoSystem>& _Fields) { _Fields.Add("m_Picto", &PictoSystem::m_Picto); }

void PictoSystem::InitPictoSystem(const std::vector<float>& _Percents, const std::vector<std::shared_ptr<const Sprite>>& _Pictos)
{
    // The loop indexes both lists with the same i, so unequal lengths would read past the shorter
    // one.
    if (_Percents.size() != _Pictos.size()) return;
    for (size_t i = 0; i < _Percents.size(); ++i) {
        UpdatePictoInfo* icon = Instantiate(*m_Picto, GetTransform());
        icon->SetPercent(static_cast<float>(Mathf::RoundToInt(_Percents[i])));
        icon->SetPicto(_Pictos[i]);
    }
}

} // namespace Game
