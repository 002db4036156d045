/*
 * Adds the SUCCESS phase, the caption's word and the sting to what ResultView does, and holds the
 * bar and the icon row. UIBinding brings the screen up through ShowsIn and ShowInPhase; the scores
 * arrive separately through SetSuccessData.
 */
#pragma once
// The success screen: "LEVEL n\nCOMPLETED", the level's bar and one icon per scored phase.

#include "game/core/EngineNames.h"
#include "game/fsm/GamePhase.h"
#include "game/screens/ResultView.h"
#include "game/screens/View.h"
#include "platform/core/Object.h"
#include "platform/core/TypeInfo.h"

#include <memory>
#include <vector>

namespace Engine {
class Sprite;
} // namespace Engine

namespace Game {

class BarSystem;
class PictoSystem;

class SuccessView : public View<SuccessView, ResultView> {
    FORGE_OBJECT_TYPE(SuccessView, ResultView)
public:
    Ref<PictoSystem> m_PictoSystem;
    Ref<BarSystem> m_BarSystem;

    // _Percents and _Pictos are matched by position and need equal lengths, or no icon is made.
    void SetSuccessData(float _MaxPercent, const std::vector<float>& _Percents, const std::vector<std::shared_ptr<const Sprite>>& _Pictos);
    bool ShowsIn(GamePhase _Phase) const override { return _Phase == GamePhase::SUCCESS; }

protected:
    const char* GetOutcome() const override { return "COMPLETED"; }
    const char* GetSting() const override { return "SuccessSting"; }
};

} // namespace Game
