#pragma once
// PouringManager: runs the POURING phase. It places the level's mould, brings the pot over it,
// lets the player choose a metal and hold a button to pour, and turns each pour into a puddle
// that spreads in the mould, one plate thickness above the last. The player may empty the mould
// and start over at any time. After the last puddle has spread the pot leaves, the puddles are
// lifted out of sight and the game moves on (GameManager::OnPouringDone).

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
#include "platform/services/Audio.h"

#include <memory>
#include <vector>

namespace Engine {
class GameObject;
class LoadContext;
} // namespace Engine

namespace Game {

class FSMManager;
class FXManager;
class GameManager;
class LevelData;
class MetalData;
class PouringEmitter;
class PouringMould;
class PouringView;
class SpreadOutMesh;

class PouringManager : public SingletonMB<PouringManager>, public IPhaseController {
    FORGE_OBJECT_TYPE(PouringManager, Component)
public:
    bool RunsPhase(GamePhase _Phase) const override { return _Phase == GamePhase::POURING; }
    // Seconds between two haptic ticks while metal flows.
    static constexpr float c_HapticInterval = 0.2f;

    Vector3 m_Spot{0.0f}; // the pot comes here, the mould the level's offset above it
    Ref<PouringEmitter> m_EmitterPrefab;
    Ref<SpreadOutMesh> m_SpreadOutPrefab;
    float m_SpreadOutUpDuration = 0.0f;
    float m_SpreadOutUpHeight = 0.0f;
    AnimationCurve m_SpreadOutUpCurve;

    Ref<FSMManager> m_FSMManager;
    Ref<GameManager> m_GameManager;
    Ref<FXManager> m_FXManager;
    Ref<PouringView> m_PouringView;
    Ref<PouringMould> m_Mould;
    Ref<PouringEmitter> m_Emitter;
    Ref<SpreadOutMesh> m_CurrentSpread;
    std::vector<Ref<SpreadOutMesh>> m_Spreads; // since the phase began or the mould was emptied
    std::shared_ptr<const LevelData> m_CurrentLevel;
    bool m_IsPlayingHaptics = false;
    float m_HapticTime = 0.0f;
    SoundLoop m_StreamSound; // from the press of the pour button to its release
    bool m_IsTutorial = false;
    int m_StepIndex = 0;
    float m_StepHeight = 0.0f;
    std::vector<std::shared_ptr<const MetalData>> m_RawMetals; // every metal, shuffled once
    std::vector<std::shared_ptr<const MetalData>> m_Metals;    // still available; the first is preselected
    bool m_IsPlaying = false;                                  // the pot has arrived
    bool m_IsMetalChosen = false;
    Ref<GameObject> m_SpreadContainer;
    std::shared_ptr<const MetalData> m_SelectedMetal;

    // The level fields pouring reads: the pours (each takes another metal) and the mould.
    static void CheckLevel(const LoadContext& _Context, const LevelData& _Level);

    void Awake() override;
    void Update() override;

    // From the screen.
    void OnPlayPouring();
    void OnStopPouring();
    void SelectMetal(std::shared_ptr<const MetalData> _MetalData);
    void OnTrash();

    // Completions of the pot, the stream and the puddles.
    void OnAppearDone();
    void OnPlayPouringEnded();
    void OnStopPouringEnded();
    void OnPouringDone();
    void OnDisappearDone();

private:
    void OnGamePhaseChanged(GamePhase _OldPhase, GamePhase _NewPhase);
    void OnMenu();
    void OnPouringStarted();
    void RegisterMetals();
    void ShowTutorialStart();
    Sequence LiftSpreads();
    EventSubscription m_PhaseSubscription;
};

} // namespace Game
