#pragma once
// The failure screen: "LEVEL n\nFAILED" and the button that plays the level again.

#include "game/screens/ResultView.h"

namespace Game {

class FailureView : public View<FailureView, ResultView> {
    FORGE_OBJECT_TYPE(FailureView, ResultView)
public:
    bool ShowsIn(GamePhase _Phase) const override { return _Phase == GamePhase::FAILURE; }

protected:
    const char* GetOutcome() const override { return "FAILED"; }
    const char* GetSting() const override { return "FailureSting"; }
};

} // namespace Game
