/*
 * Checks how two open lines are cut at their crossings into pieces and how the area between them
 * is added up. The lines come from text through Parse or straight from the Lines helper. GetArea
 * then does the work: besides returning the sum it fills m_Shapes and logs each crossing, so a
 * test has to call it before looking at either.
 */
#include "game/forging/HitTest.h"
#include "platform/assets/TextFile.h"
#include "platform/core/Errors.h"
#include "platform/log/Log.h"

#include <gtest/gtest.h>

using namespace Game;

namespace {

using Piece = std::vector<Vector2>;

HitTest Lines(std::vector<Vector2> _A, std::vector<Vector2> _B)
{
    HitTest test;
    test.m_ShapeA = std::move(_A);
    test.m_ShapeB = std::move(_B);
    return test;
}

// The three real pieces measure 3, 2 and 3. The middle one winds the other way, so a signed sum
// would give 4 instead of 8. Four crossings make five pieces and four log lines.
TEST(HitTest, PiecesLieBetweenConsecutiveCrossings)
{
    HitTest test = HitTest::Parse(TextFile::Read(FORGE_TEST_FIXTURES "/hittest/zigzag.txt"), "zigzag.txt");
    LogCapture log;
    EXPECT_FLOAT_EQ(test.GetArea(), 8.0f);
    // The common start and end are crossings too (the segments there touch at their ends), and
    // give pieces without area.
    const std::vector<Piece> expected{{{0, 0}, {0, 0}, {0, 0}},
                                      {{0, 0}, {2, 1}, {3, 0}, {2, -1}},
                                      {{3, 0}, {4, -1}, {5, 0}, {4, 1}},
                                      {{5, 0}, {6, 1}, {8, 0}, {6, -1}},
                                      {{8, 0}, {8, 0}, {8, 0}}};
    EXPECT_EQ(test.m_Shapes, expected);
    ASSERT_EQ(log.GetLines().size(), 4u);
    EXPECT_EQ(log.GetLines()[1].level, LogLevel::ERROR);
    EXPECT_EQ(log.GetLines()[1].message, "Add intersection 1 -> 2, 1 -> 2 POS (3.00, 0.00)");
}

// The piece is a 4 by 1 rectangle with a triangle of area 2 on top, hence 6.
TEST(HitTest, WithoutCrossingsTheOnePieceIsAFollowedByBReversed)
{
    HitTest test = Lines({{0, 0}, {4, 0}}, {{0, 1}, {2, 2}, {4, 1}});
    EXPECT_FLOAT_EQ(test.GetArea(), 6.0f);
    const std::vector<Piece> expected{{{0, 0}, {4, 0}, {4, 1}, {2, 2}, {0, 1}}};
    EXPECT_EQ(test.m_Shapes, expected);
}

// The same point counts twice, once for each segment of A that ends there, so two crossings give
// three pieces.
TEST(HitTest, CrossingAtASharedVertexIsFoundByBothSegments)
{
    HitTest test = Lines({{0, 0}, {2, 0}, {4, 0}}, {{2, -1}, {2, 1}});
    LogCapture log;
    test.GetArea();
    EXPECT_TRUE(log.Contains("Add intersection 0 -> 1, 0 -> 1 POS (2.00, 0.00)"));
    EXPECT_TRUE(log.Contains("Add intersection 1 -> 2, 0 -> 1 POS (2.00, 0.00)"));
    EXPECT_EQ(test.m_Shapes.size(), 3u);
}

TEST(HitTest, ParseNamesTheBadLine)
{
    EXPECT_EQ(HitTest::Parse("# edges\nA 1 2\n\nB 3 4 # end\n", "f").m_ShapeB, (Piece{{3, 4}}));
    for (const char* text : {"A 1\n", "C 1 2\n", "A 1 2 3\n", "A one 2\n"}) {
        try {
            HitTest::Parse(std::string("B 0 0\n") + text, "lines.txt");
            ADD_FAILURE() << text;
        } catch (const EngineError& _Error) {
            EXPECT_EQ(std::string(_Error.what()).rfind("lines.txt:2: expected 'A X Y' or 'B X Y'", 0), 0u) << _Error.what();
        }
    }
}

} // namespace
