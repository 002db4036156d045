#pragma once
// SoakingManager: runs the SOAKING phase, the quench. The tank is set up when the level's
// pouring starts. At SOAKING the hot cast hangs over the water, steaming; the first touch dips
// it in, the steam boils up and the gauge fills over three seconds; letting go lifts it out,
// and the gauge's band at that moment gives the score and a message, after which the game
// moves on (GameManager::OnSoakingDone). The tank and the effects are cleared when forging or
// cutting starts.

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
#include "platform/services/Audio.h"

#include <memory>

namespace Engine {
class GameObject;
class LoadContext;
class ParticleSystem;
class Sprite;
class Transform;
} // namespace Engine

namespace Game {

class LevelData;
class GameManager;
class InputManager;
class MetalObject_Container;
class RoundGaugeView;
class SoakingView;

class SoakingManager : public SingletonMB<SoakingManager>, public IPhaseScore {
    FORGE_OBJECT_TYPE(SoakingManager, Component)
public:
    // The gauge fills in three seconds, with a light tick at most every fifth of a second.
    static constexpr float c_GaugeDuration = 3.0f;
    static constexpr float c_HapticInterval = 0.2f;
    // A gauge band's score over this is the phase score.
    static constexpr float c_StepScoreScale = 25.0f;

    std::shared_ptr<const Sprite> m_EndPicto;
    Ref<GameObject> m_BucketPrefab;
    Vector3 m_BucketPos{0.0f};
    Vector3 m_BucketRot{0.0f};
    float m_LoweringDuation = 1.0f; // one lowering or raising, seconds
    AnimationCurve m_LoweringCurve;
    Ref<ParticleSystem> m_ObjectFX; // steam off the cast's surface
    Ref<ParticleSystem> m_SmokeFX;  // steam over the tank
    Vector3 m_SmokeFXPosition{0.0f};
    Vector3 m_SmokeFXRotation{0.0f};
    Ref<ParticleSystem> m_WaterFX;  // the splash
    Vector3 m_WaterFXPosition{0.0f};
    Vector3 m_WaterFXRotation{0.0f};

    float m_Score = 0.0f;
    Ref<MetalObject_Container> m_MetalContainer;
    Ref<Transform> m_MetalContainerTr;
    Ref<GameObject> m_Bucket;
    Ref<GameManager> m_GameManager;
    Ref<InputManager> m_InputManager;
    Ref<RoundGaugeView> m_GaugeView;
    Ref<SoakingView> m_SoakingView;
    Vector3 m_StartPosition{0.0f};
    bool m_IsPlaying = false;
    bool m_IsDipping = false; // a dip has started; stays set
    float m_LowestXPos = -9.0f; // the lowered cast's height below its start
    float m_HapticTime = 0.0f;
    SoundLoop m_BubbleSound; // from the cast meeting the water to the release
    Ref<ParticleSystem> m_ObjectFXInstance;
    Ref<ParticleSystem> m_SmokeFXInstance;

    // Once every screen is up (the screen picks its gauge skin when it is made).
    // How deep the level dips its cast.
    static void CheckLevel(const LoadContext& _Context, const LevelData& _Level);

    void Start() override;

    // Touch handlers.
    void Dip();
    void EndDipping();
    void NextPhase();
    float GetScore() const { return m_Score; }

    ScoredPhase GetScoredPhase() const override { return ScoredPhase::SOAKING; }
    float GetPhaseScore() const override { return m_Score; }
    std::shared_ptr<const Sprite> GetEndPicto() const override { return m_EndPicto; }

private:
    void OnGamePhaseChanged(GamePhase _OldPhase, GamePhase _NewPhase);
    void OnSoakingStarted();
    void ClearTank();
    void MakeObjectSteam();
    Sequence MoveContainer(Vector3 _Target);
    Sequence FillGauge();
    void UnsubscribeTouches();
    EventSubscription m_PhaseSubscription;
    EventSubscription m_TouchSubscription;
    EventSubscription m_TouchUpSubscription;
};

} // namespace Game
