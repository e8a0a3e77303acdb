#include "platform/StackOverflowWatch.h"

#include <atomic>
#include <cstdlib>
#include <mutex>

#include <pthread.h>
#include <unistd.h>

namespace Platform {

namespace {

// What libstdc++'s regular expressions recurse on has no bound we could
// check from outside: a text-variable name such as "(a|b)*" descends once
// per character it matches, and a script of some megabytes can exhaust even
// the big stack. Such an overflow ends the run with a message instead of a
// crash. Nothing is lost by ending there: the stack is only this deep while
// the script text is prepared or an expression calculated, never while a
// file is being written, and every message before it was flushed.
const char overflowMessage[] =
    "Error: Out of stack space: the script text is too long or too deeply nested for a text variable or an "
    "expression !\n";
constexpr int overflowExitCode = 254;  // what a failed run returns
std::atomic<void (*)()> overflowEpilogue{nullptr};

constexpr std::size_t signalStackBytes = std::size_t(64) << 10;

// The guard region below the stack of the calling thread, while a watch
// guards it; both zero elsewhere.
thread_local std::uintptr_t guardLow = 0;
thread_local std::uintptr_t guardHigh = 0;

struct sigaction previousSegvAction;

extern "C" void onSegmentationFault(int signalNumber, siginfo_t* info, void* context)
{
    const std::uintptr_t address = reinterpret_cast<std::uintptr_t>(info->si_addr);
    if (guardLow != 0 && address >= guardLow && address < guardHigh) {
        const ssize_t written = write(STDOUT_FILENO, overflowMessage, sizeof overflowMessage - 1);
        (void)written;
        if (void (*const epilogue)() = overflowEpilogue.load()) epilogue();
        _exit(overflowExitCode);
    }
    // Not an overflow of ours: the handler before us, or the default action,
    // takes the fault when the instruction runs again.
    (void)signalNumber;
    (void)context;
    sigaction(SIGSEGV, &previousSegvAction, nullptr);
}

void installOverflowHandler()
{
    struct sigaction action {};
    action.sa_sigaction = &onSegmentationFault;
    action.sa_flags = SA_SIGINFO | SA_ONSTACK;
    sigemptyset(&action.sa_mask);
    sigaction(SIGSEGV, &action, &previousSegvAction);
}

}  // namespace

void setOverflowEpilogue(void (*epilogue)())
{
    overflowEpilogue.store(epilogue);
}

StackEnd readStackEnd()
{
    StackEnd end;
    pthread_attr_t attributes;
    if (pthread_getattr_np(pthread_self(), &attributes) != 0) return end;
    void* address = nullptr;
    std::size_t size = 0;
    if (pthread_attr_getstack(&attributes, &address, &size) == 0) {
        end.low = reinterpret_cast<std::uintptr_t>(address);
        if (pthread_attr_getguardsize(&attributes, &end.guard) != 0) end.guard = 0;
    }
    pthread_attr_destroy(&attributes);
    return end;
}

StackOverflowWatch::StackOverflowWatch(Thread thread)
{
    static std::once_flag installed;
    std::call_once(installed, installOverflowHandler);

    const StackEnd end = readStackEnd();
    if (end.low == 0) return;
    if (thread == Thread::ours && end.guard == 0) return;

    signalStack = std::malloc(signalStackBytes);
    if (signalStack == nullptr) return;
    stack_t alternate {};
    alternate.ss_sp = signalStack;
    alternate.ss_size = signalStackBytes;
    if (sigaltstack(&alternate, &previousSignalStack) != 0) {
        std::free(signalStack);
        signalStack = nullptr;
        return;
    }
    if (thread == Thread::ours) {
        guardHigh = end.low;
        guardLow = end.low - end.guard;
    } else {
        guardHigh = reinterpret_cast<std::uintptr_t>(__builtin_frame_address(0));
        guardLow = end.low > stackGuardBytes ? end.low - stackGuardBytes : 1;
    }
}

StackOverflowWatch::~StackOverflowWatch()
{
    guardLow = 0;
    guardHigh = 0;
    if (signalStack == nullptr) return;
    // The caller's own alternate stack, if it had one, serves it again.
    if (previousSignalStack.ss_flags & SS_DISABLE) {
        stack_t off {};
        off.ss_flags = SS_DISABLE;
        sigaltstack(&off, nullptr);
    } else {
        sigaltstack(&previousSignalStack, nullptr);
    }
    std::free(signalStack);
}

bool StackOverflowWatch::watchesThisThread()
{
    return guardLow != 0;
}

}  // namespace Platform
