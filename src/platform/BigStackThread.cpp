#include "platform/BigStackThread.h"

#include <cstdint>
#include <exception>

#include <pthread.h>

namespace Platform {

namespace {

struct WorkItem {
    const std::function<void()>* work;
    std::exception_ptr failure;
};

extern "C" void* runWorkItem(void* argument)
{
    WorkItem* item = static_cast<WorkItem*>(argument);
    try {
        (*item->work)();
    } catch (...) {
        item->failure = std::current_exception();
    }
    return nullptr;
}

// Lowest usable address of the calling thread's stack, found once per thread.
std::uintptr_t stackLowEnd()
{
    thread_local std::uintptr_t lowEnd = [] {
        std::uintptr_t low = 0;
        pthread_attr_t attributes;
        if (pthread_getattr_np(pthread_self(), &attributes) == 0) {
            void* address = nullptr;
            std::size_t size = 0;
            if (pthread_attr_getstack(&attributes, &address, &size) == 0) {
                low = reinterpret_cast<std::uintptr_t>(address);
            }
            pthread_attr_destroy(&attributes);
        }
        return low;
    }();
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
    // std::thread cannot choose its stack size; pthreads can.
    WorkItem item{&work, nullptr};
    pthread_attr_t attributes;
    bool started = false;
    pthread_t thread;
    if (pthread_attr_init(&attributes) == 0) {
        if (pthread_attr_setstacksize(&attributes, stackBytes) == 0) {
            started = pthread_create(&thread, &attributes, runWorkItem, &item) == 0;
        }
        pthread_attr_destroy(&attributes);
    }
    if (!started) {
        work();
        return;
    }
    pthread_join(thread, nullptr);
    if (item.failure) std::rethrow_exception(item.failure);
}

}  // namespace Platform
