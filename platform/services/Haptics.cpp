/*
 * Each haptic is recorded if asked for, logged, then passed to the motor if one is set; the free
 * function uses the installed service.
 */
#include "platform/services/Haptics.h"
#include "platform/core/Installed.h"
#include "platform/log/Log.h"

namespace Engine {

void HapticsService::Play(HapticType _Type)
{
    if (m_Record) m_Played.push_back(_Type);
    Log::Debug("haptic: " + EnumName(_Type));
    if (m_Motor) m_Motor(_Type);
}

namespace Haptics {
void Play(HapticType _Type) { Installed<HapticsService>::Get().Play(_Type); }
} // namespace Haptics

} // namespace Engine
