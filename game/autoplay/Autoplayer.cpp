/*
 * Each step refreshes the view of the screen, gives the turn to the first player that recognises
 * it, and pushes what the hand was told to do into the input. A change of player ends the old one
 * and begins the new one. The players that began are remembered until their notes are taken.
 */
#include "game/autoplay/Autoplayer.h"
#include "game/autoplay/ForgePlayer.h"
#include "game/autoplay/HoldPlayer.h"
#include "game/autoplay/MenuPlayer.h"
#include "game/autoplay/PourPlayer.h"
#include "game/autoplay/KeyPlayer.h"
#include "game/autoplay/ShieldPlayer.h"
#include "game/autoplay/SoakPlayer.h"
#include "game/autoplay/SwordPlayer.h"

#include <algorithm>

namespace Game {

Autoplayer::Autoplayer(std::shared_ptr<const AutoplaySkill> _Skill, uint32_t _Seed) : m_Skill(std::move(_Skill)), m_Dice(_Seed) { MakePlayers(); }

Autoplayer::~Autoplayer() = default;

// m_Current and m_Played point into m_Players, so they are cleared along with it; notes not yet
// taken are lost.
void Autoplayer::MakePlayers()
{
    m_Players.clear();
    m_Current = nullptr;
    m_Played.clear();
    const AutoplaySkill& skill = *m_Skill;
    auto result = std::make_unique<ResultPlayer>(skill, m_Dice, m_Continues);
    m_Result = result.get();
    // The result screens come over the others, so they are asked first.
    m_Players.push_back(std::move(result));
    m_Players.push_back(std::make_unique<MenuPlayer>(skill, m_Dice));
    m_Players.push_back(std::make_unique<PourPlayer>(skill, m_Dice));
    m_Players.push_back(std::make_unique<SoakPlayer>(skill, m_Dice));
    m_Players.push_back(std::make_unique<ForgePlayer>(skill, m_Dice));
    m_Players.push_back(std::make_unique<CutPlayer>(skill, m_Dice));
    m_Players.push_back(std::make_unique<BorderPlayer>(skill, m_Dice));
    m_Players.push_back(std::make_unique<SwordPlayer>(skill, m_Dice));
    m_Players.push_back(std::make_unique<ShieldPlayer>(skill, m_Dice));
    m_Players.push_back(std::make_unique<KeyPlayer>(skill, m_Dice));
}

// Compares the pointers, not the values: the same object keeps the players and their state.
// Otherwise the finger is let go here, as the old player gets no End call.
void Autoplayer::SetSkill(std::shared_ptr<const AutoplaySkill> _Skill)
{
    if (_Skill == m_Skill) return;
    m_Hand.Release();
    m_Skill = std::move(_Skill);
    MakePlayers();
}

void Autoplayer::Step(InputState& _Input)
{
    m_Sight.Refresh();
    PhasePlayer* player = nullptr;
    for (const std::unique_ptr<PhasePlayer>& candidate : m_Players) {
        if (candidate->Recognises(m_Sight)) {
            player = candidate.get();
            break;
        }
    }
    if (player != m_Current) {
        if (m_Current) m_Current->End(m_Hand);
        m_Current = player;
        if (player) {
            player->Begin(m_Sight);
            // A player that comes back before the notes are taken is listed once, at its first
            // place.
            if (std::find(m_Played.begin(), m_Played.end(), player) == m_Played.end()) m_Played.push_back(player);
        }
    }
    // Between screens (the camera moving, a check) there is nothing to do but let go.
    if (player) player->Play(m_Sight, m_Hand);
    else m_Hand.Release();
    m_Hand.Flush(_Input);
}

// Each text is made now, from the player's state at this call. A player still in play joins the
// list again only when it next begins.
std::string Autoplayer::TakeNotes()
{
    std::string notes;
    for (const PhasePlayer* player : m_Played) {
        const std::string what = player->Describe();
        if (!what.empty()) notes += (notes.empty() ? "" : "; ") + what;
    }
    m_Played.clear();
    return notes;
}

} // namespace Game
