/*
 * Picks the level to play by filtering and sorting the loaded ones, trimming the list by the wrap
 * rule and indexing the rest by modulo.
 */
#include "game/flow/LevelSelection.h"
#include "game/flow/GameManager.h"

#include <algorithm>

namespace Game {

LevelSelection SelectLevel(const std::vector<std::shared_ptr<const LevelData>>& _Loaded, int _SavedLevel)
{
    LevelSelection selection;
    for (const auto& level : _Loaded) {
        if (level->m_Active) selection.levels.push_back(level);
    }
    // The sort is stable, so levels with equal m_Order keep their load order.
    std::stable_sort(selection.levels.begin(), selection.levels.end(),
                     [](const auto& a, const auto& b) { return a->m_Order < b->m_Order; });
    selection.currentLevelIndex = _SavedLevel;
    if (_SavedLevel > static_cast<int>(selection.levels.size())) {
        // With 8 active levels and 5 skipped, saved number 9 becomes index 4 over the 3 levels
        // left, and (4 - 1) % 3 = 0 plays the sixth.
        selection.currentLevelIndex -= GameManager::c_WrapSkippedLevels;
        const size_t skipped = std::min(selection.levels.size(), static_cast<size_t>(GameManager::c_WrapSkippedLevels));
        selection.levels.erase(selection.levels.begin(), selection.levels.begin() + static_cast<std::ptrdiff_t>(skipped));
    }
    // Too few levels for the wrap rule (or none at all) leaves nothing to play: say so plainly.
    if (selection.levels.empty()) {
        throw AssetError("Levels", "m_Active", "no level to play: the folder needs at least one active level (and more than " +
                         std::to_string(GameManager::c_WrapSkippedLevels) + " once every level has been played)");
    }
    const int count = static_cast<int>(selection.levels.size());
    // Adding count keeps a saved 0 in range: (-1 + 8) % 8 = 7, the last level. The throw above
    // rules out a zero count.
    const int index = ((selection.currentLevelIndex - 1) % count + count) % count;
    selection.currentLevel = selection.levels[static_cast<size_t>(index)];
    return selection;
}

} // namespace Game
