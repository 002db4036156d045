/*
 * Turns pointer calls into press, release and click events, and fades a graphic's tint to match
 * the button's state. HandlePointerDown sets m_Pressed, which HandlePointerUp needs to find set
 * before it reports anything. The events fire straight from those calls, while the tint follows in
 * Update by comparing the wanted colour with the current fade's goal.
 */
#include "platform/ui/Button.h"
#include "platform/assets/Fields.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/services/Audio.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"

#include <algorithm>

namespace Engine {

FORGE_DEFINE_TYPE(Button)

void Button::DeclareFields(Fields<Button>& _Fields)
{
    _Fields.Add("m_Interactable", &Button::m_Interactable);
    _Fields.Add("m_Transition", &Button::m_Transition);
    _Fields.Add("m_TargetGraphic", &Button::m_TargetGraphic);
    _Fields.Add("m_NormalColor", &Button::m_NormalColor);
    _Fields.Add("m_PressedColor", &Button::m_PressedColor);
    _Fields.Add("m_DisabledColor", &Button::m_DisabledColor);
    _Fields.Add("m_FadeDuration", &Button::m_FadeDuration);
    _Fields.Add("m_PressSound", &Button::m_PressSound);
}

bool Button::IsInteractable() const
{
    return m_Interactable && IsActiveAndEnabled() && GroupState::Of(*GetGameObject()).interactable;
}

Graphic* Button::GetTargetGraphic() const
{
    if (Graphic* target = m_TargetGraphic.Get()) return target;
    return GetGameObject()->GetComponent<Graphic>();
}

void Button::Awake()
{
    // Start, goal and current tint are set together so that the button appears in its right colour
    // instead of fading in from white.
    m_Tint = m_TintFrom = m_TintTo = TargetTint();
    ApplyTint(true);
}

// Each event is guarded separately, so an ordinary exception from a release handler does not keep
// the click from being sent. An AssetError does pass through to the caller.
void Button::Notify(const Event<>& _Event, const char* _What)
{
    // As with the other hooks, a failing handler is logged and the frame goes on.
    try {
        _Event.Invoke();
    } catch (const AssetError&) {
        throw;
    } catch (const std::exception& error) {
        ReportComponentError(*this, _What, error);
    }
}

void Button::HandlePointerDown()
{
    if (!IsInteractable()) return;
    m_Pressed = true;
    // At the press, not the release: a tap is heard as the finger lands.
    if (!m_PressSound.empty()) Audio::Play(m_PressSound);
    Notify(m_OnPress, "m_OnPress");
}

void Button::HandlePointerUp(bool _ReleasedOnThis)
{
    if (!m_Pressed) return;
    // Cleared before the handlers run, so they already see the button as unpressed.
    m_Pressed = false;
    Notify(m_OnRelease, "m_OnRelease");
    // Interactability is asked after the release handlers, so one that switches the button off
    // also prevents the click.
    if (_ReleasedOnThis && IsInteractable()) Notify(m_OnClick, "m_OnClick");
}

void Button::OnDisable()
{
    // A button that goes away mid-press hears no release, and starts unpressed when it is back.
    m_Pressed = false;
    m_Tint = m_TintFrom = m_TintTo = TargetTint();
    ApplyTint(true);
}

Color Button::TargetTint() const
{
    if (m_Transition == ButtonTransition::NONE) return ColorWhite;
    // Only the button's own switch counts here; a canvas group that forbids interaction does not
    // change the colour.
    if (!m_Interactable) return m_DisabledColor;
    return m_Pressed ? m_PressedColor : m_NormalColor;
}

void Button::Update() { ApplyTint(false); }

void Button::ApplyTint(bool _Instant)
{
    const Color target = TargetTint();
    if (target != m_TintTo) {
        // A new fade starts from the tint now shown, so a change halfway does not jump. Going from
        // 1.0 to 0.78 over 0.1 seconds, a release after 0.05 seconds fades back from 0.89.
        m_TintFrom = m_Tint;
        m_TintTo = target;
        m_TintTime = 0.0f;
    }
    if (_Instant || m_FadeDuration <= 0.0f) {
        m_Tint = m_TintTo;
    } else {
        m_TintTime += Time::DeltaTime();
        // The time keeps growing after the fade has ended; the clamp holds the tint at its goal.
        m_Tint = glm::mix(m_TintFrom, m_TintTo, std::clamp(m_TintTime / m_FadeDuration, 0.0f, 1.0f));
    }
    if (Graphic* graphic = GetTargetGraphic(); graphic && m_Transition == ButtonTransition::COLOR_TINT) graphic->SetTintColor(m_Tint);
}

} // namespace Engine
