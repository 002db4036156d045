#pragma once
// Haptics: plays named vibration patterns. On desktop there is no motor; the service records
// what was played (tests read it) and logs it at debug level.

#include "platform/core/TypeInfo.h"

#include <vector>

namespace Engine {

enum class HapticType { SUCCESS, LIGHT_IMPACT, MEDIUM_IMPACT, HEAVY_IMPACT, RIGID_IMPACT };
FORGE_ENUM_NAMES(HapticType, SUCCESS, LIGHT_IMPACT, MEDIUM_IMPACT, HEAVY_IMPACT, RIGID_IMPACT)

class HapticsService {
public:
    void Play(HapticType _Type);
    const std::vector<HapticType>& GetPlayed() const { return m_Played; }
    void ClearPlayed() { m_Played.clear(); }

private:
    std::vector<HapticType> m_Played;
};

namespace Haptics {
void Play(HapticType _Type);
}

} // namespace Engine
