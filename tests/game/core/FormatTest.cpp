#include "game/core/Format.h"

#include <gtest/gtest.h>

#include <cstdlib>

using namespace Game;

// The log and the screens print floats that scripts and players read back: the shortest text
// must still be the same float.
TEST(Format, FloatsPrintShortestAndReadBackTheSame)
{
    struct Case {
        float value;
        const char* text;
    };
    const Case cases[] = {{86.0f, "86"}, {0.7f, "0.7"}, {0.1f + 0.2f, "0.3"}, {-2.5f, "-2.5"}, {0.0f, "0"},
                          {1.0f / 3.0f, "0.33333334"}, {2000000000.0f, "2e+09"}, {1e-7f, "1e-07"},
                          {100.0f, "100"}, {1234567.0f, "1234567"}, {-0.001f, "-0.001"}};
    for (const Case& c : cases) {
        const std::string text = FormatFloat(c.value);
        EXPECT_EQ(text, c.text) << c.value;
        EXPECT_EQ(std::strtof(text.c_str(), nullptr), c.value) << text;
    }
}
