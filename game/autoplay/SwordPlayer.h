#pragma once
// SwordPlayer: the sword's row of enemies. A touch starts the walk; each time the walk halts an
// enemy stands before the sword, and the bot slashes across the screen, one way and back, until
// the walk goes on (the enemy cut, or its blow landed). How soon it slashes, and whether it
// lets an enemy through, is its skill's.

#include "game/autoplay/PhasePlayer.h"

namespace Game {

class SwordPlayer : public PhasePlayer {
public:
    using PhasePlayer::PhasePlayer;
    bool Recognises(const Sight& _Sight) const override;
    void Begin(const Sight& _Sight) override;
    void Play(const Sight& _Sight, Hand& _Hand) override;
    std::string Describe() const override;

private:
    void Slash(const Sight& _Sight, Hand& _Hand);

    double m_UpSince = 0.0;
    bool m_Started = false;
    Vector2 m_Camera{0.0f};  // across the ground
    int m_StillFrames = 0;
    bool m_Walked = false;   // the walk has begun since the last halt
    double m_HaltedAt = -1.0;
    bool m_LetThrough = false;
    int m_SlashStep = -1;    // the frame of the slash under way, -1 between slashes
    bool m_SlashRight = false;
    int m_Halts = 0;
    int m_Slashes = 0;
    int m_LetThroughCount = 0;
};

} // namespace Game
