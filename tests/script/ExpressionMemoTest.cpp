// The memo of failed expression steps against the grammar without it: a step
// that is not parsed again must still do to the value stack what it did the
// first time, so the values come out as the grammar alone gives them.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "commands/CmdNewBuffer.h"
#include "script/ScriptParser.h"

namespace {

using Parser::ScriptParser;
using Parser::WrapperLib::CmdNewBuffer;

std::string calculate(const std::string& text, bool remember)
{
    ScriptParser parser;
    parser.setRememberFailedSteps(remember);
    return parser.calculate(text);
}

struct ListParse {
    bool complete = false;
    std::size_t consumed = 0;
    bool queued = false;
    std::vector<std::uint32_t> values;

    bool operator==(const ListParse& other) const
    {
        return complete == other.complete && consumed == other.consumed && queued == other.queued &&
               values == other.values;
    }
};

// What NEW_BUFFER's FROM_VALUES list makes of a list text.
ListParse parseList(const std::string& list, bool remember)
{
    ScriptParser parser;
    parser.setRememberFailedSteps(remember);
    ScriptParser::ParseOutcome outcome = parser.parseOnly("NEW_BUFFER b FROM_VALUES {" + list + "}\nPRINT_TEXT {t}");
    ListParse result;
    result.complete = outcome.complete;
    result.consumed = outcome.consumed;
    if (!outcome.commands.empty()) {
        result.queued = true;
        result.values = dynamic_cast<CmdNewBuffer&>(*outcome.commands.front()).hexList;
    }
    return result;
}

std::string repeated(const std::string& part, int count)
{
    std::string text;
    for (int i = 0; i < count; ++i) text += part;
    return text;
}

struct UnclosedCase {
    const char* text;
    const char* value;
};

class UnclosedGroup : public ::testing::TestWithParam<UnclosedCase> {};

// Each level that ends where the group begins tries the group again, and each
// try pushes the group's numbers again.
TEST_P(UnclosedGroup, KeepsTheGrammarsValue)
{
    const std::string text = std::string("x [") + GetParam().text + "]";
    EXPECT_EQ(std::string("x 0x") + GetParam().value, calculate(text, true)) << text;
    EXPECT_EQ(calculate(text, false), calculate(text, true)) << text;
}

INSTANTIATE_TEST_SUITE_P(
    Table, UnclosedGroup,
    ::testing::Values(UnclosedCase{"1+2(3", "00000003"}, UnclosedCase{"-010(1", "00000001"},
                      UnclosedCase{"2*3(4", "00000004"}, UnclosedCase{"1+1+2(3", "00000003"},
                      UnclosedCase{"8-(2*3(4", "00000004"}, UnclosedCase{"1 + 2 (3 + 4 (5", "00000005"},
                      // the group takes the value below it: 7 * (1 + 2)
                      UnclosedCase{"7 (*1+2", "00000015"},
                      // and is tried again with the stack the first try left
                      UnclosedCase{"7 (*1+2(*1+2", "000001B9"}));

// Random texts of expression characters with at most a few '(' (where the
// grammar without the memo is still fast), alone and as lists whose values
// meet what an earlier value left on the stack.
class RandomTexts {
public:
    std::string expression()
    {
        static const char pieces[] = "0123456789x+-*/%(() ";
        std::string text;
        const std::size_t length = 1 + next() % 18;
        int openings = 0;
        while (text.size() < length) {
            const char piece = pieces[next() % (sizeof pieces - 1)];
            if (piece == '(' && ++openings > 4) continue;
            text += piece;
        }
        return text;
    }

    std::string list()
    {
        static const char* const separators[] = {", ", ",", "\n", ";", " "};
        std::string text = expression();
        for (std::size_t more = next() % 3; more > 0; --more) text += separators[next() % 5] + expression();
        return text;
    }

private:
    std::uint32_t next() { return std::uint32_t(engine()); }

    std::mt19937 engine{20260517u};
};

TEST(ExpressionMemo, RandomTextsCalculateAsWithoutIt)
{
    RandomTexts random;
    for (int round = 0; round < 4000; ++round) {
        const std::string text = "v [" + random.expression() + "] w";
        ASSERT_EQ(calculate(text, false), calculate(text, true)) << text;
    }
}

TEST(ExpressionMemo, RandomValueListsParseAsWithoutIt)
{
    RandomTexts random;
    for (int round = 0; round < 3000; ++round) {
        const std::string list = random.list();
        const ListParse plain = parseList(list, false);
        const ListParse remembered = parseList(list, true);
        ASSERT_TRUE(plain == remembered) << list;
    }
}

TEST(ExpressionMemo, TheGroupsInTheTableAreStillRetriedOften)
{
    // The two paths really differ in how often the group is parsed: without
    // the memo this text is parsed 3^8 times over, with it in one pass, and
    // both give the same value.
    const std::string text = "x [7 " + repeated("(*1+2", 8) + "]";
    EXPECT_EQ(calculate(text, false), calculate(text, true));
}

TEST(ExpressionMemo, RetriesThatMultiplyBeyondReasonLeaveNoValue)
{
    // Every level tries the next one twice, each time with a value that
    // depends on the one before: the grammar's value needs some 2^60
    // operations. It is not guessed: the value is not known, so none is
    // collected and the text stays as it is.
    const std::string text = "x [7 " + repeated("(+(+1)+", 60) + "] y";
    EXPECT_EQ(text, calculate(text, true));
    // Below that the same texts keep their value.
    EXPECT_EQ("x 0x00000106 y", calculate("x [7 " + repeated("(+(+1)+", 8) + "] y", true));
}

}  // namespace
