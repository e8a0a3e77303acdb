/*
 * Sorts the program arguments into variable definitions, a help request and a script name. The '='
 * test comes first, so "x=help" defines a variable and prints no usage.
 */
#include "app/CommandLine.h"

#include "app/Banner.h"

namespace App {
namespace {

bool endsWith(const std::string& text, const char* suffix)
{
    const std::string tail = suffix;
    // The size test comes first because the subtraction would wrap for a text shorter than the
    // suffix.
    return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

}  // namespace

bool isHelpArgument(const std::string& argument)
{
    // '.' matches neither a line feed nor a carriage return.
    if (argument.find_first_of("\n\r") != std::string::npos) return false;
    return endsWith(argument, "?") || endsWith(argument, "help") || endsWith(argument, "-h");
}

CommandLine readCommandLine(int argc, const char* const* argv)
{
    CommandLine commandLine;
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        const std::size_t equals = argument.find('=');
        if (equals != std::string::npos) {
            // Split at the first '=' only: "a=b=c" gives a the value "b=c".
            commandLine.variables.emplace(argument.substr(0, equals), argument.substr(equals + 1));
        } else if (isHelpArgument(argument)) {
            printUsage();
            break;
        } else {
            commandLine.scriptFile = argument;
        }
    }
    return commandLine;
}

}  // namespace App
