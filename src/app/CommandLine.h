#pragma once

#include <map>
#include <string>

namespace App {

struct CommandLine {
    std::map<std::string, std::string> variables;
    std::string scriptFile;
};

// True when the whole argument matches ".*(\?|help|-h)": no line break in it
// and it ends in "?", "help" or "-h".
bool isHelpArgument(const std::string& argument);

// Reads the arguments after the program name from left to right: NAME=VALUE
// pairs (the first definition wins), the help argument (prints the usage and
// ends the reading), and the script file name (the last one wins).
CommandLine readCommandLine(int argc, const char* const* argv);

}  // namespace App
