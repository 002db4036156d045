/*
 * Queues pointer events in the order the bot asks for them and pushes them out once per Flush;
 * m_Down follows the queue, so it changes before the input has seen the event.
 */
#include "game/autoplay/Hand.h"

namespace Game {

using Kind = InputEvent::Kind;

void Hand::Press(const Vector2& _At)
{
    if (m_Down) {
        MoveTo(_At);
        return;
    }
    m_Down = true;
    m_Position = _At;
    m_Events.push_back({Kind::POINTER_DOWN, _At});
    ++m_Presses;
}

void Hand::MoveTo(const Vector2& _At)
{
    if (!m_Down || _At == m_Position) return;
    m_Position = _At;
    m_Events.push_back({Kind::POINTER_MOVE, _At});
}

void Hand::Release()
{
    if (!m_Down) return;
    m_Down = false;
    // Drops a tap's pending second half, or the next Flush would queue a second POINTER_UP.
    m_ReleaseNext = false;
    m_Events.push_back({Kind::POINTER_UP, m_Position});
}

void Hand::Tap(const Vector2& _At)
{
    if (m_Down) {
        // Takes three flushes: this up, then the down, then the tap's own up.
        Release();
        m_TapPending = true;
        m_TapAt = _At;
        return;
    }
    Press(_At);
    m_ReleaseNext = true;
}

void Hand::Flush(InputState& _Input)
{
    for (const InputEvent& event : m_Events) {
        switch (event.kind) {
        case Kind::POINTER_DOWN: _Input.PushPointerDown(event.position); break;
        case Kind::POINTER_MOVE: _Input.PushPointerMove(event.position); break;
        case Kind::POINTER_UP: _Input.PushPointerUp(event.position); break;
        default: break;
        }
    }
    m_Events.clear();
    // The tap's release goes with the next frame; a tap that waited for the finger goes now.
    if (m_ReleaseNext) {
        m_ReleaseNext = false;
        m_Down = false;
        // Queued after the clear, so it waits for the next Flush; a Press made before then lands
        // behind it.
        m_Events.push_back({Kind::POINTER_UP, m_Position});
    } else if (m_TapPending) {
        // Cleared before the call because Tap sets it again if the finger has been pressed
        // meanwhile.
        m_TapPending = false;
        Tap(m_TapAt);
    }
}

} // namespace Game
