#pragma once
// Hand: the bot's finger. It drives the one pointer exactly as a backend does: what the bot asks
// while it looks at a frame becomes raw pointer events, pushed before the next frame samples
// them (Flush). A tap is a press on one frame and the release on the next, as a script's tap.

#include "game/core/EngineNames.h"
#include "platform/input/Input.h"
#include "platform/math/MathTypes.h"

#include <vector>

namespace Game {

class Hand {
public:
    bool IsDown() const { return m_Down; }
    const Vector2& GetPosition() const { return m_Position; }
    // Presses at _At; a press while down moves there instead.
    void Press(const Vector2& _At);
    // Moves the pressed finger to _At (a finger that is up only hovers, which nothing sees).
    void MoveTo(const Vector2& _At);
    // Lets go where the finger is.
    void Release();
    // A press at _At now and its release on the next frame; a finger that is down lets go first
    // and taps on the frame after.
    void Tap(const Vector2& _At);
    // Whether a tap or a release asked for is still to be pushed.
    bool IsBusy() const { return m_TapPending || m_ReleaseNext; }
    // How many presses it made.
    int GetPresses() const { return m_Presses; }

    // Pushes the events asked for since the last flush.
    void Flush(InputState& _Input);

private:
    std::vector<InputEvent> m_Events;
    bool m_Down = false;
    Vector2 m_Position{0.0f};
    bool m_ReleaseNext = false; // the second half of a tap
    bool m_TapPending = false;  // a tap waiting for the finger to be up
    Vector2 m_TapAt{0.0f};
    int m_Presses = 0;
};

} // namespace Game
