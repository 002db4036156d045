#pragma once
// UV_Panning: scrolls the main texture of a renderer's own material. The offset grows without
// wrapping and is written every frame, also while neither axis scrolls.

#include "game/core/EngineNames.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/TypeInfo.h"
#include "platform/math/MathTypes.h"

namespace Engine {
class MeshRenderer;
} // namespace Engine

namespace Game {

class UV_Panning : public Component {
    FORGE_OBJECT_TYPE(UV_Panning, Component)
public:
    Ref<MeshRenderer> m_MeshRenderer;
    bool m_PanOnX = false;
    bool m_PanOnY = false;
    float m_PanSpeedX = 0.0f; // texture units per second
    float m_PanSpeedY = 0.0f;
    Vector2 m_PanOffset{0.0f};

    void Update() override;
};

} // namespace Game
