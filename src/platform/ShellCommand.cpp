#include "platform/ShellCommand.h"

#include <csignal>
#include <cstdlib>
#include <iostream>

#include <signal.h>
#include <sys/wait.h>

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

// The interrupt or quit key reached the started program while system() kept
// us deaf to it: the shell was killed by it, or exited with 128 + its number
// (a shell that waited for the program instead of becoming it). Zero for any
// other end, a failed start included.
int interruptingSignal(int status)
{
    if (status == -1) return 0;
    if (WIFSIGNALED(status) && (WTERMSIG(status) == SIGINT || WTERMSIG(status) == SIGQUIT))
        return WTERMSIG(status);
    if (WIFEXITED(status) && (WEXITSTATUS(status) == 128 + SIGINT || WEXITSTATUS(status) == 128 + SIGQUIT))
        return WEXITSTATUS(status) - 128;
    return 0;
}

// Ends the run as the key would have ended it without system() in between,
// so that the caller of the tool sees the interrupt and no later command runs.
[[noreturn]] void endBySignal(int signalNumber)
{
    std::cout.flush();
    std::cerr.flush();
    std::signal(signalNumber, SIG_DFL);
    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, signalNumber);
    pthread_sigmask(SIG_UNBLOCK, &signals, nullptr);
    std::raise(signalNumber);
    std::_Exit(128 + signalNumber);  // not reached: the default action ends the process
}

}  // namespace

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
    // What the started program returns is its own affair; an interrupt is not.
    const int signalNumber = interruptingSignal(status);
    if (signalNumber != 0) endBySignal(signalNumber);
}

}  // namespace Platform
