#pragma once
// The success screen: "LEVEL n\nCOMPLETED", the level's bar and one icon per scored phase.

#include "game/fsm/PhaseController.h"
#include "game/screens/BarSystem.h"
#include "game/screens/PictoSystem.h"
#include "game/screens/View.h"
#include "platform/ui/Button.h"

namespace Game {

class SuccessView : public View<SuccessView>, public IPhaseController {
    FORGE_OBJECT_TYPE(SuccessView, ViewBase)
public:
    Ref<Text> m_LevelText;
    Ref<PictoSystem> m_PictoSystem;
    Ref<BarSystem> m_BarSystem;
    Ref<Button> m_ContinueButton;

    void Awake() override;
    void OnDestroy() override;
    void SetSuccessData(float _MaxPercent, const std::vector<float>& _Percents, const std::vector<std::shared_ptr<const Sprite>>& _Pictos);
    // Shown at SUCCESS and left up until the scene reloads.
    bool ShowsIn(GamePhase _Phase) const override { return _Phase == GamePhase::SUCCESS; }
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
