#pragma once
// Haptics: plays named vibration patterns. On desktop there is no motor; the service logs what
// was played at debug level and, for tests, records it (a game run records nothing: it would
// grow with every level played). A backend with a motor (the browser's Vibration API) sets the
// motor, which then plays every pattern too.

#include "platform/core/TypeInfo.h"

#include <functional>
#include <vector>

namespace Engine {

enum class HapticType { SUCCESS, LIGHT_IMPACT, MEDIUM_IMPACT, HEAVY_IMPACT, RIGID_IMPACT };
FORGE_ENUM_NAMES(HapticType, SUCCESS, LIGHT_IMPACT, MEDIUM_IMPACT, HEAVY_IMPACT, RIGID_IMPACT)

class HapticsService {
public:
    explicit HapticsService(bool _Record = true) : m_Record(_Record) {}
    void Play(HapticType _Type);
    const std::vector<HapticType>& GetPlayed() const { return m_Played; }
    void ClearPlayed() { m_Played.clear(); }
    void SetMotor(std::function<void(HapticType)> _Motor) { m_Motor = std::move(_Motor); }

private:
    bool m_Record;
    std::function<void(HapticType)> m_Motor;
    std::vector<HapticType> m_Played;
};

namespace Haptics {
void Play(HapticType _Type);
}

} // namespace Engine
