/*
 * Checks that haptic patterns are read from JSON by name, and that bad text is refused with an
 * AssetError pointing at the exact entry. The bad cases are mostly made from one complete text by
 * a single replacement, so each has one thing wrong.
 */
#include "platform/core/Errors.h"
#include "platform/services/VibrationPatterns.h"

#include <gtest/gtest.h>

#include <string>

using namespace Engine;

namespace {

const std::string c_Complete = R"({"SUCCESS": [20, 60, 30], "LIGHT_IMPACT": [7], "MEDIUM_IMPACT": [14], "HEAVY_IMPACT": [26], "RIGID_IMPACT": [11]})";

TEST(VibrationPatterns, GivesEachHapticItsPatternInOrder)
{
    const VibrationPatterns patterns = VibrationPatterns::Parse(c_Complete, "Haptics.json");
    EXPECT_EQ(patterns.Get(HapticType::SUCCESS), (std::vector<int>{20, 60, 30}));
    EXPECT_EQ(patterns.Get(HapticType::RIGID_IMPACT), (std::vector<int>{11}));
}

TEST(VibrationPatterns, TheShippedFileHasEveryPattern)
{
    const VibrationPatterns patterns = VibrationPatterns::Load(FORGE_ASSETS_DIR, "Haptics.json");
    for (HapticType type : {HapticType::SUCCESS, HapticType::LIGHT_IMPACT, HapticType::MEDIUM_IMPACT, HapticType::HEAVY_IMPACT, HapticType::RIGID_IMPACT}) {
        EXPECT_FALSE(patterns.Get(type).empty()) << EnumName(type);
    }
}

struct BadPatterns {
    // Becomes the end of the test's name, so it must be unique and hold only letters, digits or
    // underscores.
    const char* name;
    std::string text;
    std::string field; // the field the error names
};

class BadVibrationPatterns : public testing::TestWithParam<BadPatterns> {};

TEST_P(BadVibrationPatterns, AreAnAssetErrorNamingTheFileAndField)
{
    try {
        VibrationPatterns::Parse(GetParam().text, "Haptics.json");
        FAIL() << "no error";
    } catch (const AssetError& error) {
        EXPECT_EQ(error.GetFile(), "Haptics.json");
        // Compared whole, index included: a bad element is named as SUCCESS[1], an empty list by
        // its haptic alone.
        EXPECT_EQ(error.GetField(), GetParam().field) << error.what();
    }
}

// Changes the first match in a copy of c_Complete. _From must occur there, or replace throws
// std::out_of_range.
std::string Replaced(const std::string& _From, const std::string& _To)
{
    std::string text = c_Complete;
    text.replace(text.find(_From), _From.size(), _To);
    return text;
}

// NotJson breaks off after the first element and its comma, so the error falls on index 1.
// UnknownName also leaves RIGID_IMPACT without a pattern, yet the unknown name is the one
// reported. Missing removes the leading comma as well, which keeps the text valid JSON.
INSTANTIATE_TEST_SUITE_P(Cases, BadVibrationPatterns,
                         testing::Values(BadPatterns{"NotJson", "{\"SUCCESS\": [20,", "SUCCESS[1]"}, BadPatterns{"NotAnObject", "[7]", ""},
                                         BadPatterns{"UnknownName", Replaced("\"RIGID_IMPACT\"", "\"RIGID\""), "RIGID"},
                                         BadPatterns{"Missing", Replaced(", \"RIGID_IMPACT\": [11]", ""), "RIGID_IMPACT"},
                                         BadPatterns{"EmptyList", Replaced("[7]", "[]"), "LIGHT_IMPACT"},
                                         BadPatterns{"Zero", Replaced("[20, 60, 30]", "[20, 0, 30]"), "SUCCESS[1]"},
                                         BadPatterns{"TooLong", Replaced("[26]", "[5000]"), "HEAVY_IMPACT[0]"},
                                         BadPatterns{"Fraction", Replaced("[14]", "[14.5]"), "MEDIUM_IMPACT[0]"},
                                         BadPatterns{"Text", Replaced("[7]", "[\"7\"]"), "LIGHT_IMPACT[0]"}),
                         [](const testing::TestParamInfo<BadPatterns>& _Info) { return std::string(_Info.param.name); });

} // namespace
