#pragma once
// EndSwordManager: runs the END_SWORD challenge. The finished sword is held before the camera;
// at the first touch the camera walks along a row of enemies. Each enemy in turn halts the
// walk, raises its attack and must be cut in two by a drag before the attack lands. After the
// last one the level is won; the score is 1 - failed / enemies.
//
// An enemy cut before its own engagement began (possible after a failed one) counts as cut
// when its turn comes, so the level cannot wait on an enemy that is already in pieces.

#include "game/core/EngineNames.h"
#include "game/core/SingletonMB.h"
#include "game/fsm/GamePhase.h"
#include "game/fsm/PhaseScore.h"
#include "packages/custom/PositionController.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Object.h"
#include "platform/core/Sequence.h"
#include "platform/core/TypeInfo.h"
#include "platform/math/AnimationCurve.h"
#include "platform/math/MathTypes.h"

#include <memory>
#include <vector>

namespace Engine {
class GameObject;
class LoadContext;
struct SliceResult;
class Sprite;
class TrailRenderer;
class Transform;
} // namespace Engine

namespace Game {

class EndSwordView;
class FeedbackMessage;
class GameManager;
class MainCamera;
class MetalObject_Container;
class TrySlicing;

class EndSwordManager : public SingletonMB<EndSwordManager>, public IPhaseScore, public CustomPackages::IPositionController {
    FORGE_OBJECT_TYPE(EndSwordManager, Component)
public:
    std::shared_ptr<const Sprite> m_EndPicto;
    Ref<FeedbackMessage> m_SwordMessage; // 0 an attack landed, 1 an enemy cut
    Ref<GameObject> m_Enviro;
    Ref<TrailRenderer> m_SwordTrail; // template, copied onto the sword at the first touch
    Color m_SuccessColor{1.0f}, m_FailColor{1.0f};
    float m_MoveSpeed = 0.0f;
    float m_DistForEnemyAttack = 0.0f; // world x; follows the holder on the walk
    float m_DistForStopMove = 0.0f;    // world x; follows the holder on the walk
    float m_EnemyLeavingDuration = 0.0f;
    AnimationCurve m_EnemyLeavingCurve;
    std::vector<Ref<GameObject>> m_EnemiesList; // kinds
    float m_DistBetweenEnemies = 0.0f;
    int32_t m_EnemyNb = 1;
    float m_AttackAnimDuration = 0.0f;
    Vector3 m_EnemySpawnPos{0.0f};
    float m_TimeBeforeNewEnemy = 0.0f;
    float m_SwordDistToParent = 0.0f;
    Ref<TrySlicing> m_SwordParent;
    Vector3 m_InputCenter{0.0f};
    Vector3 m_InputRect{0.0f}; // the box's size; its x too bounds the point (see OnMove)
    float m_MoveSwordSpeed = 0.0f;
    Vector3 m_TargetPos{0.0f};
    float m_RotToleranceDistance = 0.0f;
    float m_RotLerpFactor = 0.0f;

    Ref<EndSwordView> m_EndView;
    Ref<MetalObject_Container> m_Sword;
    Ref<Transform> m_Transform; // the holder's
    float m_Score = 1.0f;
    int m_NbFailed = 0;
    float m_SwordAngle = 0.0f;
    float m_TargetSwordAngle = 0.0f;
    Vector2 m_OrientationPos{0.0f};
    Vector2 m_LastOrientationPos{0.0f};
    bool m_HasSliced = false;
    bool m_SwordGoingToRight = false;
    bool m_IsPlaying = false;
    bool m_TutoVisible = true;
    bool m_StopMove = false;
    std::vector<Ref<GameObject>> m_Enemies; // the row, in spawn order
    std::vector<Ref<GameObject>> m_CutEnemies;

    void Awake() override;
    void Start() override;
    void Update() override;
    void CheckLoaded(const LoadContext& _Context) const override;

    void OnStartMove(const Vector3& _Pos) override;
    void OnMove(const Vector3& _Offset) override;
    void OnEndMove(const Vector3& _Pos) override {}

    // 1 - failed / enemies; 1 without enemies.
    float GetScore() const;
    ScoredPhase GetScoredPhase() const override { return ScoredPhase::SWORD_END; }
    float GetPhaseScore() const override { return GetScore(); }
    std::shared_ptr<const Sprite> GetEndPicto() const override { return m_EndPicto; }

    // The slicer's answer to a cut the sword asked for.
    void OnEndSlicing(const SliceResult& _Result);

private:
    void OnGamePhaseChanged(GamePhase _OldPhase, GamePhase _NewPhase);
    void AimHolder();
    bool IsCut(const Ref<GameObject>& _Enemy) const;
    Sequence Move();
    Sequence EnemySpawning();
    Sequence MoveEnemy(Ref<GameObject> _Enemy, int _Index);
    Sequence LeaveScreen(Ref<GameObject> _Enemy);
    Sequence DestroyEnemy(Ref<GameObject> _Negative, Ref<GameObject> _Positive);
    Ref<GameManager> m_GameManager;
    Ref<MainCamera> m_MainCamera;
    EventSubscription m_PhaseSubscription;
};

} // namespace Game
