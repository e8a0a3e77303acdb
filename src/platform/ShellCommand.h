#pragma once

#include <string>

namespace Platform {

// The program path as one single-quoted word for /bin/sh, so that nothing in
// it is expanded: every ' inside becomes '\''.
std::string quoteForShell(const std::string& word);

// Runs the command line through the platform's command processor (/bin/sh -c)
// after flushing standard output; waits for it and ignores its status, except
// that an interrupt or quit key that ended it (SIGINT, SIGQUIT) ends the
// whole process by the same signal once the output is flushed.
void runCommandProcessor(const std::string& commandLine);

// Replaces what runCommandProcessor does (null restores /bin/sh), so that a
// harness can run scripts without starting any program.
using CommandProcessor = void (*)(const std::string& commandLine);
void setCommandProcessor(CommandProcessor processor);

}  // namespace Platform
