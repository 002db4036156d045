#pragma once
// KeyPlayer: the chest's lock. Looking down on the chest, the bot drags the key along its slide
// until its end lies over the dark slot of the lock, lets go, and watches: a key that turns has
// opened the chest; one pulled back is tried again. How close to the slot it lets go is its
// skill's.

#include "game/autoplay/PhasePlayer.h"

#include <optional>

namespace Game {

class KeyPlayer : public PhasePlayer {
public:
    using PhasePlayer::PhasePlayer;
    bool Recognises(const Sight& _Sight) const override;
    void Begin(const Sight& _Sight) override;
    void Play(const Sight& _Sight, Hand& _Hand) override;
    std::string Describe() const override;

private:
    enum class Step { LOOK, SLIDE, WATCH, DONE };

    Step m_Step = Step::LOOK;
    double m_Since = 0.0;
    float m_Aim = 0.0f;          // this try's error, world units along the slide
    float m_Gain = 0.5f;         // the key's move for a unit of the finger's, as seen
    float m_LastKey = 0.0f;
    float m_LastFinger = 0.0f;
    float m_ReleasedAt = 0.0f;   // the key's place when let go
    float m_Turn = 0.0f;         // the key's turn when let go
    int m_StillFrames = 0;
    int m_Tries = 0;
    bool m_Opened = false;
};

} // namespace Game
