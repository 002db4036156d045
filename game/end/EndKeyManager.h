#pragma once
// EndKeyManager: runs the END_KEY challenge. The chest stands in the workshop from the menu on;
// in the challenge the finished key is drawn in front of the lock (the front camera, layer
// "Front"), the player drags to slide it along world z and lets go to try it. In the winning
// depth band the key turns through 405 degrees, the chest opens and the camera glides to a
// closing view before the level is won; elsewhere it jiggles, is pulled back and the score drops
// by m_FailPenalty. The player may try as often as needed.
//
// A try runs to its end before the key listens again: drags and releases during a try (and
// after the chest is unlocked) are ignored, so a won chest cannot be won twice.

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

namespace Engine {
class LoadContext;
class Sprite;
class Transform;
} // namespace Engine

namespace Game {

class Chest;
class EndKeyView;
class GameManager;
class LevelData;
class MainCamera;
class MetalObject_Container;

class EndKeyManager : public SingletonMB<EndKeyManager>, public IPhaseScore, public CustomPackages::IPositionController {
    FORGE_OBJECT_TYPE(EndKeyManager, Component)
public:
    std::shared_ptr<const Sprite> m_EndPicto;
    float m_FailPenalty = 0.1f;
    Ref<Chest> m_ChestPrefab;
    Vector3 m_ChestPosition{0.0f};
    float m_ShakingMagnitude = 0.0f;
    float m_ShakingDuration = 0.0f;
    AnimationCurve m_ShakingCurve;
    Vector2 m_KeyZRange{0.0f};    // allowed world z; min is where a failed key is pulled back to
    Vector2 m_KeyZWinRange{0.0f}; // world z band, bounds included, in which a try succeeds
    float m_Speed = 0.0f;
    float m_EndTransitionDuration = 0.0f;
    Vector3 m_EndCameraPos{0.0f};
    Vector3 m_EndCameraRot{0.0f};
    float m_EndCameraFOV = 60.0f;
    AnimationCurve m_EndCurve;
    float m_RotateKeyDuration = 0.0f;
    float m_FailRotateKeyDuration = 0.0f;
    AnimationCurve m_RotateKeyCurve;
    float m_RemoveKeyDuration = 0.0f;
    AnimationCurve m_RemoveKeyCurve;

    float m_Score = 1.0f;
    bool m_RotateDone = true;
    Ref<Transform> m_Transform; // the key's
    std::shared_ptr<const LevelData> m_LevelData;
    Ref<Chest> m_Chest;
    Ref<GameManager> m_GameManager;
    Ref<MainCamera> m_MainCamera;
    Ref<EndKeyView> m_EndView;
    Ref<MetalObject_Container> m_Key;
    bool m_IsPlaying = false;
    bool m_TutoVisible = true;
    bool m_TryRunning = false; // a try is being played out
    bool m_Unlocked = false;   // the chest has been opened

    // A key level's lock shape in the chest and the key's exact shape shown in it.
    static void CheckLevel(const LoadContext& _Context, const LevelData& _Level);

    void Awake() override;

    void OnStartMove(const Vector3& _Pos) override;
    void OnMove(const Vector3& _Offset) override;
    void OnEndMove(const Vector3& _Pos) override;

    void TryToUnlock();
    bool IsChestUnlocked() const;
    void HideTuto();

    // The larger of m_Score and 0.
    float GetScore() const;
    ScoredPhase GetScoredPhase() const override { return ScoredPhase::KEY_END; }
    float GetPhaseScore() const override { return GetScore(); }
    std::shared_ptr<const Sprite> GetEndPicto() const override { return m_EndPicto; }

private:
    void OnGamePhaseChanged(GamePhase _OldPhase, GamePhase _NewPhase);
    void OnKeyChallenge();
    bool TakesInput() const { return m_IsPlaying && !m_TryRunning && !m_Unlocked; }
    Sequence ChestUnlocked();
    Sequence FailedToUnlock();
    Sequence RotateKey(float _ToRot, float _Duration);
    Sequence Shaking();
    Sequence CameraTransition();
    int m_KeyLayer = 0; // the key's layer before it was brought to the front
    EventSubscription m_PhaseSubscription;
};

} // namespace Game
