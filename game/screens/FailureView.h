#pragma once
// The failure screen: "LEVEL n\nFAILED" and the button that plays the level again.

#include "game/fsm/PhaseController.h"
#include "game/screens/View.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace Game {

class FailureView : public View<FailureView>, public IPhaseController {
    FORGE_OBJECT_TYPE(FailureView, ViewBase)
public:
    Ref<Text> m_LevelText;
    Ref<Button> m_ContinueButton;

    void Awake() override;
    void OnDestroy() override;
    // Shown at FAILURE and left up until the scene reloads.
    bool ShowsIn(GamePhase _Phase) const override { return _Phase == GamePhase::FAILURE; }
    bool HidesOnLeaving(GamePhase) const override { return false; }
    // Its continue button ends the level.
    bool RunsPhase(GamePhase _Phase) const override { return ShowsIn(_Phase); }
    void ShowInPhase(GamePhase, int32_t _LevelIndex) override { Show(_LevelIndex); }
    using ViewBase::Show;
    void Show(int _LevelIndex);
    void OnContinueButton();

private:
    EventToken m_ContinueToken = 0;
};

} // namespace Game
