#pragma once
// EndShieldManager: runs the END_SHIELD challenge. The finished shield stands before the camera
// and a line of archers in the distance; one attack after another, a random archer looses an
// arrow on a high arc. A tap raises the shield for a while: an attack is countered when a raise
// is under way at some moment of its window (perfect in the window's last moment), failed
// otherwise. An arrow that meets the raised shield sticks in it and shakes it. After the last
// attack (and the raise under way) the level is won; the score is 1 - failed / attacks.

#include "game/core/EngineNames.h"
#include "game/core/SingletonMB.h"
#include "game/fsm/GamePhase.h"
#include "game/fsm/PhaseScore.h"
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
class Sprite;
class Transform;
} // namespace Engine

namespace Game {

class Archer;
class EndShieldView;
class FeedbackMessage;
class GameManager;
class InputManager;
class MetalObject_Container;

class EndShieldManager : public SingletonMB<EndShieldManager>, public IPhaseScore {
    FORGE_OBJECT_TYPE(EndShieldManager, Component)
public:
    class ShieldEnemy {
        FORGE_RECORD_TYPE(ShieldEnemy)
    public:
        Ref<Archer> m_Archer;
        Vector3 m_Pos{0.0f};
    };

    std::shared_ptr<const Sprite> m_EndPicto;
    Ref<FeedbackMessage> m_ShieldMessage; // 0 failed, 1 blocked, 2 blocked in the perfect moment
    Ref<GameObject> m_Enviro;
    Color m_SuccessColor{1.0f}, m_PerfectColor{1.0f}, m_FailColor{1.0f};
    float m_ShakingMagnitude = 0.0f;
    float m_ShakingDuration = 0.0f;
    AnimationCurve m_ShakingCurve;
    std::vector<Ref<Archer>> m_ArcherPrefabs;
    int32_t m_NbEnemy = 0;
    int32_t m_RangeSpawn = 0; // width of the archer line along z
    int32_t m_MaxDepth = 0;   // random extra distance along x
    Vector3 m_EnemyBasePos{0.0f};
    Ref<GameObject> m_Bullet;
    float m_BulletHeight = 0.0f;
    AnimationCurve m_BulletHeightCurve;
    Vector3 m_TargetPos{0.0f};
    int32_t m_NbAttack = 0;
    Ref<GameObject> m_ArrowImpactFX; // optional
    // Optional: the grip, straps and rivets put on the back of the plate as the challenge starts
    // (the side the player looks at), placed in the plate's frame.
    Ref<GameObject> m_ShieldGrip;
    Vector3 m_ArrowFXPosition{0.0f};
    Vector3 m_ArrowFXRotation{0.0f};
    Vector3 m_RaiseShieldValue{0.0f}; // its x is also the line where arrows meet the shield
    Vector3 m_RaiseShieldRotaValue{0.0f};
    float m_TimeRaised = 0.0f;
    float m_MoveShieldDuration = 0.0f;
    AnimationCurve m_MoveShieldCurve;
    float m_TimeBeforeAttack = 0.0f;
    float m_TimeAllowedToCounter = 0.0f; // an attack's window, and the arrow's flight time
    float m_PerfectDuration = 0.0f;
    float m_FlashingDuration = 0.0f;
    float m_FlashingSpeed = 1.0f;
    Color m_ParryColor{1.0f}, m_PerfectParryColor{1.0f};

    Ref<GameManager> m_GameManager;
    Ref<EndShieldView> m_EndView;
    Ref<MetalObject_Container> m_Shield;
    Ref<GameObject> m_Grip; // made from m_ShieldGrip on the shield
    Vector3 m_ShieldOriginalValue{0.0f};
    Quaternion m_RaiseShieldOriginRota = QuaternionIdentity;
    Quaternion m_RaiseShieldGoalRota = QuaternionIdentity;
    std::vector<ShieldEnemy> m_EnemiesList;
    bool m_RaisingShield = false;
    bool m_HasCountered = false;
    bool m_AlreadyRed = false;
    bool m_ShakingDone = true;
    float m_FailNb = 0.0f;
    float m_Score = 1.0f;
    bool m_IsPlaying = false;
    bool m_TutoVisible = true;
    bool m_ShieldMoving = false; // raising or lowering
    int m_BlockedNb = 0;         // arrows that met the raised shield, for the log

    void Awake() override;
    void CheckLoaded(const LoadContext& _Context) const override;

    // 1 - failed / attacks; 1 when there are no attacks to fail.
    float GetScore() const;
    ScoredPhase GetScoredPhase() const override { return ScoredPhase::SHIELD_END; }
    float GetPhaseScore() const override { return GetScore(); }
    std::shared_ptr<const Sprite> GetEndPicto() const override { return m_EndPicto; }

    // A touch anywhere raises the shield, unless a raise is under way.
    void OnTouch();

private:
    void OnGamePhaseChanged(GamePhase _OldPhase, GamePhase _NewPhase);
    void CreateArchers();
    Sequence LaunchAttack();
    Sequence EnemyAttack(ShieldEnemy _Enemy, int _Index);
    Sequence LaunchBullet(ShieldEnemy _Enemy);
    void StickInShield(Transform* _Arrow);
    void PlayArrowImpact();
    Sequence RaiseShield();
    Sequence Shaking();
    Sequence MoveShield(Vector3 _To, Quaternion _ToRota);
    Ref<InputManager> m_InputManager;
    EventSubscription m_PhaseSubscription;
    EventSubscription m_TouchSubscription;
};

} // namespace Game
