/*
 * Prints command messages to standard output; the missing-name report prints through the line
 * printer and gives false whether or not messages are shown.
 */
#include "commands/CommandMessages.h"

#include <iostream>

namespace Parser {
namespace WrapperLib {

bool reportMissingName(const char* prefix, const std::string& name, bool showMessages)
{
    if (showMessages) {
        printLine(prefix + name + " not found !");
        printLine("Operation aborted.");
    }
    return false;
}

void printLine(const std::string& text)
{
    std::cout << text << '\n' << std::flush;
}

}  // namespace WrapperLib
}  // namespace Parser
