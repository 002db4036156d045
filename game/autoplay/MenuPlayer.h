#pragma once
// MenuPlayer: the main menu and the result screens. On the menu it presses Play; on a result
// screen it reads the outcome and, when the run goes on to another level, presses Continue.

#include "game/autoplay/PhasePlayer.h"

namespace Game {

class MenuPlayer : public PhasePlayer {
public:
    using PhasePlayer::PhasePlayer;
    bool Recognises(const Sight& _Sight) const override;
    void Begin(const Sight& _Sight) override;
    void Play(const Sight& _Sight, Hand& _Hand) override;
    std::string Describe() const override { return "pressed Play"; }

private:
    double m_UpSince = 0.0;
    double m_PressedAt = -1.0;
};

class ResultPlayer : public PhasePlayer {
public:
    // _Continues: whether to press Continue on a result screen (the run plays on).
    ResultPlayer(const AutoplaySkill& _Skill, AutoplayDice& _Dice, const bool& _Continues) : PhasePlayer(_Skill, _Dice), m_Continues(_Continues) {}
    bool Recognises(const Sight& _Sight) const override;
    void Begin(const Sight& _Sight) override;
    void Play(const Sight& _Sight, Hand& _Hand) override;
    std::string Describe() const override;

    // What the last result screen said: "won" or "lost", and its headline.
    bool HasResult() const { return m_HasResult; }
    bool Won() const { return m_Won; }

private:
    const bool& m_Continues;
    double m_UpSince = 0.0;
    double m_PressedAt = -1.0;
    bool m_HasResult = false;
    bool m_Won = false;
    std::string m_Headline;
};

} // namespace Game
