/*
 * Checks quoting by comparing strings and by sending a quoted word through a real shell, then
 * checks that a replacement processor receives the command line in place of the shell. The
 * replacement is set for the whole process, so it has to be taken out again after use.
 */
#include "platform/ShellCommand.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "support/ScratchFolder.h"

namespace {

TEST(ShellCommand, QuotesEveryCharacterLiterally)
{
    EXPECT_EQ(Platform::quoteForShell(""), "''");
    EXPECT_EQ(Platform::quoteForShell("/usr/bin/tool"), "'/usr/bin/tool'");
    // Nothing can be escaped within single quotes, so the quote is closed, an escaped one added
    // and a new quote opened: 'it' then \' then 's'.
    EXPECT_EQ(Platform::quoteForShell("it's"), "'it'\\''s'");
    EXPECT_EQ(Platform::quoteForShell("$(rm -rf x)"), "'$(rm -rf x)'");
}

TEST(ShellCommand, QuotedPathReachesTheShellUnexpanded)
{
    const QuarnelTest::ScratchFolder scratch;
    const std::string out = scratch.file("shell-out.txt");
    // printf receives the argument exactly as quoted, $HOME and all.
    const std::string word = "a b'c\"$HOME`x`";
    Platform::runCommandProcessor("printf '%s' " + Platform::quoteForShell(word) + " > '" + out + "'");
    std::ifstream in(out);
    std::stringstream content;
    content << in.rdbuf();
    EXPECT_EQ(content.str(), word);
}

}  // namespace

namespace {

std::string lastCommandLine;
void recordCommandLine(const std::string& commandLine) { lastCommandLine = commandLine; }

TEST(ShellCommand, AReplacementProcessorRunsNothing)
{
    const QuarnelTest::ScratchFolder scratch;
    const std::string marker = scratch.file("replaced-processor-marker");
    Platform::setCommandProcessor(&recordCommandLine);
    Platform::runCommandProcessor("touch '" + marker + "'");
    Platform::setCommandProcessor(nullptr);
    EXPECT_EQ(lastCommandLine, "touch '" + marker + "'");
    // The marker would exist if a shell had run the touch command.
    EXPECT_FALSE(std::ifstream(marker).good());
}

}  // namespace
