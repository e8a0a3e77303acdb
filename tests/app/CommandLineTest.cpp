/*
 * Pins down with gtest how arguments become variable definitions, a script file name or a request
 * for help. The helper puts a program name in front and swallows the printed text, so most cases
 * list just the real arguments. The usage test calls readCommandLine itself, because there the
 * printed text is what gets compared.
 */
#include "app/CommandLine.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

App::CommandLine read(std::vector<const char*> arguments)
{
    arguments.insert(arguments.begin(), "CmdQuarnel");
    testing::internal::CaptureStdout();
    App::CommandLine line = App::readCommandLine(static_cast<int>(arguments.size()), arguments.data());
    testing::internal::GetCapturedStdout();
    return line;
}

TEST(HelpArgument, MatchesTheWholeArgumentOnly)
{
    // A longer argument that ends in "help" or "-h" is expected to match as well, while other
    // letter case, trailing text or a line break prevents it.
    struct Case {
        const char* argument;
        bool help;
    } cases[] = {
        {"help", true},     {"-h", true},        {"?", true},           {"/?", true},
        {"myscript-h", true}, {"xhelp", true},   {"HELP", false},       {"-H", false},
        {"help.txt", false}, {"s.txt", false},   {"", false},           {"a\nhelp", false},
        {"a\rhelp", false},  {"help\n", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.argument);
        EXPECT_EQ(App::isHelpArgument(c.argument), c.help);
    }
}

TEST(CommandLine, FirstVariableDefinitionWinsAndSplitsAtFirstEquals)
{
    // "a=2" finds a already defined and is dropped, and "=v" defines the empty name, which leaves
    // four entries: a, x, the empty name and e.
    const App::CommandLine line = read({"a=1", "a=2", "x=a=b", "=v", "e=", "s.txt"});
    EXPECT_EQ(line.scriptFile, "s.txt");
    EXPECT_EQ(line.variables.at("a"), "1");
    EXPECT_EQ(line.variables.at("x"), "a=b");
    EXPECT_EQ(line.variables.at(""), "v");
    EXPECT_EQ(line.variables.at("e"), "");
    EXPECT_EQ(line.variables.size(), 4u);
}

TEST(CommandLine, LastScriptNameWinsAndHelpStopsReading)
{
    EXPECT_EQ(read({"s.txt", "t.txt"}).scriptFile, "t.txt");
    EXPECT_EQ(read({"s.txt", "-h", "t.txt"}).scriptFile, "s.txt");
    EXPECT_EQ(read({"help"}).scriptFile, "");
    EXPECT_EQ(read({"HELP"}).scriptFile, "HELP");
    // An argument with '=' is never taken for help.
    const App::CommandLine line = read({"a=help", "s.txt"});
    EXPECT_EQ(line.variables.at("a"), "help");
    EXPECT_EQ(line.scriptFile, "s.txt");
}

TEST(CommandLine, HelpPrintsTheUsage)
{
    // "x=1" follows the help argument, so it must stay unread and the variables empty.
    const char* arguments[] = {"CmdQuarnel", "-h", "x=1"};
    testing::internal::CaptureStdout();
    const App::CommandLine line = App::readCommandLine(3, arguments);
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(out, "Program Usage: CmdQuarnel [variableName=variableValue]* scriptFile\n" + std::string(67, ' ') +
                       "\n\t\t\tFor detailed information see CmdQuarnelManual.txt\n");
    EXPECT_TRUE(line.variables.empty());
}

}  // namespace
