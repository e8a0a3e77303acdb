// The replace-all loop and the regular-expression semantics that the text
// variables rely on (names compiled as ECMAScript with multiline anchors).
#include <gtest/gtest.h>

#include <random>
#include <regex>
#include <string>

#include "script/RegexReplace.h"

namespace {

struct ReplaceCase {
    const char* pattern;
    const char* format;
    const char* input;
    const char* expected;
};

class RegexReplace : public ::testing::TestWithParam<ReplaceCase> {};

TEST_P(RegexReplace, ReplacesAllMatches)
{
    const std::regex pattern(GetParam().pattern, std::regex::ECMAScript | std::regex::multiline);
    std::string text = GetParam().input;
    Parser::regexReplaceInPlace(text, pattern, GetParam().format);
    EXPECT_EQ(text, GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RegexReplace,
    ::testing::Values(
        ReplaceCase{"A", "x", "AB A", "xB x"}, ReplaceCase{"A", "x", "", ""},
        ReplaceCase{"a", "x", "A", "A"},  // case-sensitive
        // a search that resumes mid-line does not see a line start there
        ReplaceCase{"^X", "Y", "XX", "YX"}, ReplaceCase{"^X", "Y", "XX\nXX", "YX\nYX"},
        ReplaceCase{"X$", "Y", "aX\nbX", "aY\nbY"}, ReplaceCase{"X$", "Y", "XX", "XY"},
        // '.' matches neither line feed nor carriage return
        ReplaceCase{"a.c", "Y", "abc a\nc a\rc", "Y a\nc a\rc"},
        // empty matches: the empty pattern inserts once, at the start
        ReplaceCase{"", "v", "ab", "vab"}, ReplaceCase{"", "v", "", "v"},
        ReplaceCase{"x*", "Y", "abc", "Yabc"}, ReplaceCase{"^", "Y", "a\nb", "Ya\nb"},
        // after an empty match the next one must not be empty; after a
        // non-empty one it may be
        ReplaceCase{"a*", "Y", "baaa", "YbYY"},
        // libstdc++ deviation, accepted: anchors also match at a lone CR
        ReplaceCase{"^B", "Y", "a\rB", "a\rY"}, ReplaceCase{"B$", "Y", "B\rc", "Y\rc"},
        // a name with pattern characters matches more than itself
        ReplaceCase{"A.B", "v", "AxB A.B", "v v"},
        // ECMAScript format rules
        ReplaceCase{"A", "[$&]", "A", "[A]"}, ReplaceCase{"B", "<$`>", "aBc", "a<a>c"},
        ReplaceCase{"B", "<$'>", "aBc", "a<c>c"}, ReplaceCase{"A", "$$", "A", "$"},
        ReplaceCase{"(a)(b)", "$2$1", "abab", "baba"}, ReplaceCase{"B", "<$`>", "BaB", "<>a<a>"}));

TEST(RegexReplaceLong, HundredThousandCharacterText)
{
    const std::regex pattern("a", std::regex::ECMAScript | std::regex::multiline);
    std::string text(100000, 'a');
    Parser::regexReplaceInPlace(text, pattern, "bc");
    EXPECT_EQ(text.size(), 200000u);
    EXPECT_EQ(text.substr(0, 4), "bcbc");
}

TEST(RegexNames, InvalidNamesAreRefused)
{
    // Which names are valid is the library's verdict; these must take the
    // invalid-name path of the runner.
    for (const char* name : {"a(", "{VER}", "${VER}", "*VER", "[a"}) {
        EXPECT_THROW(std::regex(name, std::regex::ECMAScript | std::regex::multiline), std::regex_error) << name;
    }
}

// ---------------------------------------------- literal names, plain search

std::string regexResult(std::string text, const std::string& name, const std::string& format)
{
    Parser::regexReplaceInPlace(text, std::regex(name, std::regex::ECMAScript | std::regex::multiline), format);
    return text;
}

std::string literalResult(std::string text, const std::string& name, const std::string& format)
{
    Parser::literalReplaceInPlace(text, name, format);
    return text;
}

TEST(LiteralNames, OnlyNamesFreeOfPatternCharactersAreLiteral)
{
    for (const char* name : {"@VER@", "BYTE_VALUE", "a b", "x-y,z=1", "&`'", "\xC3\xA9t\xE9", "\r\n"}) {
        EXPECT_TRUE(Parser::isLiteralPattern(name)) << name;
    }
    for (const char special : std::string("^$\\.*+?()[]{}|")) {
        EXPECT_FALSE(Parser::isLiteralPattern(std::string("A") + special + "B")) << special;
    }
    EXPECT_FALSE(Parser::isLiteralPattern(""));
    EXPECT_FALSE(Parser::isLiteralPattern(std::string("A\0B", 3)));
    EXPECT_TRUE(Parser::isLiteralPattern(std::string(1000, 'a')));
    EXPECT_FALSE(Parser::isLiteralPattern(std::string(1001, 'a')));
}

TEST(LiteralNames, EveryLiteralCharacterMatchesOnlyItselfAsAPattern)
{
    // Each byte the plain search takes as literal, inside a name and around
    // it in the text, matched by both paths.
    for (int c = 1; c < 256; ++c) {
        const std::string single(1, static_cast<char>(c));
        const std::string name = "q" + single + "q";
        if (!Parser::isLiteralPattern(name)) continue;
        SCOPED_TRACE("byte " + std::to_string(c));
        const std::string text = "q" + single + "q" + single + "qq" + single + single + "q\nq" + single + "q" + "qxq";
        for (const char* format : {"<$&>", "[$`|$']", "v"}) {
            ASSERT_NO_THROW(regexResult(text, name, format));
            EXPECT_EQ(literalResult(text, name, format), regexResult(text, name, format));
        }
    }
}

TEST(LiteralNames, PlainSearchAgreesWithTheRegexOnRandomNamesFormatsAndTexts)
{
    // Few letters, so that matches abut, overlap and repeat; formats full of
    // '$' forms, complete and cut short.
    const std::string nameLetters = "ab@_ &'`\n";
    const std::string formatPieces[] = {"$", "$$", "$&", "$`", "$'", "$0", "$00", "$1", "$9", "$10", "$99",
                                        "$05", "$0x", "$a", "$ ", "x", "&", "0", "$$&", "\n"};
    std::mt19937 random(20260117);
    const auto pick = [&](const std::string& letters, std::size_t length) {
        std::string out;
        for (std::size_t i = 0; i < length; ++i) out += letters[random() % letters.size()];
        return out;
    };
    for (int round = 0; round < 3000; ++round) {
        const std::string name = pick(nameLetters, 1 + random() % 4);
        ASSERT_TRUE(Parser::isLiteralPattern(name));
        std::string format;
        for (std::size_t pieces = random() % 5; pieces > 0; --pieces) format += formatPieces[random() % 20];
        std::string text;
        for (std::size_t pieces = random() % 8; pieces > 0; --pieces) {
            text += random() % 2 ? name : pick(nameLetters + "xy", 1 + random() % 3);
        }
        SCOPED_TRACE("name [" + name + "] format [" + format + "] text [" + text + "]");
        ASSERT_EQ(literalResult(text, name, format), regexResult(text, name, format));
    }
}

}  // namespace
