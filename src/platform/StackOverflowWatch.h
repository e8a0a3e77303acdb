#pragma once

#include <csignal>
#include <cstddef>
#include <cstdint>

namespace Platform {

// What the stop on a stack overflow does after its message, before the
// process ends (none when null): it runs in a signal handler on a small
// stack of its own, so it may do only what is safe there.
void setOverflowEpilogue(void (*epilogue)());

// Room below each big stack, far wider than the frames that recurse there,
// so that an overflowing frame lands in it and not beyond it.
constexpr std::size_t stackGuardBytes = std::size_t(1) << 20;

// Where the calling thread's stack ends below, and the size of the guard
// region under that end; zero when the thread's layout cannot be read.
struct StackEnd {
    std::uintptr_t low = 0;
    std::size_t guard = 0;
};
StackEnd readStackEnd();

// Watches the calling thread's stack for as long as it lives: a fault in the
// region below the stack ends the process with a message and exit code 254
// instead of a crash. The handler runs on a stack of its own, since the
// thread's own is the one used up. Any other fault keeps its own handling.
class StackOverflowWatch {
public:
    // A thread of ours has its guard region right below its stack. Any other
    // thread (the main thread, when no worker could be created) has only the
    // kernel's gap below its stack, and where the address-space limit refuses
    // to grow the stack the fault lands anywhere below the watching frame: the
    // whole span from the gap up to that frame is watched.
    enum class Thread { ours, caller };

    explicit StackOverflowWatch(Thread thread);
    ~StackOverflowWatch();

    StackOverflowWatch(const StackOverflowWatch&) = delete;
    StackOverflowWatch& operator=(const StackOverflowWatch&) = delete;

    // Whether a watch further up guards the calling thread already.
    static bool watchesThisThread();

private:
    void* signalStack = nullptr;
    stack_t previousSignalStack{};
};

}  // namespace Platform
