/*
 * Registers the screen classes, the phase binding and the parts placed on the screens with the
 * TypeRegistry.
 */
#include "game/screens/ScreenTypes.h"
#include "game/screens/BarSystem.h"
#include "game/screens/CurrencyView.h"
#include "game/screens/FailureView.h"
#include "game/screens/FeedbackMessage.h"
#include "game/screens/PictoSystem.h"
#include "game/screens/RoundGaugeView.h"
#include "game/screens/SettingsView.h"
#include "game/screens/SuccessView.h"
#include "game/screens/UIBinding.h"
#include "game/screens/UpdatePictoInfo.h"
#include "game/screens/ValidationView.h"

namespace Game {

// The list is explicit, so a new screen or part needs its own line. Record types such as
// FailureView::PhaseHint and the abstract ResultView have none; they are used through the classes
// that hold or derive from them.
void RegisterScreenTypes()
{
    TypeRegistry::Register<UIBinding>();
    TypeRegistry::Register<SettingsView>();
    TypeRegistry::Register<CurrencyView>();
    TypeRegistry::Register<SuccessView>();
    TypeRegistry::Register<FailureView>();
    TypeRegistry::Register<ValidationView>();
    TypeRegistry::Register<BarSystem>();
    TypeRegistry::Register<PictoSystem>();
    TypeRegistry::Register<UpdatePictoInfo>();
    TypeRegistry::Register<RoundGaugeView>();
    TypeRegistry::Register<FeedbackMessage>();
}

} // namespace Game
