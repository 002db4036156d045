#pragma once
// PhasePlayer: the part of the autoplay bot that plays one screen of the game, the way a player
// who knows that screen does. Each frame the bot asks its players, in order, whether what is up
// is theirs; the first that says so plays that frame with the hand.

#include "game/autoplay/AutoplaySkill.h"
#include "game/autoplay/Hand.h"
#include "game/autoplay/Sight.h"

#include <cstdint>
#include <random>
#include <string>

namespace Game {

// The bot's own dice: a player's choices are not the game's random draws, so the game runs as it
// would under a person's hand. Same seed, same choices, on every standard library.
class AutoplayDice {
public:
    explicit AutoplayDice(uint32_t _Seed) : m_Engine(_Seed * 2654435761u + 0x9E3779B9u) {}
    // Uniform in [0, 1).
    float Value() { return static_cast<float>(m_Engine() >> 8) * (1.0f / 16777216.0f); }
    // Uniform in [_Min, _Max).
    float Range(float _Min, float _Max) { return _Min + (_Max - _Min) * Value(); }
    // _Min included, _Max excluded; _Min for an empty range.
    int Range(int _Min, int _Max)
    {
        if (_Max <= _Min) return _Min;
        return _Min + static_cast<int>(m_Engine() % static_cast<uint32_t>(_Max - _Min));
    }
    bool Chance(float _Probability) { return Value() < _Probability; }

private:
    std::mt19937 m_Engine;
};

class PhasePlayer {
public:
    PhasePlayer(const AutoplaySkill& _Skill, AutoplayDice& _Dice) : m_Skill(_Skill), m_Dice(_Dice) {}
    virtual ~PhasePlayer() = default;
    PhasePlayer(const PhasePlayer&) = delete;
    PhasePlayer& operator=(const PhasePlayer&) = delete;

    // Whether the screen that is up is this player's.
    virtual bool Recognises(const Sight& _Sight) const = 0;
    // Its screen has just come up: a fresh start.
    virtual void Begin(const Sight& _Sight) {}
    // One frame of play.
    virtual void Play(const Sight& _Sight, Hand& _Hand) = 0;
    // Its screen has gone: the finger comes off.
    virtual void End(Hand& _Hand) { _Hand.Release(); }
    // What it did on its screen last time, in a few words, for the run's summary.
    virtual std::string Describe() const { return {}; }

protected:
    const AutoplaySkill& m_Skill;
    AutoplayDice& m_Dice;
};

} // namespace Game
