#pragma once
// PourPlayer: the pouring screen. For each pour it picks one of the metals offered, waits for the
// pot to come to rest over the mould, and holds the pour button while the metal spreads; it
// lets go once the mould is full: the screen moves on to the next pour, the pot leaves, or the
// puddle stops growing under the stream. A press that brings no metal is tried again.

#include "game/autoplay/PhasePlayer.h"

namespace Game {

class PourPlayer : public PhasePlayer {
public:
    using PhasePlayer::PhasePlayer;
    bool Recognises(const Sight& _Sight) const override;
    void Begin(const Sight& _Sight) override;
    void Play(const Sight& _Sight, Hand& _Hand) override;
    std::string Describe() const override;

private:
    // The area the molten metal covers, seen from above.
    static float PuddleArea();
    // Whether the pot hangs still over the mould.
    bool IsPotAtRest(const Sight& _Sight);
    void Hold(const Sight& _Sight, Hand& _Hand);

    std::string m_Step;          // the step counter as last read
    bool m_PourPicked = false;   // a metal was picked for the pour under way
    bool m_Finished = false;     // the last pour is done
    bool m_TrashSeen = false;
    double m_PressedAt = -1.0;   // the hold under way began then
    double m_ReleasedAt = -1.0;
    double m_GrewAt = -1.0;      // the puddle last grew then
    float m_LastArea = 0.0f;
    Vector3 m_PotPosition{0.0f};
    int m_PotStillFrames = 0;
    int m_Pours = 0;
    int m_Presses = 0;
    std::vector<std::string> m_Metals; // the metals picked, by the colour of their swatch
};

} // namespace Game
