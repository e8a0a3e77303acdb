// The replace-all loop and the regular-expression semantics that the text
// variables rely on (names compiled as ECMAScript with multiline anchors).
#include <gtest/gtest.h>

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

}  // namespace
