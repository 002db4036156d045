#pragma once
// SelectiveBloom: makes the renderer on its object glow in Color at Strength through the main
// camera's bloom (BloomEngine). Other code only sets the two values; a change reaches the glow
// picture on the next frame.

#include "game/core/EngineNames.h"
#include "platform/core/Component.h"
#include "platform/core/TypeInfo.h"
#include "platform/math/MathTypes.h"

namespace Game {

class SelectiveBloom : public Component {
    FORGE_OBJECT_TYPE(SelectiveBloom, Component)
public:
    Engine::Color Color{1.0f, 0.0f, 0.0f, 1.0f};
    float Strength = 1.0f;
    // The values at the last registration; zero at first, so a new glow registers again on its
    // first frame with whatever was set right after it was added.
    Engine::Color _lastColor{0.0f};
    float _lastStrength = 0.0f;

    void OnEnable() override;
    // Also runs when the object is destroyed.
    void OnDisable() override;
    void Update() override;
};

} // namespace Game
