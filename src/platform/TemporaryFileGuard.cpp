#include "platform/TemporaryFileGuard.h"

#include <atomic>
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <mutex>
#include <unistd.h>

namespace Platform {

namespace {

// The handlers may only use what is async-signal-safe: the names live in
// fixed buffers, their state in lock-free atomics, and removal is unlinkat.
enum SlotState : int { Free, Filling, Armed };

struct Slot {
    std::atomic<int> state{Free};
    int folder = -1;
    char name[NAME_MAX + 1] = {};
};

// A few at once, should files ever be written side by side; WRITE_FILE
// itself writes one at a time.
constexpr int SlotCount = 8;
Slot slots[SlotCount];

static_assert(ATOMIC_INT_LOCK_FREE == 2, "the signal handler needs lock-free atomics");

void removeTemporaryFiles(int signalNumber)
{
    const int savedErrno = errno;
    for (Slot& slot : slots) {
        if (slot.state.load() == Armed) ::unlinkat(slot.folder, slot.name, 0);
    }
    // The default action, taken once this handler returns and the signal is
    // unblocked again: the run ends by the signal, as without the handler.
    struct sigaction defaultAction {};
    defaultAction.sa_handler = SIG_DFL;
    sigemptyset(&defaultAction.sa_mask);
    ::sigaction(signalNumber, &defaultAction, nullptr);
    ::raise(signalNumber);
    errno = savedErrno;
}

void ignoreFileSizeLimit(int) {}

// A caught signal returns to its default action in programs that CALL_APP
// starts, where an ignored one would stay ignored.
void install(int signalNumber, void (*handler)(int))
{
    struct sigaction previous {};
    if (::sigaction(signalNumber, nullptr, &previous) != 0) return;
    if (previous.sa_handler != SIG_DFL || (previous.sa_flags & SA_SIGINFO) != 0) return;
    struct sigaction action {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    sigaddset(&action.sa_mask, SIGINT);
    sigaddset(&action.sa_mask, SIGTERM);
    action.sa_flags = SA_RESTART;
    ::sigaction(signalNumber, &action, nullptr);
}

}  // namespace

void prepareFileReplacement()
{
    static std::once_flag installed;
    std::call_once(installed, [] {
        install(SIGINT, removeTemporaryFiles);
        install(SIGTERM, removeTemporaryFiles);
        install(SIGXFSZ, ignoreFileSizeLimit);
    });
}

int guardTemporaryFile(int folder, const char* name)
{
    const std::size_t length = std::strlen(name);
    if (length > NAME_MAX) return -1;
    for (int ticket = 0; ticket < SlotCount; ++ticket) {
        Slot& slot = slots[ticket];
        int expected = Free;
        if (!slot.state.compare_exchange_strong(expected, Filling)) continue;
        slot.folder = folder;
        std::memcpy(slot.name, name, length + 1);
        slot.state.store(Armed);
        return ticket;
    }
    return -1;
}

void releaseTemporaryFile(int ticket)
{
    if (ticket >= 0 && ticket < SlotCount) slots[ticket].state.store(Free);
}

}  // namespace Platform
