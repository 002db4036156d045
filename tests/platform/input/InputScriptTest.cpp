/*
 * Parses small scripts from text, feeds them frame by frame into an InputState and compares what
 * each sampled frame reports. Feed pushes the events due at a frame, and Sample then turns them
 * into the down, held and up answers, so each loop calls them in that order. Elements named in a
 * script are resolved through a locate callback that returns a screen position or nothing. Other
 * tests cover parse errors, scaling, missing elements and frames that are skipped.
 */
#include "platform/core/Errors.h"
#include "platform/input/InputScript.h"

#include <gmock/gmock.h>

using namespace Engine;

TEST(InputScript, FeedsEachFrameItsEvents)
{
    // The text also exercises the syntax: a full-line comment, a comment after a command, and a
    // key name in lower case that must match KeyCode::S.
    InputScript script = InputScript::Parse("# a drag and a key\n"
                                            "2 down 540 960\n"
                                            "3 move 500 900   # dragging\n"
                                            "4 up 500 900\n"
                                            "4 key s\n"
                                            "6 tap Play\n",
                                            "test.txt");
    InputState input;
    auto locate = [](const std::string& _Name) -> std::optional<Vector2> {
        if (_Name == "Play") return Vector2(10, 20);
        return std::nullopt;
    };
    std::vector<std::string> seen;
    // Eight frames are needed because the tap at frame 6 is released one frame later, at frame 7.
    for (int64_t frame = 0; frame < 8; ++frame) {
        script.Feed(frame, input, locate);
        input.Sample();
        std::string state = std::to_string(frame) + ":";
        if (input.GetPointerDown()) state += "down ";
        if (input.GetPointerHeld()) state += "held ";
        if (input.GetPointerUp()) state += "up ";
        if (input.GetKeyDown(KeyCode::S)) state += "S ";
        state += std::to_string(static_cast<int>(input.GetPointerPosition().x));
        seen.push_back(state);
    }
    // Down is reported for one frame while held lasts until the release: frame 2 gives both, frame
    // 3 only held, frame 4 only up. The position stays at its last value when nothing moves it,
    // hence 500 in frame 5.
    EXPECT_THAT(seen, ::testing::ElementsAre("0:0", "1:0", "2:down held 540", "3:held 500", "4:up S 500", "5:500", "6:down held 10", "7:up 10"));
}

TEST(InputScript, PositionsScaleToAnotherScreenButElementsAndKeysDoNot)
{
    InputScript script = InputScript::Parse("1 down 1080 960\n2 up\n3 tap Play\n", "test.txt");
    // Only coordinates written in the script are scaled: 1080 * 0.5 = 540 and 960 * 0.25 = 240.
    // What locate returns is already in the coordinates of the current screen.
    script.ScalePositions(Vector2(0.5f, 0.25f));
    InputState input;
    auto locate = [](const std::string&) -> std::optional<Vector2> { return Vector2(10, 20); };
    std::vector<Vector2> positions;
    for (int64_t frame = 0; frame < 5; ++frame) {
        script.Feed(frame, input, locate);
        input.Sample();
        positions.push_back(input.GetPointerPosition());
    }
    EXPECT_EQ(positions[1], Vector2(540, 240));
    EXPECT_EQ(positions[2], Vector2(540, 240)) << "a bare up lifts where the pointer is";
    EXPECT_EQ(positions[3], Vector2(10, 20)) << "an element is found on the screen as it is";
}

TEST(InputScript, APressAndReleaseInOneFrameIsDownAndUp)
{
    InputState input;
    // Both events are pushed before a single Sample, so neither edge may be lost, while held
    // reflects the state after the last event.
    input.PushPointerDown(Vector2(1, 1));
    input.PushPointerUp(Vector2(1, 1));
    input.Sample();
    EXPECT_TRUE(input.GetPointerDown());
    EXPECT_TRUE(input.GetPointerUp());
    EXPECT_FALSE(input.GetPointerHeld());
}

