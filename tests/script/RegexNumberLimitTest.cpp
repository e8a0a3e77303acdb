// Numbers in text-variable names that libstdc++ would read into a long
// without an overflow check (back-references and repetition counts of 19
// digits or more) make the name invalid before it is compiled; every other
// name keeps libstdc++'s verdict.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "script/TextVariables.h"

namespace {

struct NameCase {
    const char* name;
    bool valid;
    const char* textAfter;  // "x aa 1234567890123456789012" after the substitution by "v"
};

TEST(RegexNumberLimit, OverlongNumbersAreInvalidNamesOthersKeepTheirVerdict)
{
    const NameCase cases[] = {
        {"a{1234567890123456789}", false, ""},
        {"a{1,1234567890123456789}", false, ""},
        {"a{1,99999999999999999999999999}", false, ""},
        {"(a)\\1234567890123456789", false, ""},
        {"(a)\\\\\\77777777777777777777777777", false, ""},
        // "\\c" takes the next character as it stands, so these digits are
        // a repetition count after all.
        {"\\c[a{77777777777777777777}", false, ""},
        {"[\\c\\]{77777777777777777777}", false, ""},
        {"a{100001}", false, ""},  // beyond libstdc++'s state limit, as before
        {"(a)\\2", false, ""},     // no second group, as before
        // Not a number that libstdc++ converts: literal digits, "\0" and a
        // brace inside a bracket expression.
        {"1234567890123456789012", true, "x aa v"},
        {"x\\01234567890123456789", true, "x aa 1234567890123456789012"},
        {"[{]1234567890123456789", true, "x aa 1234567890123456789012"},
        {"\\\\1234567890123456789", true, "x aa 1234567890123456789012"},
        {"\\c\\1234567890123456789", true, "x aa 1234567890123456789012"},
        {"\\c{1234567890123456789", true, "x aa 1234567890123456789012"},
        {"[\\x5d{]1234567890123456789", true, "x aa 1234567890123456789012"},
        // A class name does not end the bracket expression at its "]".
        {"[[:digit:]{77777777777777777777}]", true, "x aa vvvvvvvvvvvvvvvvvvvvvv"},
        {"a{2}", true, "x v 1234567890123456789012"},
        {"(a)\\1", true, "x v 1234567890123456789012"},
    };
    for (const NameCase& c : cases) {
        std::string text = "x aa 1234567890123456789012";
        std::map<std::string, std::string> variables = {{c.name, "v"}};
        std::string invalidName;
        const bool applied = Parser::applyTextVariables(text, variables, invalidName);
        EXPECT_EQ(c.valid, applied) << c.name;
        EXPECT_TRUE(variables.empty()) << c.name;
        if (c.valid) {
            EXPECT_EQ(c.textAfter, text) << c.name;
            EXPECT_EQ("", invalidName) << c.name;
        } else {
            EXPECT_EQ(c.name, invalidName);
        }
    }
}

}  // namespace
