#pragma once
// The failure screen: "LEVEL n\nFAILED", what let the object down and what would have helped, and
// the button that plays the level again. The check that failed tells the screen the phases it
// judged; the screen names the weakest of them, with its score, in words from its data. Failed
// without a check (a development key), it says only its general advice.

#include "game/core/EngineNames.h"
#include "game/fsm/GamePhase.h"
#include "game/fsm/PhaseScore.h"
#include "game/screens/ResultView.h"
#include "game/screens/View.h"
#include "platform/core/TypeInfo.h"

#include <string>
#include <utility>
#include <vector>

namespace Game {

class FailureView : public View<FailureView, ResultView> {
    FORGE_OBJECT_TYPE(FailureView, ResultView)
public:
    // What the screen says when a phase was the weakest of a failed check. "{percent}" in the
    // title stands for the phase's score in whole percent.
    class PhaseHint {
        FORGE_RECORD_TYPE(PhaseHint)
    public:
        ScoredPhase m_Phase = ScoredPhase::SOAKING;
        std::string m_Title;
        std::string m_Advice;
    };

    Ref<Text> m_TitleText;       // the weakest phase and its score
    Ref<Text> m_AdviceText;      // what would have helped
    std::string m_DefaultAdvice; // without a failed check to name a phase
    std::vector<PhaseHint> m_PhaseHints;

    void Awake() override;
    bool ShowsIn(GamePhase _Phase) const override { return _Phase == GamePhase::FAILURE; }

    // The phases the failed check judged and their scores, 0..1, in the order it judged them: the
    // lowest (the first of equals) is named. A phase the data has no words for gets the general
    // advice, and an error line names it.
    void SetJudgedPhases(const std::vector<std::pair<ScoredPhase, float>>& _Scores);

protected:
    const char* GetOutcome() const override { return "FAILED"; }
    const char* GetSting() const override { return "FailureSting"; }

private:
    void ShowDefault();
};

} // namespace Game
