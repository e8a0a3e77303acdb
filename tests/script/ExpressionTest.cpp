// Integer expressions as the grammar evaluates them while parsing, and the
// calculator of PRINT_TEXT.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "commands/CmdNewBuffer.h"
#include "script/ScriptParser.h"

namespace {

using Parser::ScriptParser;
using Parser::WrapperLib::CmdNewBuffer;

// complete has no default, so an instance must be brace-initialised. values alone cannot tell an
// empty list from a failed parse, because both leave it empty; complete makes the difference.
struct ListResult {
    bool complete;
    std::vector<std::uint32_t> values;
};

// The values that NEW_BUFFER's FROM_VALUES list receives for a list text.
ListResult parseValueList(const std::string& list)
{
    // A new parser for each call keeps values left on the stack by one list from feeding operators
    // in the next.
    ScriptParser parser;
    // The caller supplies the braces, so a test can also pass a list whose braces do not balance.
    ScriptParser::ParseOutcome outcome = parser.parseOnly("NEW_BUFFER b FROM_VALUES " + list);
    ListResult result{outcome.complete, {}};
    // A parse that fails inside the list queues no command, so front() may be used only after this
    // check.
    if (!outcome.commands.empty()) {
        result.values = dynamic_cast<CmdNewBuffer&>(*outcome.commands.front()).hexList;
    }
    return result;
}

struct ExpressionCase {
    const char* expression;
    std::uint32_t value;
};

class Expression : public ::testing::TestWithParam<ExpressionCase> {};

TEST_P(Expression, EvaluatesWhileParsing)
{
    // The braces make the expression a list with one element, which is why the expected vector
    // below holds exactly one value.
    const ListResult result = parseValueList(std::string("{") + GetParam().expression + "}");
    ASSERT_TRUE(result.complete) << GetParam().expression;
    EXPECT_EQ(result.values, std::vector<std::uint32_t>{GetParam().value}) << GetParam().expression;
}

// Grouping to the right makes 10 - 2 - 3 into 10 - (2 - 3) = 11. Operators take their operands
// from the stack: 1 + 2 3 pushes 1, 2 and 3 and adds the top two, giving 5. In 2 * (-1) the minus
// already takes the 2, 2 - 1 = 1, so the multiplication finds one operand and computes 0 * 1 = 0.
INSTANTIATE_TEST_SUITE_P(
    Table, Expression,
    ::testing::Values(
        // one precedence, grouped to the right
        ExpressionCase{"2 * 3 + 1", 8}, ExpressionCase{"(2 * 3) + 1", 7}, ExpressionCase{"10 - 2 - 3", 11},
        ExpressionCase{"8 / 2 / 2", 8}, ExpressionCase{"2*3+1", 8}, ExpressionCase{"17 % 5", 2},
        // division and remainder by zero keep the left operand
        ExpressionCase{"7 / 0", 7}, ExpressionCase{"7 % 0", 7},
        // 32-bit wrap-around
        ExpressionCase{"0xFFFFFFFF + 2", 1}, ExpressionCase{"0x10000 * 0x10000", 0},
        ExpressionCase{"7 - 9", 0xFFFFFFFEu}, ExpressionCase{"0xFFFFFFFF * 0xFFFFFFFF", 1},
        // juxtaposed values replace the top of the stack
        ExpressionCase{"1 2 3", 3}, ExpressionCase{"1 + 2 3", 5},
        // parentheses
        ExpressionCase{"(1 + 2)* 3", 9}, ExpressionCase{"(1 + 2) + 6", 9}, ExpressionCase{"2 * (3)", 6},
        ExpressionCase{"( 1 + 2 )", 3}, ExpressionCase{"((((5))))", 5},
        // number forms: a leading zero is not octal, the prefix may be X or x
        ExpressionCase{"0x10", 16}, ExpressionCase{"16", 16}, ExpressionCase{"0X10", 16}, ExpressionCase{"X10", 16},
        ExpressionCase{"x10", 16}, ExpressionCase{"010", 10}, ExpressionCase{"00x1F", 0x1F},
        ExpressionCase{"x1f", 0x1F}, ExpressionCase{"4294967295", 0xFFFFFFFFu},
        ExpressionCase{"0xFFFFFFFF", 0xFFFFFFFFu}, ExpressionCase{"0004294967295", 0xFFFFFFFFu},
        // a missing left operand counts as 0
        ExpressionCase{"-1", 0xFFFFFFFFu}, ExpressionCase{"+2", 2}, ExpressionCase{"2 * (-1)", 0},
        ExpressionCase{"/5", 0}, ExpressionCase{"%0", 0}));

// Arithmetic wraps at 32 bits, but a literal does not: 4294967295 is the largest one accepted, and
// 4294967296 fails the parse even as the right operand of a valid sum.
TEST(ExpressionOverflow, NumbersPastThirtyTwoBitsDoNotParse)
{
    for (const char* list : {"{0x100000000}", "{4294967296}", "{99999999999999999999}", "{1 + 4294967296}"}) {
        EXPECT_FALSE(parseValueList(list).complete) << list;
    }
}

struct ListCase {
    const char* list;
    std::vector<std::uint32_t> values;
};

class ValueList : public ::testing::TestWithParam<ListCase> {};

TEST_P(ValueList, SeparatesValues)
{
    const ListResult result = parseValueList(GetParam().list);
    ASSERT_TRUE(result.complete) << GetParam().list;
    EXPECT_EQ(result.values, GetParam().values) << GetParam().list;
}

// Commas, semicolons and line feeds separate values and a run of them counts once, so {1,,2} has
// two values. A blank does not separate: {1 2 3} is one expression whose last number wins.
INSTANTIATE_TEST_SUITE_P(
    Table, ValueList,
    ::testing::Values(ListCase{"{1, 2, 3}", {1, 2, 3}}, ListCase{"{1;2;3}", {1, 2, 3}},
                      ListCase{"{1\n2\n3}", {1, 2, 3}}, ListCase{"{1 2 3}", {3}}, ListCase{"{1,,2}", {1, 2}},
                      ListCase{"{0x10 + 2, 010}", {0x12, 10}}, ListCase{"{}", {}}, ListCase{"{ \n }", {}},
                      ListCase{"{\n1 ,; 2\n}", {1, 2}},
                      // the first value ends after ')' and blanks; the
                      // second begins with '*' and has no left operand
                      ListCase{"{(2 * 3) * 2}", {6, 0}}));

// Grouping to the right keeps the first operator waiting until the last number is read, so 100000
// levels are open at once. Native recursion for each level could exhaust the call stack here.
TEST(ExpressionDepth, HundredThousandOperatorsAndParentheses)
{
    const int count = 100000;
    std::string sum = "{1";
    for (int i = 0; i < count; ++i) sum += "+1";
    sum += "}";
    ListResult result = parseValueList(sum);
    ASSERT_TRUE(result.complete);
    // Braces build a vector with the single element 100001; parentheses would build 100001 zeros.
    // count must stay a compile-time constant, or this conversion from int would be a narrowing
    // error.
    EXPECT_EQ(result.values, std::vector<std::uint32_t>{count + 1});

    const std::string nested = "{" + std::string(count, '(') + "42" + std::string(count, ')') + "}";
    result = parseValueList(nested);
    ASSERT_TRUE(result.complete);
    EXPECT_EQ(result.values, std::vector<std::uint32_t>{42});

    // Unbalanced: the parse fails in an orderly way.
    EXPECT_FALSE(parseValueList("{" + std::string(count, '(') + "42}").complete);
}

struct CalculateCase {
    const char* text;
    const char* expected;
};

class Calculate : public ::testing::TestWithParam<CalculateCase> {};

// The expected string is the whole text, so the parts around the bracket are checked together with
// the number.
TEST_P(Calculate, ReplacesTheOneBracket)
{
    ScriptParser parser;
    EXPECT_EQ(parser.calculate(GetParam().text), GetParam().expected);
}

// The character directly before '[' gives way to one blank: "Value:[5]" loses its colon, "x]y[3]"
// loses the y, and "[16]" gains a leading blank because nothing stands there.
INSTANTIATE_TEST_SUITE_P(
    Table, Calculate,
    ::testing::Values(CalculateCase{"Sum = [1 + 2] units", "Sum = 0x00000003 units"},
                      CalculateCase{"Value:[5]", "Value 0x00000005"}, CalculateCase{"[16]", " 0x00000010"},
                      CalculateCase{"[ 7 ]", " 0x00000007"}, CalculateCase{"a [0xFFFFFFFF + 2] b", "a 0x00000001 b"},
                      CalculateCase{"[2 * 3 + 1]", " 0x00000008"}, CalculateCase{"[0x2a]", " 0x0000002A"},
                      // unchanged: two brackets, none, no ']', no value, no valid number
                      CalculateCase{"[1] and [2]", "[1] and [2]"}, CalculateCase{"no brackets", "no brackets"},
                      CalculateCase{"[5", "[5"}, CalculateCase{"x [] y", "x [] y"},
                      CalculateCase{"[4294967296]", "[4294967296]"}, CalculateCase{"", ""},
                      // text before '[' and after the value is swallowed by the rule
                      CalculateCase{"x]y[3]", "x] 0x00000003"}, CalculateCase{"a [1] ] b", "a 0x00000001 ] b"},
                      CalculateCase{"NEW_BUFFER x EMPTY [4]", "NEW_BUFFER x EMPTY 0x00000004"},
                      CalculateCase{"line\nbreak [1\n]", "line\nbreak 0x00000001"},
                      // a value counts even when the rest of the rule fails
                      CalculateCase{"a [5 b ] c", "a 0x00000005 c"}));

// One parser serves both calls on purpose. The 5 that calculate() collected must be gone when the
// list {7} is stored, otherwise hexList would hold more than the 7.
TEST(CalculateState, ValuesStayUntilTheNextCommandBegins)
{
    ScriptParser parser;
    EXPECT_EQ(parser.calculate("[5]"), " 0x00000005");
    ScriptParser::ParseOutcome outcome = parser.parseOnly("NEW_BUFFER x FROM_VALUES {7}");
    ASSERT_EQ(outcome.commands.size(), 1u);
    EXPECT_EQ(dynamic_cast<CmdNewBuffer&>(*outcome.commands.front()).hexList, std::vector<std::uint32_t>{7});
}

// calculate() has to cope with the same nesting depth as a FROM_VALUES list, here 100000 open
// groups around a single 1.
TEST(CalculateDepth, DeeplyNestedBracketDoesNotCrash)
{
    ScriptParser parser;
    const std::string text = "[" + std::string(100000, '(') + "1" + std::string(100000, ')') + "]";
    EXPECT_EQ(parser.calculate(text), " 0x00000001");
}

// The result is zero-padded and has no prefix; the 0x seen in calculated texts is not part of it.
TEST(FormatHex8, EightUppercaseDigits)
{
    EXPECT_EQ(ScriptParser::formatHex8(0x2A), "0000002A");
    EXPECT_EQ(ScriptParser::formatHex8(0), "00000000");
    EXPECT_EQ(ScriptParser::formatHex8(0xDEADBEEF), "DEADBEEF");
}

}  // namespace
