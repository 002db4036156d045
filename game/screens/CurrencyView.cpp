/*
 * Shows an amount of currency as plain decimal digits, replacing the label's whole text on each
 * call.
 */
#include "game/screens/CurrencyView.h"
#include "platform/assets/Fields.h"
#include "platform/ui/Text.h"

namespace Game {

FORGE_DEFINE_TYPE(CurrencyView)

void CurrencyView::DeclareFields(Fields<CurrencyView>& _Fields) { _Fields.Add("m_Currency", &CurrencyView::m_Currency); }

void CurrencyView::SetCurrency(int _Currency) { m_Currency->m_Text = std::to_string(_Currency); }

} // namespace Game
