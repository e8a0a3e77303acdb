// PRINT_TEXT's calculator serves every text of a run with one parser. Each
// text must come out as a parser made for it alone calculates it, whatever
// the texts before it left behind: values on the stack, failed steps in the
// memo, a parse that stopped half way.
#include <gtest/gtest.h>

#include <cstddef>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "script/ScriptCalculator.h"
#include "script/ScriptParser.h"

namespace {

std::string freshCalculation(const std::string& text)
{
    Parser::ScriptParser parser;
    return parser.calculate(text);
}

// Random picks of pieces: an expression's (most do not form one, many stop
// inside a value with numbers pushed, or begin a value with an operator that
// then finds the stack short of operands) and the words around it.
std::string randomPieces(std::mt19937& random, const std::vector<std::string>& pieces)
{
    std::uniform_int_distribution<std::size_t> length(0, 16);
    std::uniform_int_distribution<std::size_t> piece(0, pieces.size() - 1);
    std::string text;
    for (std::size_t count = length(random); count > 0; --count) text += pieces[piece(random)];
    return text;
}

const std::vector<std::string> expressionPieces{
    "1", "7", "0", "42", "0x10", "X1F", "0xFFFFFFFF", "4294967295", "4294967296", "0x100000000",
    "+", "-", "*", "/",  "%",    "(",   "(",          ")",          " ",          "  "};
const std::vector<std::string> wordPieces{"a", ":", "Sum =", " ", "\n", "{", "PRINT_TEXT"};
const std::vector<std::string> allPieces = [] {
    std::vector<std::string> pieces = expressionPieces;
    pieces.insert(pieces.end(), wordPieces.begin(), wordPieces.end());
    pieces.insert(pieces.end(), {"[", "]", "[", "]"});
    return pieces;
}();

TEST(ScriptCalculator, EachTextAsAFreshParserCalculatesIt)
{
    std::mt19937 random(18);
    Parser::ScriptCalculator calculator;
    std::size_t replaced = 0;
    for (int n = 0; n < 6000; ++n) {
        const std::string before = randomPieces(random, wordPieces);
        const std::string expression = randomPieces(random, expressionPieces);
        const std::string after = randomPieces(random, wordPieces);
        // A group closed, one left open, and the pieces all mixed.
        const std::string text = n % 3 == 0   ? before + "[" + expression + "]" + after
                                 : n % 3 == 1 ? before + " [" + expression
                                              : randomPieces(random, allPieces);
        const std::string expected = freshCalculation(text);
        ASSERT_EQ(calculator.calculate(text), expected) << "text " << n << ": " << text;
        if (expected != text) ++replaced;
    }
    // The comparison means something only when many texts were replaced.
    EXPECT_GT(replaced, 600u);
}

TEST(ScriptCalculator, WhatAnUnfinishedTextLeftIsNotSeenByTheNext)
{
    // Each first text stops with values on the stack or failed steps noted;
    // each second one begins with an operator, which a left value would feed.
    const std::vector<std::pair<std::string, std::string>> pairs{
        {"[1 + (2", "x [*3]"},
        {"[7 (*1+2", "x [+5]"},
        {"[5 6 7", "x [(/2)]"},
        {"[4294967296", "x [-1]"},
        {"[(/+2)*(3//1+2(//////1+2(//2(//1+2(5-6", "x [%4 + 1]"},
    };
    Parser::ScriptCalculator calculator;
    for (const auto& [first, second] : pairs) {
        EXPECT_EQ(calculator.calculate(first), freshCalculation(first)) << first;
        EXPECT_EQ(calculator.calculate(second), freshCalculation(second)) << first << " then " << second;
    }
}

}  // namespace
