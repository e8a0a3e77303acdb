#include "platform/BigStackThread.h"

#include <atomic>
#include <condition_variable>
#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <exception>
#include <mutex>

#include <pthread.h>
#include <unistd.h>

namespace Platform {

namespace {

// One piece of work handed to a thread, and how it ended.
struct WorkItem {
    const std::function<void()>* work = nullptr;
    std::exception_ptr failure;
};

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

// Room below each big stack, far wider than the frames that recurse there,
// so that an overflowing frame lands in it and not beyond it.
constexpr std::size_t guardBytes = std::size_t(1) << 20;
constexpr std::size_t signalStackBytes = std::size_t(64) << 10;

// The guard region below the stack of the calling thread, when it is a
// thread of ours with a big stack; both zero elsewhere.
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

// Where the calling thread's stack ends below, and the size of the guard
// region under that end; zero when the thread's layout cannot be read.
struct StackEnd {
    std::uintptr_t low = 0;
    std::size_t guard = 0;
};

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

// Watches the calling thread's stack for as long as it lives: the handler
// runs on a stack of its own, since the thread's own is the one used up.
class OverflowWatch {
public:
    // A thread of ours has its guard region right below its stack. Any other
    // thread (the main thread, when no worker could be created) has only the
    // kernel's gap below its stack, and where the address-space limit refuses
    // to grow the stack the fault lands anywhere below the watching frame: the
    // whole span from the gap up to that frame is watched.
    enum class Thread { ours, caller };

    explicit OverflowWatch(Thread thread)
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
            guardLow = end.low > guardBytes ? end.low - guardBytes : 1;
        }
    }

    ~OverflowWatch()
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

    OverflowWatch(const OverflowWatch&) = delete;
    OverflowWatch& operator=(const OverflowWatch&) = delete;

private:
    void* signalStack = nullptr;
    stack_t previousSignalStack {};
};

void runItem(WorkItem& item)
{
    try {
        (*item.work)();
    } catch (...) {
        item.failure = std::current_exception();
    }
}

extern "C" void* runOneItem(void* argument)
{
    const OverflowWatch watch(OverflowWatch::Thread::ours);
    runItem(*static_cast<WorkItem*>(argument));
    return nullptr;
}

bool startThread(pthread_t& thread, std::size_t stackBytes, void* (*entry)(void*), void* argument)
{
    pthread_attr_t attributes;
    if (pthread_attr_init(&attributes) != 0) return false;
    bool started = false;
    if (pthread_attr_setstacksize(&attributes, stackBytes) == 0 &&
        pthread_attr_setguardsize(&attributes, guardBytes) == 0) {
        started = pthread_create(&thread, &attributes, entry, argument) == 0;
    }
    pthread_attr_destroy(&attributes);
    return started;
}

// An address-space limit (ulimit -v) refuses a big stack that a smaller one
// still fits in; the sizes are halved down to that of a usual main thread,
// below which a worker gains nothing over the calling thread.
constexpr std::size_t smallestWorkerStack = std::size_t(8) << 20;

bool startThreadWithRoom(pthread_t& thread, std::size_t stackBytes, void* (*entry)(void*), void* argument)
{
    for (std::size_t size = stackBytes;; size /= 2) {
        if (startThread(thread, size, entry, argument)) return true;
        if (size / 2 < smallestWorkerStack) return false;
    }
}

// The thread with the default big stack lives for the whole process: every
// PRINT_TEXT calculation uses it, and a fresh thread with a stack of 1 GiB
// costs more than the calculation itself. Callers take turns.
class BigStackWorker {
public:
    static BigStackWorker& instance()
    {
        static BigStackWorker worker;
        return worker;
    }

    // False when the thread could not be started.
    bool run(WorkItem& item)
    {
        std::lock_guard<std::mutex> turn(callers);
        std::unique_lock<std::mutex> lock(state);
        if (!started) return false;
        pending = &item;
        wake.notify_all();
        finished.wait(lock, [this] { return pending == nullptr; });
        return true;
    }

    bool isWorkerThread() const { return started && pthread_equal(thread, pthread_self()); }

    ~BigStackWorker()
    {
        if (!started) return;
        {
            std::lock_guard<std::mutex> lock(state);
            stopping = true;
        }
        wake.notify_all();
        pthread_join(thread, nullptr);
    }

private:
    BigStackWorker() { started = startThreadWithRoom(thread, bigStackBytes, &BigStackWorker::entry, this); }

    static void* entry(void* argument)
    {
        const OverflowWatch watch(OverflowWatch::Thread::ours);
        static_cast<BigStackWorker*>(argument)->loop();
        return nullptr;
    }

    void loop()
    {
        std::unique_lock<std::mutex> lock(state);
        for (;;) {
            wake.wait(lock, [this] { return stopping || pending != nullptr; });
            if (pending == nullptr) return;
            WorkItem* item = pending;
            lock.unlock();
            runItem(*item);
            lock.lock();
            pending = nullptr;
            finished.notify_all();
        }
    }

    std::mutex callers;
    std::mutex state;
    std::condition_variable wake;
    std::condition_variable finished;
    WorkItem* pending = nullptr;
    bool stopping = false;
    bool started = false;
    pthread_t thread;
};

// Lowest usable address of the calling thread's stack, found once per thread.
std::uintptr_t stackLowEnd()
{
    thread_local const std::uintptr_t lowEnd = readStackEnd().low;
    return lowEnd;
}

}  // namespace

void setOverflowEpilogue(void (*epilogue)())
{
    overflowEpilogue.store(epilogue);
}

bool stackHasRoom(std::size_t reserveBytes)
{
    const std::uintptr_t low = stackLowEnd();
    if (low == 0) return true;  // unknown bounds: nothing to judge by
    const std::uintptr_t here = reinterpret_cast<std::uintptr_t>(__builtin_frame_address(0));
    return here > low && here - low > reserveBytes;
}

void runWithBigStack(const std::function<void()>& work, std::size_t stackBytes)
{
    WorkItem item;
    item.work = &work;
    bool ran = false;
    if (stackBytes == bigStackBytes) {
        BigStackWorker& worker = BigStackWorker::instance();
        if (worker.isWorkerThread()) {
            work();  // already on the big stack
            return;
        }
        ran = worker.run(item);
    } else {
        // std::thread cannot choose its stack size; pthreads can.
        pthread_t thread;
        if (startThreadWithRoom(thread, stackBytes, runOneItem, &item)) {
            pthread_join(thread, nullptr);
            ran = true;
        }
    }
    if (!ran) {
        // No thread at all (the process limit is reached, or no stack fits):
        // the calling thread does the work, under the same watch.
        if (guardLow != 0) {
            work();  // already watched further up
            return;
        }
        const OverflowWatch watch(OverflowWatch::Thread::caller);
        work();
        return;
    }
    if (item.failure) std::rethrow_exception(item.failure);
}

}  // namespace Platform
