#pragma once
// Button: reacts to the pointer through the interface's event system (UiSystem).
//   m_OnPress    the pointer went down on it
//   m_OnRelease  the pointer that pressed it went up, wherever it is then (a press always
//                ends with a release while the button stays active, so holds end cleanly)
//   m_OnClick    a tap: pressed and released on it, and still interactable at the release
// A button is hit through any raycast-target graphic on its object or below it (the
// topmost one under the pointer decides). It does not react while its own m_Interactable is
// off, while a canvas group above forbids interaction, or while it is disabled or inactive.
// With COLOR_TINT its target graphic (default: a graphic on its own object) is tinted with
// m_PressedColor while held and m_DisabledColor while its own m_Interactable is off, fading
// over m_FadeDuration seconds. m_PressSound names a sound of the sound bank that a taken press
// plays (none when empty). Handlers subscribe in code (m_OnClick.Subscribe(...)).

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/math/MathTypes.h"

#include <string>

namespace Engine {

class Graphic;

enum class ButtonTransition { NONE, COLOR_TINT };
FORGE_ENUM_NAMES(ButtonTransition, NONE, COLOR_TINT)

class Button : public Component {
    FORGE_OBJECT_TYPE(Button, Component)
public:
    Button() = default;

    // Whether a press now would be taken: own switch, groups above, active and enabled.
    bool IsInteractable() const;
    bool IsPressed() const { return m_Pressed; }
    // The graphic the tint goes to.
    Graphic* GetTargetGraphic() const;

    // From the event system.
    void HandlePointerDown();
    void HandlePointerUp(bool _ReleasedOnThis);

    void Awake() override;
    void OnDisable() override;
    void Update() override;

    bool m_Interactable = true;
    ButtonTransition m_Transition = ButtonTransition::COLOR_TINT;
    Ref<Graphic> m_TargetGraphic;
    Color m_NormalColor = ColorWhite;
    Color m_PressedColor{0.78f, 0.78f, 0.78f, 1.0f};
    Color m_DisabledColor{0.78f, 0.78f, 0.78f, 0.5f};
    float m_FadeDuration = 0.1f;
    std::string m_PressSound;

    Event<> m_OnClick;
    Event<> m_OnPress;
    Event<> m_OnRelease;

private:
    void Notify(const Event<>& _Event, const char* _What);
    Color TargetTint() const;
    void ApplyTint(bool _Instant);

    bool m_Pressed = false;
    Color m_Tint = ColorWhite;
    Color m_TintFrom = ColorWhite;
    Color m_TintTo = ColorWhite;
    float m_TintTime = 0.0f;
};

} // namespace Engine
