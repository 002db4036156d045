#pragma once
// Crack: the mark left on the plate where an obstacle was touched. Its shader draws the crack
// along "_Direction", the crack's own world forward, which it hands the material every frame.

#include "game/core/EngineNames.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/TypeInfo.h"
#include "platform/math/MathTypes.h"

namespace Engine {
class MeshRenderer;
} // namespace Engine

namespace Game {

class Crack : public Component {
    FORGE_OBJECT_TYPE(Crack, Component)
public:
    Ref<MeshRenderer> m_Renderer;

    // Turns the crack to look along _Direction, up staying up.
    void Init(const Vector3& _Direction);
    void Update() override;
};

} // namespace Game
