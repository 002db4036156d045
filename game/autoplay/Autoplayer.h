#pragma once
// Autoplayer: the bot behind `forge --autoplay SKILL`. It plays the game the way a person does,
// through what the screen shows and the one pointer: before every frame it looks at the frame
// just drawn (Sight), lets the player of the screen that is up decide what the finger does
// (one PhasePlayer per screen), and hands the finger's events to the input, where a window
// would put a real finger's. It presses no development key and calls nothing in the game.

#include "game/autoplay/Hand.h"
#include "game/autoplay/PhasePlayer.h"
#include "game/autoplay/Sight.h"

#include <memory>
#include <string>
#include <vector>

namespace Game {

class ResultPlayer;

class Autoplayer {
public:
    // _Skill stays the caller's; _Seed makes the bot's own choices (the game's draws are its own).
    Autoplayer(std::shared_ptr<const AutoplaySkill> _Skill, uint32_t _Seed);
    ~Autoplayer();

    // Looks at the frame just run and pushes what the finger does before the next one.
    void Step(InputState& _Input);

    // Whether the bot presses Continue on a result screen (the run goes on to another level).
    void SetContinues(bool _Continues) { m_Continues = _Continues; }
    // Plays the next levels with another skill.
    void SetSkill(std::shared_ptr<const AutoplaySkill> _Skill);

    // What the players did since the last call, "pour: ...; quench: ...", then forgotten.
    std::string TakeNotes();
    // The result screen last seen, if any: whether the level was won.
    const ResultPlayer& GetResult() const { return *m_Result; }

private:
    void MakePlayers();

    std::shared_ptr<const AutoplaySkill> m_Skill;
    AutoplayDice m_Dice;
    Sight m_Sight;
    Hand m_Hand;
    bool m_Continues = false;
    std::vector<std::unique_ptr<PhasePlayer>> m_Players;
    ResultPlayer* m_Result = nullptr;
    PhasePlayer* m_Current = nullptr;
    std::vector<PhasePlayer*> m_Played; // since the last notes, in order
};

} // namespace Game
