#pragma once
#include "game/core/EngineNames.h"
#include "packages/custom/PositionController.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/TypeInfo.h"
#include "platform/math/MathTypes.h"

namespace Engine {
class Collider;
class Transform;
} // namespace Engine

namespace Game {

class ForgeManager;

// Tool: the forging tool in the scene. It follows the player's drag (world displacements from
// the PositionController on its object), kept inside the manager's input rectangle, and moves
// only as far as the plate lets it; its collider, on the physics layer "Tool", is what the
// plate feels. m_HitPitch is the pitch of its blows (a factor on the hammer sound's), so that
// every tool rings its own way.
class Tool : public Component, public CustomPackages::IPositionController {
    FORGE_OBJECT_TYPE(Tool, Component)
public:
    Ref<Transform> m_ModelTr;
    Ref<Collider> m_Collider;
    Ref<ForgeManager> m_ForgeManager;
    Vector3 m_InputCenter{0.0f};
    Vector3 m_InputRect{0.0f};
    float m_HitPitch = 1.0f;

    void Awake() override;
    void OnStartMove(const Vector3& _Pos) override;
    void OnMove(const Vector3& _Offset) override;
    void OnEndMove(const Vector3& _Pos) override;
};

} // namespace Game
