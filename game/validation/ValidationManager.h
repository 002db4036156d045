#pragma once
// ValidationManager: runs PRE_VALIDATION and VALIDATION. After forging, and again after the
// last of cutting and bordering, it averages the scores of the phases just played and hands the
// average to the object's container, which passes the level on when it is above the pass
// threshold and otherwise presents the object with its precision and fails the level. On
// SUCCESS the finished object spins in front of the camera (not for keys, which stay in the
// chest). A failed check tells the failure screen the phases it judged, so that the screen can
// name the weakest.

#include "game/core/EngineNames.h"
#include "game/core/SingletonMB.h"
#include "game/fsm/GamePhase.h"
#include "game/fsm/PhaseController.h"
#include "game/fsm/PhaseScore.h"
#include "game/object/MetalObject_Container.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Object.h"
#include "platform/core/Sequence.h"
#include "platform/core/TypeInfo.h"
#include "platform/math/AnimationCurve.h"

#include <optional>
#include <utility>
#include <vector>

namespace Engine {
class LoadContext;
} // namespace Engine

namespace Game {

class LevelData;
class GameManager;
class PassiveManager;
class ValidationView;

class ValidationManager : public SingletonMB<ValidationManager>, public IPhaseController, public IPrecisionDisplay {
    FORGE_OBJECT_TYPE(ValidationManager, Component)
public:
    bool RunsPhase(GamePhase _Phase) const override { return _Phase == GamePhase::PRE_VALIDATION || _Phase == GamePhase::VALIDATION; }

    float m_RotationDuration = 1.0f;      // one turn of the success spin, seconds
    float m_PrecisionAnimDuration = 1.0f; // the bar's fill for a score of 1, seconds
    AnimationCurve m_PrecisionCurve;

    Ref<GameManager> m_GameManager;
    Ref<PassiveManager> m_PassiveManager;
    Ref<ValidationView> m_ValidationView;

    // Where a failed validation presents the object.
    static void CheckLevel(const LoadContext& _Context, const LevelData& _Level);

    void Awake() override;

    // The phases judged when _OldPhase asked for PRE_VALIDATION, with their scores: soaking and
    // forging after FORGE, else soaking (when the level does not forge), bordering and cutting;
    // empty when the level has none of them to judge.
    std::vector<std::pair<ScoredPhase, float>> GetJudgedPhases(GamePhase _OldPhase) const;
    // Their average; none when nothing is judged.
    std::optional<float> GetValidationScore(GamePhase _OldPhase) const;
    float PlayPrecision(float _Precision) override;

private:
    void OnGamePhaseChanged(GamePhase _OldPhase, GamePhase _NewPhase);
    // The phase's score; a phase of the level that no controller scores counts as 0.
    float ScoreOf(ScoredPhase _Phase) const;
    static std::optional<float> Average(const std::vector<std::pair<ScoredPhase, float>>& _Judged);
    Sequence PrecisionAnimation(float _Duration, float _Precision);
    std::vector<std::pair<ScoredPhase, float>> m_JudgedPhases; // by the last check
    EventSubscription m_PhaseSubscription;
};

} // namespace Game
