#pragma once
// PassiveManager: owns the level's worked object between the phases. When pouring is over it
// builds the object (a MetalObject_Container holding one plate per pour, stacked one plate
// thickness apart) and carries it from place to place: to the soaking spot, to the forge (where
// the decorative passive objects animate in after it), to the level's transition pose before
// cutting or bordering, and to its end pose before the end challenge. Every other phase
// controller reaches the object through m_Container.

#include "game/core/EngineNames.h"
#include "game/core/SingletonMB.h"
#include "game/fsm/GamePhase.h"
#include "game/fsm/PhaseController.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Object.h"
#include "platform/core/Sequence.h"
#include "platform/core/TypeInfo.h"
#include "platform/math/AnimationCurve.h"
#include "platform/math/MathTypes.h"

#include <memory>

namespace Engine {
class LoadContext;
} // namespace Engine

namespace Game {

class GameManager;
class LevelData;
class MetalObject_Container;
class PassiveObjectData;

class PassiveManager : public SingletonMB<PassiveManager>, public IPhaseController {
    FORGE_OBJECT_TYPE(PassiveManager, Component)
public:
    // The object's moves between the phases.
    bool RunsPhase(GamePhase _Phase) const override
    {
        return _Phase == GamePhase::PASSIVE || _Phase == GamePhase::OBJECT_TRANSITION || _Phase == GamePhase::END_TRANSITION;
    }
    float m_PassiveHeight = 0.0f;
    float m_PassiveDuration = 0.0f;
    AnimationCurve m_PassiveCurve;
    Ref<MetalObject_Container> m_ContainerPrefab;

    Ref<GameManager> m_GameManager;
    Ref<MetalObject_Container> m_Container;
    std::shared_ptr<const LevelData> m_LevelData;

    // The level's object (a template carrying a MetalObject), its passive objects, and the
    // placements the object is carried to.
    static void CheckLevel(const LoadContext& _Context, const LevelData& _Level);
    // One passive object: a model to pick and a finite duration; failures name _Field.
    static void CheckPassiveObject(const LoadContext& _Context, const std::string& _Field, const PassiveObjectData& _Passive);

    void Awake() override;

    Ref<MetalObject_Container> GetObjectContainer() const { return m_Container; }

    // Builds the level's object at its creation pose (SOAKING_TRANSITION does this first).
    void BuildObject();

private:
    void OnGamePhaseChanged(GamePhase _OldPhase, GamePhase _NewPhase);
    bool HasContainer(GamePhase _Phase) const;
    // Blends the container's world placement to the target; the rotation is snapped at the end
    // only with _SnapRotation.
    Sequence MoveContainer(Vector3 _Position, Quaternion _Rotation, bool _SnapRotation);
    Sequence SoakingMove();
    Sequence PassiveMove();
    Sequence ObjectTransition();
    Sequence EndTransition();
    Sequence PlayPassiveObject(std::shared_ptr<const PassiveObjectData> _Data);
    EventSubscription m_PhaseSubscription;
};

} // namespace Game
