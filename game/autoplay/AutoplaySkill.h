#pragma once
// AutoplaySkill: how well the autoplay bot plays, one asset per skill (assets/Autoplay/NAME).
// The bot plays every level the same way; these values say how close it comes to the best
// play: which band of the quench gauge it lets go in, how far from the target line its
// hammer strokes stop, how often it notices an obstacle and how fast it reacts, when it swings
// and taps.

#include "game/core/EngineNames.h"
#include "platform/core/TypeInfo.h"

#include <memory>
#include <string>
#include <vector>

namespace Engine {
class LoadContext;
} // namespace Engine

namespace Game {

class AutoplaySkill {
    FORGE_RECORD_TYPE(AutoplaySkill)
public:
    // Seconds from seeing something (an obstacle coming, an enemy halting) to acting on it.
    float m_ReactionTime = 0.0f;

    // Quench: the band of the gauge the bot lets go in, counted from the best one (0; -1 the
    // band before it, 1 the one after), one drawn at random per level; and how far from the
    // band's middle, as a share of the band, the release may land.
    std::vector<int> m_SoakBands;
    float m_SoakAimSpread = 0.0f;

    // Forging: hammer strokes every m_ForgeStrokeSpacing world units along the target line,
    // each stopping m_ForgeStopBefore short of it (negative: past it, into the target) give or
    // take m_ForgeStopSpread; m_ForgeSkipChance of them left out; the other side worked too
    // when m_ForgeTurnOver.
    float m_ForgeStrokeSpacing = 0.1f;
    float m_ForgeStopBefore = 0.0f;
    float m_ForgeStopSpread = 0.0f;
    float m_ForgeSkipChance = 0.0f;
    bool m_ForgeTurnOver = true;

    // Cutting and bordering: the chance of noticing a given obstacle at all, and how far beyond
    // touching distance (world units) the bot lets go when it comes.
    float m_ObstacleHeed = 1.0f;
    float m_ObstacleMargin = 0.0f;

    // Sword: seconds after an enemy halts the walk before the swipe; the chance of letting an
    // enemy through without one.
    float m_SwingDelay = 0.0f;
    float m_SwingSkipChance = 0.0f;

    // Shield: the tap comes m_TapDelay seconds (give or take m_TapSpread) after the reaction
    // time once the attack's warning turns to its last colour; the chance of not tapping at all.
    float m_TapDelay = 0.0f;
    float m_TapSpread = 0.0f;
    float m_TapSkipChance = 0.0f;

    // Key: the release lands this far (world units, at random either way) from where the key
    // covers its slot.
    float m_KeyAimError = 0.0f;

    void CheckLoaded(const LoadContext& _Context) const;

    // The skill named _Name ("perfect", "average", "poor": assets/Autoplay/Perfect ...). Throws
    // AssetError for a damaged file, EngineError naming the skills there are for an unknown name.
    static std::shared_ptr<const AutoplaySkill> Load(const std::string& _Name);
    // The names the bot knows, lower case.
    static std::vector<std::string> Names();
};

} // namespace Game
