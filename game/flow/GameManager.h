#pragma once
// GameManager: the central game controller. At creation it selects the level to play from the
// saved progress; each phase controller reports the end of its phase to one of the entry points
// below, which chooses the next phase from the level's flags. At the end of a level it collects
// the phase scores and awards the currency.

#include "game/core/EngineNames.h"
#include "game/core/SingletonMB.h"
#include "game/data/LevelData.h"
#include "game/fsm/GamePhase.h"
#include "game/fsm/PhaseController.h"
#include "game/fsm/PhaseScore.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Object.h"
#include "platform/core/TypeInfo.h"
#include "platform/math/AnimationCurve.h"
#include "platform/math/MathTypes.h"
#include "platform/services/Haptics.h"

#include <memory>
#include <utility>
#include <vector>

namespace Game {

class CurrencyView;
class FSMManager;
class MainMenuView;
class MetalData;
class SaveManager;
class SuccessView;
class ValidationView;

class GameManager : public SingletonMB<GameManager>, public IPhaseController {
    FORGE_OBJECT_TYPE(GameManager, Component)
public:
    // The menu, which the Play button ends through OnStartGame.
    bool RunsPhase(GamePhase _Phase) const override { return _Phase == GamePhase::MENU; }
    static constexpr int c_LevelReward = 50;
    // Levels skipped when the game cycles after the last one.
    static constexpr int c_WrapSkippedLevels = 5;

    Vector3 m_ToolSpot{0.0f};
    float m_Threshold = 0.0f;
    AnimationCurve m_ReturnCurve;

    Ref<FSMManager> m_FSMManager;
    Ref<SaveManager> m_SaveManager;
    Ref<CurrencyView> m_CurrencyView;
    Ref<MainMenuView> m_MainMenuView;
    Ref<ValidationView> m_ValidationView;
    std::vector<std::shared_ptr<const LevelData>> m_Levels;
    int m_CurrentLevelIndex = 0;
    std::shared_ptr<const LevelData> m_CurrentLevel;
    std::vector<std::shared_ptr<const MetalData>> m_Metals;
    bool m_IsTutorial = false;
    bool m_IsBorderingTutorial = false;
    float m_Score = 0.0f;

    void Awake() override;
    void Update() override;

    int GetCurrentLevelIndex() const { return m_CurrentLevelIndex; }
    const LevelData& GetCurrentLevel() const { return *m_CurrentLevel; }
    std::shared_ptr<const MetalData> GetMetalData() const { return m_Metals.back(); }
    std::shared_ptr<const MetalData> GetMetalData(int _Index) const { return m_Metals.at(static_cast<size_t>(_Index)); }
    void SetMetalData(int _Index, std::shared_ptr<const MetalData> _MetalData) { m_Metals.at(static_cast<size_t>(_Index)) = std::move(_MetalData); }
    bool IsTutorial() const { return m_IsTutorial; }
    bool IsBorderingTutorial() const { return m_IsBorderingTutorial; }
    Vector3 GetCameraEndPos() const { return m_CurrentLevel->m_CameraPos; }
    Vector3 GetCameraEndRot() const { return m_CurrentLevel->m_CameraRot; }
    float GetSoakingDepth() const { return m_CurrentLevel->m_SoakingDepth; }
    float GetScore() const { return m_Score; }
    // Plays the pattern only while vibration is on.
    void DoHaptic(HapticType _Type);

    void OnStartGame();
    void OnPouringDone();
    void OnSoakingDone();
    void OnPassiveDone();
    void OnForgingDone();
    void OnObjectTransitionDone();
    void OnCuttingDone();
    void OnBorderingDone();
    void OnPreValidateDone(GamePhase _PreviousPhase);
    void OnEndTransitionDone();
    void OnSuccess();
    void OnFailure(float _Score);

private:
    void SelectLevel();
    void OnGamePhaseChanged(GamePhase _OldPhase, GamePhase _NewPhase);
    bool HasScoredPhase(ScoredPhase _Phase) const;
    EventSubscription m_PhaseSubscription;
};

} // namespace Game
