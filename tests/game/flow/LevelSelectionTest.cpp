/*
 * Checks how SelectLevel turns a saved level number into the level to play, an index and the
 * sorted list of active levels. The parameterised cases run it on thirty shuffled levels, both
 * within the list and past its end, where the list shrinks by five. A separate test covers inputs
 * that leave no level to choose, which must throw.
 */
#include "game/data/LevelData.h"
#include "game/flow/LevelSelection.h"

#include <gtest/gtest.h>

using namespace Game;

namespace {

// Thirty active levels whose orders are their numbers, loaded in a shuffled order, plus an
// inactive one that would sort first.
std::vector<std::shared_ptr<const LevelData>> ThirtyLevels()
{
    std::vector<std::shared_ptr<const LevelData>> levels;
    for (int i = 0; i < 30; ++i) {
        auto level = std::make_shared<LevelData>();
        level->m_Active = true;
        // 7 and 30 share no factor, so each order from 1 to 30 comes up exactly once: 1, 8, 15,
        // 22, 29, 6 and so on.
        level->m_Order = (i * 7) % 30 + 1;
        levels.push_back(level);
    }
    auto inactive = std::make_shared<LevelData>();
    inactive->m_Active = false;
    inactive->m_Order = -100;
    levels.insert(levels.begin() + 3, inactive);
    return levels;
}

} // namespace

// One row: the saved number, then the order of the level expected to be played, the expected
// currentLevelIndex and the expected length of the list.
struct SelectionCase {
    int saved;
    int playedOrder;
    int index;
    size_t listSize;
};

// Googletest finds this by argument-dependent lookup when it prints a parameter, so it must stay
// in the same namespace as SelectionCase.
void PrintTo(const SelectionCase& _Case, std::ostream* _Out) { *_Out << "saved level " << _Case.saved; }

class LevelSelectionCases : public ::testing::TestWithParam<SelectionCase> {};

TEST_P(LevelSelectionCases, PicksTheLevelOfTheSavedNumber)
{
    const SelectionCase& c = GetParam();
    const LevelSelection selection = SelectLevel(ThirtyLevels(), c.saved);
    EXPECT_EQ(selection.currentLevel->m_Order, c.playedOrder);
    EXPECT_EQ(selection.currentLevelIndex, c.index);
    EXPECT_EQ(selection.levels.size(), c.listSize);
    // The strict comparison rules out duplicates as well as a wrong order.
    for (size_t i = 1; i < selection.levels.size(); ++i) EXPECT_LT(selection.levels[i - 1]->m_Order, selection.levels[i]->m_Order);
    for (const auto& level : selection.levels) EXPECT_TRUE(level->m_Active);
}

// Past 30 the index is the saved number less 5, and it keeps growing while the level wraps round
// the 25 that remain. Saved 31 gives index 26, (26 - 1) % 25 = 0, the first remaining level, order
// 6. Saved 55 gives 50 and position 24, order 30; saved 56 gives 51 and wraps to order 6 again.
INSTANTIATE_TEST_SUITE_P(Cases, LevelSelectionCases,
                         ::testing::Values(SelectionCase{1, 1, 1, 30}, SelectionCase{2, 2, 2, 30}, SelectionCase{30, 30, 30, 30},
                                           // Past the last level the first five drop out, once.
                                           SelectionCase{31, 6, 26, 25}, SelectionCase{32, 7, 27, 25},
                                           SelectionCase{55, 30, 50, 25}, SelectionCase{56, 6, 51, 25}));

TEST(LevelSelection, NoActiveLevelIsReportedInsteadOfCrashing)
{
    // m_Active is left unset, so this case relies on a new LevelData being inactive.
    auto inactive = std::make_shared<LevelData>();
    EXPECT_THROW(SelectLevel({inactive}, 1), Engine::EngineError);
    // Three levels cannot lose five.
    std::vector<std::shared_ptr<const LevelData>> three;
    for (int i = 0; i < 3; ++i) {
        auto level = std::make_shared<LevelData>();
        level->m_Active = true;
        three.push_back(level);
    }
    EXPECT_THROW(SelectLevel(three, 4), Engine::EngineError);
    // A saved number equal to the level count is still within the list, so nothing drops out and
    // three levels are enough.
    EXPECT_NO_THROW(SelectLevel(three, 3));
}
