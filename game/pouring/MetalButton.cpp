/*
 * Ties one metal's data to a button on the pouring screen: a tap passes that metal to the
 * PouringView and lights this button's ring. Init has to run before a tap or SetHighlightColor,
 * since both use the view it stores.
 */
#include "game/pouring/MetalButton.h"
#include "game/data/MetalData.h"
#include "game/pouring/PouringView.h"
#include "platform/assets/Fields.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"

namespace Game {

FORGE_DEFINE_TYPE(MetalButton)

void MetalButton::DeclareFields(Fields<MetalButton>& _Fields)
{
    _Fields.Add("m_Selector", &MetalButton::m_Selector);
    _Fields.Add("m_ColorImage", &MetalButton::m_ColorImage);
    _Fields.Add("m_Button", &MetalButton::m_Button);
}

void MetalButton::Awake()
{
    m_ClickSubscription = m_Button->m_OnClick.SubscribeScoped([this] { OnSelect(); });
}

void MetalButton::Init(std::shared_ptr<const MetalData> _MetalData)
{
    m_MetalData = std::move(_MetalData);
    m_PouringView = PouringView::Instance();
    m_ColorImage->m_Color = m_MetalData->m_Color;
}

void MetalButton::EnableButton(bool _Enable) { m_Button->m_Interactable = _Enable; }

void MetalButton::OnSelect()
{
    // The ring is switched on after the view has handled the choice, so it ends up lit whatever
    // SelectMetal does to it.
    m_PouringView->SelectMetal(m_MetalData);
    Select();
}

void MetalButton::Select() { m_Selector->SetEnabled(true); }

void MetalButton::Unselect() { m_Selector->SetEnabled(false); }

void MetalButton::SetHighlightColor()
{
    m_Selector->m_Color = m_PouringView->m_HighlightTutoColor;
    m_Selector->SetEnabled(true);
}

} // namespace Game
