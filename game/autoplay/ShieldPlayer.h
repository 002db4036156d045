#pragma once
// ShieldPlayer: the archers. Each attack shows a warning mark over the screen, which turns to
// another colour in the attack's last moment; the bot taps when it sees that change, a moment
// later as its skill has it (too late, and the arrow gets through), or lets an attack through.

#include "game/autoplay/PhasePlayer.h"

#include <optional>

namespace Game {

class ShieldPlayer : public PhasePlayer {
public:
    using PhasePlayer::PhasePlayer;
    bool Recognises(const Sight& _Sight) const override;
    void Begin(const Sight& _Sight) override;
    void Play(const Sight& _Sight, Hand& _Hand) override;
    std::string Describe() const override;

private:
    bool m_MarkShown = false;
    std::optional<Color> m_MarkColour; // as the attack began
    std::optional<double> m_TapAt;     // this attack's tap
    bool m_Turned = false;             // the mark has changed colour in this attack
    int m_Attacks = 0;
    int m_Taps = 0;
    int m_LetThrough = 0;
};

} // namespace Game
