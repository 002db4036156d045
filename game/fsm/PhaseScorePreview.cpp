/*
 * Declares the three fields that hold a fixed result; the getters return them unchanged, so
 * m_Score is not clamped to 0..1.
 */
#include "game/fsm/PhaseScorePreview.h"
#include "platform/assets/Fields.h"
#include "platform/ui/Sprite.h"

namespace Game {

FORGE_DEFINE_TYPE(PhaseScorePreview)

void PhaseScorePreview::DeclareFields(Fields<PhaseScorePreview>& _Fields)
{
    _Fields.Add("m_Phase", &PhaseScorePreview::m_Phase);
    _Fields.Add("m_Score", &PhaseScorePreview::m_Score);
    _Fields.Add("m_EndPicto", &PhaseScorePreview::m_EndPicto);
}

} // namespace Game
