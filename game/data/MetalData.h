#pragma once
// MetalData: one metal the player can pour, authored in assets/Metals.

#include "game/core/EngineNames.h"
#include "platform/core/TypeInfo.h"
#include "platform/math/MathTypes.h"

#include <memory>

namespace Engine {
class Material;
} // namespace Engine

namespace Game {

class MetalData {
    FORGE_RECORD_TYPE(MetalData)
public:
    Color m_Color{1.0f};       // choice button and falling drops
    Color m_BloomColor{1.0f};  // glow of the hot metal
    float m_BloomIntensity = 0.0f;
    std::shared_ptr<Material> m_Material; // puddles, plates, cut-out pieces, the pot's molten surface, the splash
    Color m_SparksColor{1.0f};
    Color m_SparksTrailColor{1.0f};
    Color m_DotLineColor{1.0f};
    std::shared_ptr<Material> m_ObstacleMaterial; // the obstacles of cutting and bordering
    // Once quenched, the plate still glows from within in its bloom colour at this strength,
    // dimming to nothing over m_CoolingDuration seconds (0: it goes dark at once).
    float m_CoolingGlow = 0.0f;
    float m_CoolingDuration = 0.0f;

    void CheckLoaded(const LoadContext& _Context) const;
};

} // namespace Game
