#pragma once
// MetalData: one metal the player can pour, authored in assets/Metals.

#include "game/Common.h"

namespace Game {

class MetalData {
    FORGE_RECORD_TYPE(MetalData)
public:
    Color m_Color{1.0f};       // choice button and falling drops
    Color m_BloomColor{1.0f};  // glow of the hot metal
    float m_BloomIntensity = 0.0f;
    Color m_SparksColor{1.0f};
    Color m_SparksTrailColor{1.0f};
    Color m_DotLineColor{1.0f};
};

} // namespace Game
