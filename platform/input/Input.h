#pragma once
// Input as the engine offers it: one pointer (touch, or the left mouse button) and the keys.
// The backend (window events or an input script) pushes raw events; frame step 1 samples them
// into this frame's state, which game code reads through the Input functions.

#include "platform/math/MathTypes.h"

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace Engine {

enum class KeyCode {
    NONE,
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    ALPHA0, ALPHA1, ALPHA2, ALPHA3, ALPHA4, ALPHA5, ALPHA6, ALPHA7, ALPHA8, ALPHA9,
    SPACE, RETURN, ESCAPE, BACKSPACE, TAB, UP, DOWN, LEFT, RIGHT,
    COUNT
};

// "S", "Space", "Escape", "Return", "Up", "0"...: the names input scripts use.
std::optional<KeyCode> KeyFromName(const std::string& _Name);
std::string KeyName(KeyCode _Key);

// One raw event as a backend pushed it, before a frame samples it.
struct InputEvent {
    enum class Kind { POINTER_DOWN, POINTER_MOVE, POINTER_UP, KEY_DOWN, KEY_UP };
    Kind kind;
    Vector2 position{0.0f};
    KeyCode key = KeyCode::NONE;
};

class InputState {
public:
    // Backend side. Positions are pixels, origin bottom-left, y up.
    void PushPointerDown(const Vector2& _Position);
    void PushPointerMove(const Vector2& _Position);
    void PushPointerUp(const Vector2& _Position);
    void PushKeyDown(KeyCode _Key);
    void PushKeyUp(KeyCode _Key);
    // Frame step 1: the events pushed since the last sample become this frame's state.
    void Sample();
    // The events pushed since the last sample, in order (what the coming frame will sample).
    const std::vector<InputEvent>& GetPendingEvents() const { return m_Queue; }

    bool GetPointerDown() const { return m_PointerDown; }
    bool GetPointerHeld() const { return m_PointerHeld; }
    bool GetPointerUp() const { return m_PointerUp; }
    const Vector2& GetPointerPosition() const { return m_PointerPosition; }
    bool GetKeyDown(KeyCode _Key) const { return m_KeysDown[static_cast<size_t>(_Key)]; }
    bool GetKey(KeyCode _Key) const { return m_KeysHeld[static_cast<size_t>(_Key)]; }

private:
    std::vector<InputEvent> m_Queue;

    bool m_PointerDown = false;
    bool m_PointerHeld = false;
    bool m_PointerUp = false;
    Vector2 m_PointerPosition{0.0f};
    std::array<bool, static_cast<size_t>(KeyCode::COUNT)> m_KeysDown{};
    std::array<bool, static_cast<size_t>(KeyCode::COUNT)> m_KeysHeld{};
};

namespace Input {
// Button 0 is the pointer; there are no other buttons.
bool GetMouseButtonDown(int _Button);
bool GetMouseButton(int _Button);
bool GetMouseButtonUp(int _Button);
// Pointer position in pixels (z = 0).
Vector3 MousePosition();
bool GetKeyDown(KeyCode _Key);
bool GetKey(KeyCode _Key);
} // namespace Input

} // namespace Engine
