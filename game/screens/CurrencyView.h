/*
 * UIBinding asks both answers on a phase change: entering MENU shows the counter, and since
 * leaving a phase is answered with false, the counter stays up through the phases that follow.
 */
#pragma once
// The currency counter. Never hidden once shown.

#include "game/core/EngineNames.h"
#include "game/fsm/GamePhase.h"
#include "game/screens/View.h"
#include "platform/core/Object.h"
#include "platform/core/TypeInfo.h"

namespace Engine {
class Text;
} // namespace Engine

namespace Game {

class CurrencyView : public View<CurrencyView> {
    FORGE_OBJECT_TYPE(CurrencyView, ViewBase)
public:
    Ref<Text> m_Currency;

    bool ShowsIn(GamePhase _Phase) const override { return _Phase == GamePhase::MENU; }
    bool HidesOnLeaving(GamePhase) const override { return false; }
    void SetCurrency(int _Currency);
};

} // namespace Game
