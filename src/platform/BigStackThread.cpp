#include "platform/BigStackThread.h"

#include <condition_variable>
#include <cstdint>
#include <exception>
#include <mutex>

#include <pthread.h>

#include "platform/StackOverflowWatch.h"

namespace Platform {

namespace {

// One piece of work handed to a thread, and how it ended.
struct WorkItem {
    const std::function<void()>* work = nullptr;
    std::exception_ptr failure;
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
    const StackOverflowWatch watch(StackOverflowWatch::Thread::ours);
    runItem(*static_cast<WorkItem*>(argument));
    return nullptr;
}

bool startThread(pthread_t& thread, std::size_t stackBytes, void* (*entry)(void*), void* argument)
{
    pthread_attr_t attributes;
    if (pthread_attr_init(&attributes) != 0) return false;
    bool started = false;
    if (pthread_attr_setstacksize(&attributes, stackBytes) == 0 &&
        pthread_attr_setguardsize(&attributes, stackGuardBytes) == 0) {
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
        const StackOverflowWatch watch(StackOverflowWatch::Thread::ours);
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
        if (StackOverflowWatch::watchesThisThread()) {
            work();  // already watched further up
            return;
        }
        const StackOverflowWatch watch(StackOverflowWatch::Thread::caller);
        work();
        return;
    }
    if (item.failure) std::rethrow_exception(item.failure);
}

}  // namespace Platform
