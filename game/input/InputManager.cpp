/*
 * Turns the left mouse button's state into touch events on each update; m_IsTouching holds back
 * hold and release events until a press has been seen.
 */
#include "game/input/InputManager.h"
#include "platform/assets/Fields.h"
#include "platform/input/Input.h"

namespace Game {

FORGE_DEFINE_TYPE(InputManager)

void InputManager::DeclareFields(Fields<InputManager>&) {}

Vector3 InputManager::touchPosition()
{
    m_TouchPosition = Input::MousePosition();
    return m_TouchPosition;
}

void InputManager::Update()
{
    // A press doesn't return early: the same update goes on to the second test and can raise
    // OnTouch or OnTouchUp as well.
    if (Input::GetMouseButtonDown(0)) {
        m_IsTouching = true;
        OnTouchDown.Invoke();
    } else if (!m_IsTouching) {
        return;
    }
    if (Input::GetMouseButtonUp(0)) {
        m_IsTouching = false;
        OnTouchUp.Invoke();
    } else if (Input::GetMouseButton(0)) {
        OnTouch.Invoke();
    }
}

} // namespace Game
