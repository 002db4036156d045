#pragma once
// CoolingGlow: quenched metal that still glows and dims to nothing as it cools. It lights the
// renderer on its object from within (the first material's emission, on the renderer's own copy)
// in m_Color at m_Strength, fading over m_Duration seconds, brightest first; then it turns the
// emission off and removes itself.

#include "game/core/EngineNames.h"
#include "platform/core/Component.h"
#include "platform/core/TypeInfo.h"
#include "platform/math/MathTypes.h"

namespace Game {

class CoolingGlow : public Component {
    FORGE_OBJECT_TYPE(CoolingGlow, Component)
public:
    Color m_Color{1.0f, 0.35f, 0.1f, 1.0f};
    float m_Strength = 1.0f;
    float m_Duration = 1.0f; // seconds
    float m_Time = 0.0f;     // seconds since it began

    // How much of the glow is left after _Time of _Duration: 1 at first, 0 once cooled.
    static float Left(float _Time, float _Duration);

    void Start() override;
    void Update() override;

private:
    void Light(float _Left);
};

} // namespace Game
