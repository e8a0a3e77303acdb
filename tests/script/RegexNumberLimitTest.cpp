// Numbers in text-variable names that libstdc++ would read into a long
// without an overflow check (back-references and repetition counts of 19
// digits or more) make the name invalid before it is compiled; every other
// name keeps libstdc++'s verdict.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "script/RegexNumberLimit.h"
#include "script/TextVariables.h"

namespace {

struct NameCase {
    const char* name;
    bool overlong;  // the check's own verdict
    bool valid;     // the verdict once the compiler has seen the name too
    const char* textAfter;  // "x aa 1234567890123456789012" after the substitution by "v"
};

TEST(RegexNumberLimit, OverlongNumbersAreInvalidNamesOthersKeepTheirVerdict)
{
    const NameCase cases[] = {
        {"a{1234567890123456789}", true, false, ""},
        {"a{1,1234567890123456789}", true, false, ""},
        {"a{1,99999999999999999999999999}", true, false, ""},
        {"(a)\\1234567890123456789", true, false, ""},
        {"(a)\\\\\\77777777777777777777777777", true, false, ""},
        // "\\c" takes the next character as it stands, so these digits are
        // a repetition count after all.
        {"\\c[a{77777777777777777777}", true, false, ""},
        {"[\\c\\]{77777777777777777777}", true, false, ""},
        {"a{100001}", false, false, ""},  // beyond libstdc++'s state limit, as before
        {"(a)\\2", false, false, ""},     // no second group, as before
        // Not a number that libstdc++ converts: literal digits, "\0" and a
        // brace inside a bracket expression.
        {"1234567890123456789012", false, true, "x aa v"},
        {"x\\01234567890123456789", false, true, "x aa 1234567890123456789012"},
        {"[{]1234567890123456789", false, true, "x aa 1234567890123456789012"},
        {"\\\\1234567890123456789", false, true, "x aa 1234567890123456789012"},
        {"\\c\\1234567890123456789", false, true, "x aa 1234567890123456789012"},
        {"\\c{1234567890123456789", false, true, "x aa 1234567890123456789012"},
        {"[\\x5d{]1234567890123456789", false, true, "x aa 1234567890123456789012"},
        {"\\x7b1234567890123456789", false, true, "x aa 1234567890123456789012"},
        {"\\u007B1234567890123456789", false, true, "x aa 1234567890123456789012"},
        // "\\x" takes two hex digits of either case, "\\u" four, and no more.
        {"\\xfA{12345678901234567890}", true, false, ""},
        {"\\u00aF{12345678901234567890}", true, false, ""},
        {"\\x7{12345678901234567890}", true, false, ""},
        // A class name does not end the bracket expression at its "]".
        {"[[:digit:]{77777777777777777777}]", false, true, "x aa vvvvvvvvvvvvvvvvvvvvvv"},
        {"a{2}", false, true, "x v 1234567890123456789012"},
        {"(a)\\1", false, true, "x v 1234567890123456789012"},
    };
    for (const NameCase& c : cases) {
        std::string text = "x aa 1234567890123456789012";
        std::map<std::string, std::string> variables = {{c.name, "v"}};
        std::string invalidName;
        EXPECT_EQ(c.overlong, Parser::holdsOverlongRegexNumber(c.name)) << c.name;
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
