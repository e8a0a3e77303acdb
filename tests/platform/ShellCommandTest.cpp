#include "platform/ShellCommand.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace {

TEST(ShellCommand, QuotesEveryCharacterLiterally)
{
    EXPECT_EQ(Platform::quoteForShell(""), "''");
    EXPECT_EQ(Platform::quoteForShell("/usr/bin/tool"), "'/usr/bin/tool'");
    EXPECT_EQ(Platform::quoteForShell("it's"), "'it'\\''s'");
    EXPECT_EQ(Platform::quoteForShell("$(rm -rf x)"), "'$(rm -rf x)'");
}

TEST(ShellCommand, QuotedPathReachesTheShellUnexpanded)
{
    const std::string dir = ::testing::TempDir();
    const std::string out = dir + "shell-out.txt";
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
    const std::string marker = ::testing::TempDir() + "replaced-processor-marker";
    std::remove(marker.c_str());
    Platform::setCommandProcessor(&recordCommandLine);
    Platform::runCommandProcessor("touch '" + marker + "'");
    Platform::setCommandProcessor(nullptr);
    EXPECT_EQ(lastCommandLine, "touch '" + marker + "'");
    EXPECT_FALSE(std::ifstream(marker).good());
}

}  // namespace
