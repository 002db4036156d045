/*
 * Moves a group's alpha one frame's step towards 1 or 0.
 */
#include "game/screens/HintFade.h"
#include "platform/core/Time.h"
#include "platform/math/Mathf.h"
#include "platform/ui/CanvasGroup.h"

namespace Game {

void FadeHintTowards(CanvasGroup& _Group, bool _Shown, float _Duration)
{
    const float target = _Shown ? 1.0f : 0.0f;
    // A 0.02 s frame of a 0.5 s fade moves alpha by 0.04.
    _Group.m_Alpha = _Duration > 0.0f ? Mathf::MoveTowards(_Group.m_Alpha, target, Time::DeltaTime() / _Duration) : target;
}

} // namespace Game
