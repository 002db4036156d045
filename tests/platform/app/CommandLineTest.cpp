/*
 * Parses argument lists with flags supplied by another layer and checks their values, their
 * errors, their line in the usage text and how they mix with the built-in options.
 */
#include "platform/app/CommandLine.h"

#include <gmock/gmock.h>

using namespace Engine;

TEST(CommandLine, AnotherLayersFlagTakesItsValueAndMaySetTheRunnersOwn)
{
    std::string skill;
    std::vector<ExtraFlag> flags;
    flags.push_back({"--bot", "play by itself", {}, "SKILL", [&skill](const std::string& _Value, CommandLine& _Line) {
                         if (_Value == "bad") throw UsageError("--bot expects good or fine");
                         skill = _Value;
                         // Fills in a default only when no frame count has been given yet. So
                         // "--frames 5 --bot good" keeps 5, and in the other order the later
                         // --frames replaces the 1000.
                         if (!_Line.frames) _Line.frames = 1000;
                     }});
    bool traced = false;
    flags.push_back({"--trace", "print changes", [&traced] { traced = true; }});

    const CommandLine line = ParseCommandLine({"--headless", "--bot", "good", "--trace", "--record", "run.txt"}, flags);
    EXPECT_EQ(skill, "good");
    EXPECT_TRUE(traced);
    EXPECT_EQ(line.frames, 1000);
    EXPECT_EQ(line.recordFile, "run.txt");
    // Options after the flag still have the last word.
    EXPECT_EQ(ParseCommandLine({"--bot", "good", "--frames", "5"}, flags).frames, 5);
    EXPECT_EQ(ParseCommandLine({"--frames", "5", "--bot", "good"}, flags).frames, 5);

    EXPECT_THROW(ParseCommandLine({"--bot"}, flags), UsageError);
    // The handler's own UsageError must come out of the parser unchanged in type.
    EXPECT_THROW(ParseCommandLine({"--bot", "bad"}, flags), UsageError);
    EXPECT_THAT(UsageText(flags), ::testing::HasSubstr("  --bot SKILL          play by itself\n"));
}
