/*
 * Checks the in-place list helpers Swap, Shuffle, Shift and SwapRange on small integer lists. Most
 * tests run a helper through ErrorOf, which turns its logged error into a string, then compare the
 * list with the expected order. A refused call must both name its reason and leave the elements as
 * they were. Shuffle is checked by replaying the shared random generator from the same seed.
 */
#include "packages/custom/ExtensionMethodsList.h"
#include "platform/log/Log.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>

using namespace CustomPackages;

namespace {

using List = std::vector<int>;

// Each value equals its starting index, so a result shows directly where every element came from.
List Numbers(int _Count)
{
    List list(static_cast<size_t>(_Count));
    std::iota(list.begin(), list.end(), 0);
    return list;
}

// The last error line written while _Action ran, or "" when there was none.
template <class Action>
std::string ErrorOf(Action&& _Action)
{
    // The capture has to exist before the action runs. Reading backwards finds the newest error,
    // and lines of other levels are skipped.
    LogCapture log;
    _Action();
    for (auto line = log.GetLines().rbegin(); line != log.GetLines().rend(); ++line) {
        if (line->level == LogLevel::ERROR) return line->message;
    }
    return "";
}

TEST(ExtensionMethodsList, SwapTradesTwoElements)
{
    List list{10, 20, 30};
    EXPECT_EQ(ErrorOf([&] { ExtensionMethodsList::Swap(&list, 0, 2); }), "");
    EXPECT_EQ(list, (List{30, 20, 10}));
}

TEST(ExtensionMethodsList, SwapOutOfRangeNamesTheLargerIndexAndChangesNothing)
{
    List list{10, 20, 30};
    // The message gives the larger index against the size, so index 3 in a list of 3 is already
    // refused.
    EXPECT_EQ(ErrorOf([&] { ExtensionMethodsList::Swap(&list, 0, 3); }), "Can't swap indexes, the list is out of range : 3 > 3");
    EXPECT_EQ(ErrorOf([&] { ExtensionMethodsList::Swap(&list, 7, 1); }), "Can't swap indexes, the list is out of range : 7 > 3");
    EXPECT_EQ(list, (List{10, 20, 30}));
    EXPECT_THROW(ExtensionMethodsList::Swap(&list, -1, 1), std::out_of_range);
    EXPECT_EQ(list, (List{10, 20, 30}));
}

TEST(ExtensionMethodsList, MissingListsAreReported)
{
    List* none = nullptr;
    EXPECT_EQ(ErrorOf([&] { ExtensionMethodsList::Swap(none, 0, 1); }), "Can't swap indexes, the list is null");
    EXPECT_EQ(ErrorOf([&] { ExtensionMethodsList::Shuffle(none); }), "Can't shuffle, the list is null");
    EXPECT_EQ(ErrorOf([&] { ExtensionMethodsList::Shift(none, 1); }), "Can't shift, the list is null");
    EXPECT_EQ(ErrorOf([&] { ExtensionMethodsList::SwapRange(none, 0, 0, 1, 1); }), "Can't swap index range, the list is null");
}

TEST(ExtensionMethodsList, ShuffleSwapsEachPositionWithAnyPositionInOrder)
{
    const List original = Numbers(8);
    Random::InitState(42u);
    List shuffled = original;
    ExtensionMethodsList::Shuffle(&shuffled);

    // The same draws, replayed: position i trades with a draw from the whole list.
    Random::InitState(42u);
    List expected = original;
    for (size_t i = 0; i < expected.size(); ++i) {
        // One draw per position over the full range, in rising order. A shuffle drawing only from
        // the remaining elements would fail here, even if its result were a valid permutation.
        std::swap(expected[i], expected[static_cast<size_t>(Random::Range(0, 8))]);
    }
    EXPECT_EQ(shuffled, expected);
    EXPECT_NE(shuffled, original);
    EXPECT_TRUE(std::is_permutation(shuffled.begin(), shuffled.end(), original.begin()));
}

struct ShiftCase {
    int offset;
    List expected;
    const char* error;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// ShiftCase.
void PrintTo(const ShiftCase& _Case, std::ostream* _Out) { *_Out << "offset " << _Case.offset; }

class Shifts : public ::testing::TestWithParam<ShiftCase> {};

TEST_P(Shifts, RotateTheListOrRefuseLargeOffsets)
{
    List list = Numbers(5);
    EXPECT_EQ(ErrorOf([&] { ExtensionMethodsList::Shift(&list, GetParam().offset); }), GetParam().error);
    EXPECT_EQ(list, GetParam().expected);
}

// A positive offset moves elements towards the end: with 2, element i lands at (i + 2) % 5, so 3
// and 4 wrap to the front. Offset 4 equals -1. An offset as large as the list is refused in both
// directions.
INSTANTIATE_TEST_SUITE_P(Offsets, Shifts,
                         ::testing::Values(ShiftCase{2, {3, 4, 0, 1, 2}, ""}, ShiftCase{-2, {2, 3, 4, 0, 1}, ""},
                                           ShiftCase{4, {1, 2, 3, 4, 0}, ""}, ShiftCase{0, {0, 1, 2, 3, 4}, ""},
                                           ShiftCase{5, {0, 1, 2, 3, 4}, "Can't shift, the list does not have enough elements"},
                                           ShiftCase{-5, {0, 1, 2, 3, 4}, "Can't shift, the list does not have enough elements"}));

TEST(ExtensionMethodsList, SwapRangeTradesTwoBlocksAndKeepsTheMiddle)
{
    List list = Numbers(8);
    // Both ends are inclusive. Blocks of 2 and 3 elements trade places, so the middle 2, 3, 4
    // moves one index up.
    ExtensionMethodsList::SwapRange(&list, 0, 1, 5, 7);
    EXPECT_EQ(list, (List{5, 6, 7, 2, 3, 4, 0, 1}));
    // Ends in either order, and the blocks in either order.
    list = Numbers(8);
    ExtensionMethodsList::SwapRange(&list, 7, 5, 1, 0);
    EXPECT_EQ(list, (List{5, 6, 7, 2, 3, 4, 0, 1}));
}

TEST(ExtensionMethodsList, SwapRangeRefusesBadRanges)
{
    List list = Numbers(4);
    EXPECT_EQ(ErrorOf([&] { ExtensionMethodsList::SwapRange(&list, 0, 1, 2, 6); }),
              "Can't swap index range, the list is out of range : 6 > 4");
    // Index 2 belongs to both inclusive ranges, which is enough to count as overlap.
    EXPECT_EQ(ErrorOf([&] { ExtensionMethodsList::SwapRange(&list, 0, 2, 2, 3); }), "Can't swap index range, the ranges overlap");
    EXPECT_EQ(list, Numbers(4));
}

} // namespace
