#pragma once
// Which level a saved level number plays.
//
// The active levels are sorted by m_Order. Saved numbers 1..N play levels 1..N. Once the saved
// number passes N, the first five levels are dropped (once, whatever the excess) and the index
// comes down by five; the level is then entry (index - 1) modulo the list size, so the game
// cycles through every level but the first five.

#include "game/core/EngineNames.h"

#include <memory>
#include <vector>

namespace Game {

class LevelData;

struct LevelSelection {
    std::vector<std::shared_ptr<const LevelData>> levels; // after the wrap rule
    int currentLevelIndex = 0;                             // 1-based
    std::shared_ptr<const LevelData> currentLevel;
};

// _Loaded in load order; inactive levels are left out. Throws AssetError when nothing is left to play.
LevelSelection SelectLevel(const std::vector<std::shared_ptr<const LevelData>>& _Loaded, int _SavedLevel);

} // namespace Game
