/*
 * Declares the template list as the component's single named field, with no further logic.
 */
#include "game/bordering/SidePathPopulate.h"
#include "platform/assets/Fields.h"

namespace Game {

FORGE_DEFINE_TYPE(SidePathPopulate)

void SidePathPopulate::DeclareFields(Fields<SidePathPopulate>& _Fields) { _Fields.Add("m_Prefabs", &SidePathPopulate::m_Prefabs); }

} // namespace Game
