/*
 * Checks the limits and error reports of the JSON text parser: how deep nesting may go, which
 * field and message a failure carries, and when comments are let through.
 */
#include "platform/assets/JsonText.h"

#include <gmock/gmock.h>
#include <nlohmann/json.hpp>

using namespace Engine;

// Builds _Depth arrays one inside the other, so Nested(2) is "[[]]".
static std::string Nested(int _Depth) { return std::string(static_cast<size_t>(_Depth), '[') + std::string(static_cast<size_t>(_Depth), ']'); }

TEST(JsonText, NestingIsRefusedPastTheLimitWhileParsing)
{
    EXPECT_NO_THROW(ParseJsonText(Nested(c_MaxJsonDepth), false));
    // The object is a level too, so one array fewer fits inside it.
    EXPECT_NO_THROW(ParseJsonText("{\"a\": " + Nested(c_MaxJsonDepth - 1) + "}", false));
    for (const std::string& text : {Nested(c_MaxJsonDepth + 1), "{\"a\": " + Nested(c_MaxJsonDepth) + "}", Nested(1000000)}) {
        try {
            ParseJsonText(text, false);
            ADD_FAILURE() << "accepted " << text.size() << " characters nested too deep";
        } catch (const JsonTextError& error) {
            EXPECT_THAT(error.what(), ::testing::HasSubstr("nested deeper than 256 levels"));
        }
    }
}

// Whatever the parser objects to, the error says where it stopped.
TEST(JsonText, EveryErrorNamesTheFieldWhereParsingStopped)
{
    // Each case holds the text, the field expected and part of the message. Indices count from
    // zero: in the fourth, column 13 is the second comma, where element a[2] should start. The
    // last shows a long path cut off with dots after the key and seven indices.
    const std::tuple<const char*, const char*, const char*> cases[] = {
        {"{\"speed\": 1e400}", "speed", "number overflow parsing '1e400'"},
        {"{\"a\": {\"keys\": [0, 1, -1e400]}}", "a.keys[2]", "number overflow"},
        {"{\"objects\": [{}, {\"components\": [{\"m_Threshold\": 1e999}]}]}", "objects[1].components[0].m_Threshold", "number overflow"},
        {"{\"a\": [1, 2,, 3]}", "a[2]", "parse error at line 1, column 13"},
        {"{\"a\": 1", "a", "parse error"},
        {"", "", "parse error at line 1, column 1"},
        {"[", "[0]", "parse error"},
        {"{\"deep\": [[[[[[[[[[[[1e400]]]]]]]]]]]]}", "deep[0][0][0][0][0][0][0]...", "number overflow"},
    };
    for (const auto& [text, field, message] : cases) {
        try {
            ParseJsonText(text, false);
            ADD_FAILURE() << "accepted " << text;
        } catch (const JsonTextError& error) {
            EXPECT_EQ(error.GetField(), field) << text;
            EXPECT_THAT(error.what(), ::testing::HasSubstr(message)) << text;
            // The JSON library's own exception prefix must not reach the reader.
            EXPECT_THAT(error.what(), ::testing::Not(::testing::HasSubstr("json.exception"))) << text;
        }
    }
}

// The same text, with a line comment and a block comment, must pass or fail by the flag alone.
TEST(JsonText, CommentsOnlyWhereAskedFor)
{
    const std::string text = "// a level\n{\"a\": /* the speed */ 2}";
    EXPECT_EQ(ParseJsonText(text, true)["a"], 2);
    EXPECT_THROW(ParseJsonText(text, false), JsonTextError);
}
