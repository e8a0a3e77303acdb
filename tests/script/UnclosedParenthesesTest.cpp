// Expressions with '(' groups that never close: every enclosing level of the
// grammar used to retry such a group, so the parse time grew threefold with
// each level. These inputs must now finish at once (a regression would hang
// the test rather than fail it).
#include <gtest/gtest.h>

#include <string>

#include "script/ScriptParser.h"

namespace {

using Parser::ScriptParser;

std::string repeated(const std::string& part, int count)
{
    std::string text;
    for (int i = 0; i < count; ++i) text += part;
    return text;
}

std::string calculate(const std::string& text)
{
    ScriptParser parser;
    return parser.calculate(text);
}

// The first text the fuzzer found taking many seconds, byte for byte.
const char* const fuzzerFinding =
    "[(/+2)*(3//1+2(//////1+2(//2(//1+2(///+/2(//1+2(///+2(///1+//////1+2(//////1+2(//2(//1+2(///+/2(//1+2(///+"
    "2(///1+2/1+2(5-6";

TEST(UnclosedParentheses, OneLevelKeepsItsValue)
{
    // The group fails without its ')', after its operator has combined with
    // the value before it: 7 * (1 + 2).
    EXPECT_EQ("a 0x00000015 b", calculate("a [7 (*1+2] b"));
    // Without a value before the group nothing is collected: unchanged.
    EXPECT_EQ("a [(*1+2] b", calculate("a [(*1+2] b"));
}

TEST(UnclosedParentheses, ManyLevelsFinishInCalculate)
{
    for (const std::string& text : {"a [7 " + repeated("(*1+2", 200) + "] b", "a [" + repeated("(*1+2", 200) + "] b",
                                    "[" + repeated("((1 ", 5000) + "]", std::string(fuzzerFinding)}) {
        const std::string result = calculate(text);
        // A value was collected and replaced, or the text came back as it was.
        EXPECT_TRUE(result == text || result.find('[') == std::string::npos) << text.substr(0, 40);
    }
    EXPECT_EQ(0u, calculate("a [7 " + repeated("(*1+2", 200) + "] b").find("a 0x"));
}

TEST(UnclosedParentheses, ManyLevelsFailToParseAsAScriptValue)
{
    for (const std::string& value : {repeated("(*1+2", 200), repeated("(1+(2", 300) + "))", repeated("(-", 1000)}) {
        // The command is queued once its required parts matched; the parse
        // fails at the option that holds the value.
        const std::string text = "PRINT_TEXT {kept}\nNEW_BUFFER b EMPTY -useBufferRange = {" + value + ", 2}\n";
        ScriptParser parser;
        const ScriptParser::ParseOutcome outcome = parser.parseOnly(text);
        EXPECT_FALSE(outcome.complete) << value.substr(0, 20);
        EXPECT_EQ(text.find("-useBufferRange"), outcome.consumed);
        EXPECT_EQ(2u, outcome.commands.size());
    }
}

TEST(UnclosedParentheses, ClosedGroupsAroundThemStillCount)
{
    // The remembered failures belong to one parse only: the next parse of the
    // same parser object, and closed groups at the same offsets, are unaffected.
    ScriptParser parser;
    EXPECT_EQ("x 0x00000009", parser.calculate("x [(1+2)*(1+2)]"));
    EXPECT_EQ("x 0x00000003", parser.calculate("x [(1+2)]"));
    EXPECT_EQ("a 0x0000000B b", calculate("a [(10-(2-3)) (*1+2] b"));
}

}  // namespace
