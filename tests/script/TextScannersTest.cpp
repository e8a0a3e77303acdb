// The comment and SUBSTITUTE scanners against the meaning of their patterns.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "script/TextScanners.h"

namespace {

struct TextCase {
    const char* input;
    const char* expected;
};

class RemoveComments : public ::testing::TestWithParam<TextCase> {};

TEST_P(RemoveComments, CutsToTheLineEnd)
{
    std::string text = GetParam().input;
    Parser::removeComments(text);
    EXPECT_EQ(text, GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RemoveComments,
    ::testing::Values(TextCase{"", ""}, TextCase{"no comment", "no comment"},
                      TextCase{"a // b\nc", "a \nc"}, TextCase{"// only", ""},
                      TextCase{"a // b\nc // d\n", "a \nc \n"},
                      // inside braces and quotes alike
                      TextCase{"NEW_BUFFER a FROM_FILE {C://x.hex}\n", "NEW_BUFFER a FROM_FILE {C:\n"},
                      TextCase{"PRINT_TEXT \"a//b\"", "PRINT_TEXT \"a"}, TextCase{"a / b", "a / b"},
                      TextCase{"a ///// b", "a "}, TextCase{"x//\n//\n", "x\n\n"},
                      // a lone carriage return is no line end: '.' stops there and '$' fails
                      TextCase{"x // c\ry\n", "x // c\ry\n"}, TextCase{"x // c\ry // d\n", "x // c\ry \n"},
                      TextCase{"x // c\r", "x // c\r"}, TextCase{"a //\r\n", "a //\r\n"}));

TEST(RemoveCommentsLong, HundredThousandCharacterLines)
{
    std::string text = "A" + std::string(100000, 'a') + "//" + std::string(100000, 'c') + "\nB";
    Parser::removeComments(text);
    EXPECT_EQ(text, "A" + std::string(100000, 'a') + "\nB");

    // Many "//" before a lone carriage return: none of them matches.
    std::string slashes = std::string(100000, '/') + "\r";
    const std::string before = slashes;
    Parser::removeComments(slashes);
    EXPECT_EQ(slashes, before);
}

struct SubstituteCase {
    const char* input;
    std::map<std::string, std::string> definitions;
    const char* remaining;
};

class Substitutions : public ::testing::TestWithParam<SubstituteCase> {};

TEST_P(Substitutions, CollectsAndRemoves)
{
    std::map<std::string, std::string> variables;
    Parser::collectSubstitutions(GetParam().input, variables);
    EXPECT_EQ(variables, GetParam().definitions);
    std::string text = GetParam().input;
    Parser::removeSubstitutions(text);
    EXPECT_EQ(text, GetParam().remaining);
}

using Map = std::map<std::string, std::string>;

INSTANTIATE_TEST_SUITE_P(
    Cases, Substitutions,
    ::testing::Values(
        SubstituteCase{"SUBSTITUTE A WITH 1\nA", Map{{"A", "1"}}, "\nA"},
        SubstituteCase{"SUBSTITUTE A WITH 1", Map{{"A", "1"}}, ""},
        // the last " WITH " of the line separates name and value
        SubstituteCase{"SUBSTITUTE A WITH B WITH C\n", Map{{"A WITH B", "C"}}, "\n"},
        // nothing after WITH, not even a blank: no definition
        SubstituteCase{"SUBSTITUTE A WITH\nx", Map{}, "SUBSTITUTE A WITH\nx"},
        SubstituteCase{"SUBSTITUTE A WITH \nx", Map{{"A", ""}}, "\nx"},
        // a tab does not do for the blank after the keyword
        SubstituteCase{"SUBSTITUTE\tA WITH 1\n", Map{}, "SUBSTITUTE\tA WITH 1\n"},
        SubstituteCase{"SUBSTITUTE A\tWITH 1\n", Map{}, "SUBSTITUTE A\tWITH 1\n"},
        // extra blanks and tabs are trimmed away
        SubstituteCase{"SUBSTITUTE   A \t WITH  \t1 2  \n", Map{{"A", "1 2"}}, "\n"},
        SubstituteCase{"SUBSTITUTE  WITH v\n", Map{{"", "v"}}, "\n"},
        // text before the keyword and the line feed stay
        SubstituteCase{"x SUBSTITUTE A WITH 1\ny", Map{{"A", "1"}}, "x \ny"},
        // the first definition counts
        SubstituteCase{"SUBSTITUTE A WITH 1\nSUBSTITUTE A WITH 2\n", Map{{"A", "1"}}, "\n\n"},
        SubstituteCase{"SUBSTITUTE A WITH 1\nSUBSTITUTE B WITH 2", Map{{"A", "1"}, {"B", "2"}}, "\n"},
        // the first "SUBSTITUTE " of a line starts the match
        SubstituteCase{"SUBSTITUTE a SUBSTITUTE b WITH c\n", Map{{"a SUBSTITUTE b", "c"}}, "\n"},
        // a lone carriage return ends '.' but is no line end
        SubstituteCase{"SUBSTITUTE A WITH 1\rx\n", Map{}, "SUBSTITUTE A WITH 1\rx\n"},
        SubstituteCase{"SUBSTITUTE A\r WITH 1\nSUBSTITUTE B WITH 2\n", Map{{"B", "2"}}, "SUBSTITUTE A\r WITH 1\n\n"},
        SubstituteCase{"SUBSTITUTE A WITH 1\r", Map{}, "SUBSTITUTE A WITH 1\r"},
        SubstituteCase{"substitute A WITH 1\n", Map{}, "substitute A WITH 1\n"}));

TEST(SubstitutionsKeepExisting, EarlierEntryWins)
{
    std::map<std::string, std::string> variables{{"A", "5"}};
    Parser::collectSubstitutions("SUBSTITUTE A WITH 1\nSUBSTITUTE B WITH 2\n", variables);
    EXPECT_EQ(variables, (Map{{"A", "5"}, {"B", "2"}}));
}

TEST(SubstitutionsLong, HundredThousandCharacterLine)
{
    const std::string value(100000, 'v');
    std::string text = "SUBSTITUTE N WITH " + value + "\n" + std::string(100000, 'x');
    std::map<std::string, std::string> variables;
    Parser::collectSubstitutions(text, variables);
    EXPECT_EQ(variables["N"], value);
    Parser::removeSubstitutions(text);
    EXPECT_EQ(text, "\n" + std::string(100000, 'x'));
}

}  // namespace
