#pragma once
// ResultView: what the two result screens share. A caption naming the level just played
// ("LEVEL n" and the outcome on a second line) and a continue button that reloads the game
// scene to play on. A result screen is shown in its phase and left up until the scene reloads;
// its continue button ends the level, so it runs that phase.

#include "game/core/EngineNames.h"
#include "game/fsm/GamePhase.h"
#include "game/fsm/PhaseController.h"
#include "game/screens/View.h"
#include "platform/core/Event.h"
#include "platform/core/Object.h"
#include "platform/core/TypeInfo.h"

namespace Engine {
class Button;
class Text;
} // namespace Engine

namespace Game {

class ResultView : public ViewBase, public IPhaseController {
    FORGE_OBJECT_TYPE(ResultView, ViewBase)
public:
    Ref<Text> m_LevelText;
    Ref<Button> m_ContinueButton;

    void Awake() override;
    bool HidesOnLeaving(GamePhase) const override { return false; }
    bool RunsPhase(GamePhase _Phase) const override { return ShowsIn(_Phase); }
    void ShowInPhase(GamePhase, int32_t _LevelIndex) override { Show(_LevelIndex); }
    using ViewBase::Show;
    void Show(int _LevelIndex);
    void OnContinueButton();

protected:
    // The caption's second line.
    virtual const char* GetOutcome() const = 0;
    // The sound bank's sting played when the screen comes up.
    virtual const char* GetSting() const = 0;

private:
    EventSubscription m_ContinueSubscription;
};

} // namespace Game