TEST(InputScript, MalformedLinesNameTheFileAndLine)
{
    const std::pair<const char*, const char*> cases[] = {
        {"1 jump 3 4", "test.txt:1: unknown command 'jump'"},
        {"\n\nx down 1 2", "test.txt:3: expected a frame number"},
        {"1 down 3", "test.txt:1: expected 'down X Y'"},
        {"1 key Hyper", "test.txt:1: unknown key 'Hyper'"},
        {"1 tap", "test.txt:1: expected 'tap ELEMENT_NAME'"},
        {"-4 up 1 1", "test.txt:1: expected a frame number"},
        {"7", "test.txt:1: missing command"},
    };
    for (const auto& [text, message] : cases) {
        try {
            InputScript::Parse(text, "test.txt");
            // ADD_FAILURE does not leave the test, so the remaining cases still run.
            ADD_FAILURE() << "accepted: " << text;
        } catch (const EngineError& error) {
            EXPECT_THAT(error.what(), ::testing::HasSubstr(message));
        }
    }
}

TEST(InputScript, AHoldOnAnElementPressesAndReleasesAtItsCentre)
{
    // The first hold names the element in its release as well; the second ends with a bare up,
    // which lifts at the pointer's current position.
    InputScript script = InputScript::Parse("1 down Pour\n3 up Pour\n5 down Pour\n6 up\n", "s.txt");
    InputState input;
    Vector2 pour(30, 40);
    // The capture is by reference so that locate sees the new value of pour after it is changed in
    // the loop.
    auto locate = [&](const std::string& _Name) -> std::optional<Vector2> {
        if (_Name == "Pour") return pour;
        return std::nullopt;
    };
    std::vector<std::string> seen;
    for (int64_t frame = 0; frame < 7; ++frame) {
        if (frame == 2) pour = Vector2(50, 60); // found again when the release is played
        script.Feed(frame, input, locate);
        input.Sample();
        seen.push_back(std::string(input.GetPointerDown() ? "down " : "") + (input.GetPointerUp() ? "up " : "") +
                       std::to_string(static_cast<int>(input.GetPointerPosition().x)));
    }
    // The element moves at frame 2 while pressed, yet the pointer stays at 30: a hold does not
    // follow its element. The release at frame 3 looks the name up again and lands on 50.
    EXPECT_THAT(seen, ::testing::ElementsAre("0", "down 30", "30", "up 50", "50", "down 50", "up 50"));
}

TEST(InputScript, ATapOnAnElementThatIsNotThereStopsTheRun)
{
    // Tap, down and up each need a position when they name an element. With no locate given there
    // is none, and Feed must throw EngineError instead of skipping the line.
    for (const char* line : {"0 tap Missing", "0 down Missing", "0 up Missing"}) {
        InputScript script = InputScript::Parse(line, "s.txt");
        InputState input;
        EXPECT_THROW(script.Feed(0, input, {}), EngineError) << line;
    }
}

// The script plays in one pass: each line once, at its frame, in file order within a frame,
// whatever order the file lists the frames in; frames that are never fed are passed over.
TEST(InputScript, PlaysEachLineOnceAtItsFrameInOnePass)
{
    // Frame 5 has two moves, and the later one in the file wins, so that frame reads 6. The lines
    // for frames 2 and 3 come after the first line for frame 5, which shows that the file need not
    // be sorted.
    const char* text = "5 move 5 0\n2 move 2 0\n5 move 6 0\n3 move 3 0\n9 move 9 0\n3 key S\n";
    const std::pair<std::vector<int64_t>, std::vector<std::string>> cases[] = {
        {{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, {"0", "0", "2", "3 S", "3", "6", "6", "6", "6", "9", "9"}},
        // A run that starts late and one that jumps: the lines of the frames it never saw stay unplayed.
        {{3, 4, 8, 9}, {"3 S", "3", "3", "9"}},
        {{0, 6, 9}, {"0", "0", "9"}},
    };
    for (const auto& [frames, expected] : cases) {
        // Feeding uses the script up, so each case parses a new one and starts from a new
        // InputState.
        InputScript script = InputScript::Parse(text, "order.txt");
        InputState input;
        std::vector<std::string> seen;
        for (int64_t frame : frames) {
            script.Feed(frame, input, {});
            input.Sample();
            seen.push_back(std::to_string(static_cast<int>(input.GetPointerPosition().x)) + (input.GetKeyDown(KeyCode::S) ? " S" : ""));
        }
        EXPECT_EQ(seen, expected);
    }
}
