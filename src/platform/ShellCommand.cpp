#include "platform/ShellCommand.h"

#include <cstdlib>
#include <iostream>

namespace Platform {

std::string quoteForShell(const std::string& word)
{
    std::string quoted = "'";
    for (const char c : word) {
        if (c == '\'')
            quoted += "'\\''";
        else
            quoted += c;
    }
    quoted += '\'';
    return quoted;
}

namespace {
CommandProcessor replacementProcessor = nullptr;
}

void setCommandProcessor(CommandProcessor processor)
{
    replacementProcessor = processor;
}

void runCommandProcessor(const std::string& commandLine)
{
    if (replacementProcessor != nullptr) {
        replacementProcessor(commandLine);
        return;
    }
    std::cout.flush();
    std::cerr.flush();
    const int status = std::system(commandLine.c_str());
    (void)status;  // what the started program returns is its own affair
}

}  // namespace Platform
