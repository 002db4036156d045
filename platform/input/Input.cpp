/*
 * Turns queued raw events into per-frame pointer and key state. Backends append through the Push
 * methods, and nothing is visible to readers until Sample replays the queue in order and empties
 * it. Held flags and the pointer position carry over between samples, while down and up flags
 * describe one sample only. The functions in namespace Input read the installed InputState.
 */
#include "platform/input/Input.h"
#include "platform/core/Installed.h"

#include <cctype>

namespace Engine {

// Indexed by KeyCode, so the order must follow the enum. The assertion below checks only the
// number of names, not their order.
static const char* const c_KeyNames[] = {
    "None", "A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L", "M", "N", "O", "P", "Q", "R", "S", "T", "U", "V",
    "W", "X", "Y", "Z", "0", "1", "2", "3", "4", "5", "6", "7", "8", "9", "Space", "Return", "Escape", "Backspace", "Tab",
    "Up", "Down", "Left", "Right"};
static_assert(sizeof(c_KeyNames) / sizeof(c_KeyNames[0]) == static_cast<size_t>(KeyCode::COUNT));

static std::string Lower(std::string _Text)
{
    // The cast to unsigned char matters: std::tolower is undefined for negative values other than
    // EOF.
    for (char& c : _Text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return _Text;
}

std::optional<KeyCode> KeyFromName(const std::string& _Name)
{
    const std::string wanted = Lower(_Name);
    // Starts at 1 so that "None" is not accepted as a key. Both sides are lowered, so "space" and
    // "SPACE" match alike.
    for (size_t i = 1; i < static_cast<size_t>(KeyCode::COUNT); ++i) {
        if (Lower(c_KeyNames[i]) == wanted) return static_cast<KeyCode>(i);
    }
    return std::nullopt;
}

// _Key must be below COUNT, as the table is read without a check.
std::string KeyName(KeyCode _Key) { return c_KeyNames[static_cast<size_t>(_Key)]; }

using Kind = InputEvent::Kind;

void InputState::PushPointerDown(const Vector2& _Position) { m_Queue.push_back({Kind::POINTER_DOWN, _Position, KeyCode::NONE}); }
void InputState::PushPointerMove(const Vector2& _Position) { m_Queue.push_back({Kind::POINTER_MOVE, _Position, KeyCode::NONE}); }
void InputState::PushPointerUp(const Vector2& _Position) { m_Queue.push_back({Kind::POINTER_UP, _Position, KeyCode::NONE}); }
void InputState::PushKeyDown(KeyCode _Key) { m_Queue.push_back({Kind::KEY_DOWN, Vector2(0.0f), _Key}); }
void InputState::PushKeyUp(KeyCode _Key) { m_Queue.push_back({Kind::KEY_UP, Vector2(0.0f), _Key}); }

void InputState::Sample()
{
    m_PointerDown = false;
    m_PointerUp = false;
    m_KeysDown.fill(false);
    for (const InputEvent& event : m_Queue) {
        switch (event.kind) {
        case Kind::POINTER_DOWN:
            // A down while already held is not a new press. Down and up within one sample set both
            // flags and leave the pointer not held, so a quick tap is still seen.
            if (!m_PointerHeld) m_PointerDown = true;
            m_PointerHeld = true;
            m_PointerPosition = event.position;
            break;
        case Kind::POINTER_MOVE: m_PointerPosition = event.position; break;
        case Kind::POINTER_UP:
            if (m_PointerHeld) m_PointerUp = true;
            m_PointerHeld = false;
            m_PointerPosition = event.position;
            break;
        case Kind::KEY_DOWN:
            // Repeated downs of a held key give no new press. A key pressed and released within
            // one sample reads true from GetKeyDown but false from GetKey.
            if (!m_KeysHeld[static_cast<size_t>(event.key)]) m_KeysDown[static_cast<size_t>(event.key)] = true;
            m_KeysHeld[static_cast<size_t>(event.key)] = true;
            break;
        case Kind::KEY_UP: m_KeysHeld[static_cast<size_t>(event.key)] = false; break;
        }
    }
    // GetPendingEvents is empty from here on, so whoever wants this frame's raw events must read
    // them before Sample.
    m_Queue.clear();
}

namespace Input {
bool GetMouseButtonDown(int _Button) { return _Button == 0 && Installed<InputState>::Get().GetPointerDown(); }
bool GetMouseButton(int _Button) { return _Button == 0 && Installed<InputState>::Get().GetPointerHeld(); }
bool GetMouseButtonUp(int _Button) { return _Button == 0 && Installed<InputState>::Get().GetPointerUp(); }
Vector3 MousePosition() { return Vector3(Installed<InputState>::Get().GetPointerPosition(), 0.0f); }
bool GetKeyDown(KeyCode _Key) { return Installed<InputState>::Get().GetKeyDown(_Key); }
bool GetKey(KeyCode _Key) { return Installed<InputState>::Get().GetKey(_Key); }
} // namespace Input

} // namespace Engine
